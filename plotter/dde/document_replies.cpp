/*
 * Answers a client's request for one item of a document. kv_DdeDocumentReply first sorts by
 * clipboard format, then compares the item with the fixed items, then tries it as a curve, and
 * last looks at its text in NamedItem. YFromX and ZFromXY also need the point that the client set
 * earlier on the same conversation, which is kept in its conversation slot. A nullptr reply means
 * that there is no data for the item.
 */
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/conversation_slots.h"
#include "contour/z_at_point.h"
#include "dde/curve_data_reply.h"
#include "dde/dde_names.h"
#include "dde/request_replies.h"
#include "dde/text_reply.h"
#include "documents/block_records.h"
#include "documents/document_table.h"
#include "scattered/mesh_edit.h"
#include "statistics/curve_value.h"
#include "statistics/statistics_report.h"
#include "support/frame_link.h"

inline namespace kv_dde {

namespace {

constexpr char kDocumentItems[] =
    "Formats\tMaxCurves\tMaxPoints\tNumberOfCurves\tNumberOfPoints\tListPeaks\tDocumentType\tTopicItemList";

// Index 0 means that the conversation has no slot, so entry 0 of the table is not handed out here.
const DdeConversationSlot *Slot(HCONV conversation) {
  const int index = kv_FindConversationSlot(HandleToUlong(conversation));
  return index == 0 ? nullptr : &g_ConversationSlots[index];
}

HDDEDATA TopicItemList(const PlotDocument &doc, HSZ item) {
  std::string text = kDocumentItems;
  char name[16];
  // The fixed list ends without a tab, so each curve name brings its own in front: "\tCurve001",
  // "\tCurve002". The finished list therefore has no empty item at its end.
  for (int k = 1; k <= doc.NumCurves && k <= kMaxCurves; ++k) {
    std::snprintf(name, sizeof name, "\tCurve%03d", k);
    text += name;
  }
  return kv_FormatReply(item, "%s", text.c_str());
}

HDDEDATA NumberOfPoints(const PlotDocument &doc, HSZ item) {
  if (kv_KindTraits(doc.DocumentKind).triangulated) return kv_FormatReply(item, "%d", doc.NumNodes);
  // The grid sizes count intervals, so each direction has one point more: 10 by 20 gives 11 * 21 =
  // 231. The long long operands keep the product of two large sizes from overflowing an int.
  if (doc.DocumentKind == kKindGrid) return kv_FormatReply(item, "%lld", (doc.GridNx + 1LL) * (doc.GridNy + 1LL));
  if (doc.NumCurves < 1) return kv_FormatReply(item, "0");
  std::string text;
  char count[16];
  const int curves = std::min(doc.NumCurves, kMaxCurves);
  for (int k = 1; k <= curves; ++k) {
    // Each count but the last is padded to ten places and followed by a tab. Curves of 5 and 12
    // points give nine blanks, "5", a tab and "12".
    std::snprintf(count, sizeof count, k < curves ? "%10d\t" : "%d", doc.NumPoints[k]);
    text += count;
  }
  return kv_FormatReply(item, "%s", text.c_str());
}

// The extended reply begins with the same eight values as the short one and adds eight more, so a
// client that reads only the first eight can use either. New values belong at the end.
HDDEDATA Metrics(const KORVEX_METRICS &m, bool extended, HSZ item) {
  if (!extended)
    return kv_FormatReply(item, "%d,%d,%d,%d,%g,%g,%g,%g", m.PlotX0, m.PlotY0, m.PlotX1, m.PlotY1, m.XLow, m.YLow,
                          m.XHigh, m.YHigh);
  return kv_FormatReply(item, "%d,%d,%d,%d,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g", m.PlotX0, m.PlotY0, m.PlotX1, m.PlotY1,
                        m.XLow, m.YLow, m.XHigh, m.YHigh, m.XScale3D, m.YScale3D, m.ZScale3D, m.ViewScale3D, m.Azimuth,
                        m.Elevation, m.Y2Low, m.Y2High);
}

// The reply is a status and a value: 1 with the Y value, -1 when the curve gives none at this X,
// -2 for a document that is not XY, -3 when no point was set on the conversation. The kind is
// tested first, so a wrong document answers -2 even without a point.
HDDEDATA YFromX(int n, HCONV conversation, HSZ item) {
  const DdeConversationSlot *slot = Slot(conversation);
  if (slot == nullptr) return nullptr;
  if (kv_Document(n)->DocumentKind != kKindXY) return kv_FormatReply(item, "-2,0");
  if (slot->PointSet == 0) return kv_FormatReply(item, "-3,0");
  int32_t code = 0, start = 1;
  const double y = kv_CurveYAtX(*kv_Document(n), code, slot->Curve, slot->PointX, start);
  return code != 0 ? kv_FormatReply(item, "-1,0") : kv_FormatReply(item, "1,%g", y);
}

// The statistics report of an XY document, up to its first NUL and at most 8,192 characters.
HDDEDATA ListPeaks(int n, HSZ item) {
  std::string reply(kReplyTextSize, '\0');
  kv_ComputeStatistics(kv_ActiveOwner(), n, 0, reply.data(), reply.size());
  reply.resize(strnlen(reply.c_str(), reply.size()));
  return kv_FormatReply(item, "%s", reply.c_str());
}

// Uses the same status codes as YFromX. A grid is asked through kv_ZAtXY; the other surface kinds
// take Z from the plane of the triangle under the point.
HDDEDATA ZFromXY(int n, HCONV conversation, HSZ item) {
  const DdeConversationSlot *slot = Slot(conversation);
  if (slot == nullptr) return nullptr;
  const PlotDocument &doc = *kv_Document(n);
  if (!kv_KindTraits(doc.DocumentKind).zSurface) return kv_FormatReply(item, "-2,0");
  if (slot->PointSet == 0) return kv_FormatReply(item, "-3,0");
  double z = 0;
  if (doc.DocumentKind == kKindGrid)
    return kv_ZAtXY(n, slot->PointX, slot->PointY, z) >= 1 ? kv_FormatReply(item, "1,%g", z)
                                                           : kv_FormatReply(item, "-1,0");
  // Triangle numbers start at 1, with 0 for a point outside the mesh, while TriangleData starts at
  // 0; hence t - 1 below.
  const int t = kv_FindTriangleAt(n, slot->PointX, slot->PointY);
  if (t == 0) return kv_FormatReply(item, "-1,0");
  double normal[3], d = 0;
  kv_GetTrianglePlane(n, doc.TriangleData[t - 1], normal, d);
  // A triangle standing upright has no single Z over a point, and the division below would be by
  // zero.
  if (normal[2] == 0) return kv_FormatReply(item, "-1,0");
  // Solves normal * (x, y, z) = d for z. With normal (1, 2, 4), d = 20 and the point (2, 3) this
  // is (20 - 2 - 6) / 4 = 3.
  z = (d - normal[0] * slot->PointX - normal[1] * slot->PointY) / normal[2];
  return kv_FormatReply(item, "1,%g", z);
}

// A text without its trailing blanks.
HDDEDATA Trimmed(const char *field, size_t width, HSZ item) {
  // The field may fill its whole width without a NUL, so both the length and the format are
  // bounded by the width. A field of blanks gives an empty reply, not nullptr.
  size_t length = strnlen(field, width);
  while (length > 0 && field[length - 1] == ' ') --length;
  return kv_FormatReply(item, "%.*s", static_cast<int>(length), field);
}

// "Legend(" n ")": the legend heading (0) or the legend of curve n.
HDDEDATA Legend(const PlotDocument &doc, const char *name, HSZ item) {
  const char *close = std::strchr(name + 7, ')');
  if (close == nullptr) return nullptr;
  // The number starts after the seven characters of "Legend(" and strtol stops at the bracket:
  // "Legend(3)" gives 3. "Legend()" has no digits, reads as 0 and so answers with the heading.
  const long n = std::strtol(name + 7, nullptr, 10);
  if (n < 0 || n > kMaxCurves) return nullptr;
  return n == 0 ? Trimmed(doc.Lname, sizeof doc.Lname, item) : Trimmed(doc.Legend[n], sizeof doc.Legend[n], item);
}

// The folder and the name parts of the document's file name.
HDDEDATA FileNamePart(const PlotDocument &doc, bool folder, HSZ item) {
  // For "C:\data\run.v2.grf" the folder is "C:\data\", with its last separator, and the name is
  // "run.v2", since only the last extension is dropped. Without a separator the folder is empty
  // and the whole text is the name.
  const std::string path(doc.FileName, strnlen(doc.FileName, sizeof doc.FileName));
  const size_t slash = path.find_last_of("/\\");
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  if (folder) return kv_FormatReply(item, "%s", path.substr(0, start).c_str());
  std::string base = path.substr(start);
  const size_t dot = base.find_last_of('.');
  if (dot != std::string::npos) base.resize(dot);
  return kv_FormatReply(item, "%s", base.c_str());
}

// Compares in any letter case. The loop stops at the end of the shorter text, and the last
// comparison then holds only if both end there, so "path" does not match "pathname".
bool SameName(const char *a, const char *b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

// Items named by text: the file name parts, legends, titles and axis labels.
HDDEDATA NamedItem(const PlotDocument &doc, HSZ item) {
  char name[4096];
  // Should the query below write nothing, the name stays empty and matches none of the items.
  name[0] = '\0';
  DdeQueryStringA(kv_Dde().Instance, item, name, sizeof name, CP_WINANSI);
  if (SameName(name, "filename")) return kv_FormatReply(item, "%.*s", 256, doc.FileName);
  if (SameName(name, "filetitle")) return kv_FieldReply(item, doc.FileTitle, sizeof doc.FileTitle);
  if (SameName(name, "fname")) return FileNamePart(doc, false, item);
  // "Legend(" must come in exactly this letter case, unlike the names compared with SameName.
  if (std::strncmp(name, "Legend(", 7) == 0) return Legend(doc, name, item);
  if (SameName(name, "path")) return FileNamePart(doc, true, item);
  const struct {
    const char *name;
    const char *field;
  } fields[] = {{"Title1", doc.Title1},      {"Title2", doc.Title2},    {"Title3", doc.Title3},
                {"Title4", doc.Title4},      {"XAxisLabel", doc.XAxis}, {"YAxisLabel", doc.YAxis[1]},
                {"ZAxisLabel", doc.YAxis[2]}};
  // The width of Title1 serves for all the fields in the table, so a field added there must be at
  // least as wide.
  for (const auto &f : fields)
    if (SameName(name, f.name)) return kv_FieldReply(item, f.field, sizeof doc.Title1);
  return nullptr;
}

}  // namespace

HDDEDATA kv_DdeDocumentReply(int n, UINT format, HCONV conversation, HSZ item) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return nullptr;
  const uint32_t handle = kv_DdeFindItemHandle(item);
  // An item that is not known has handle 0. Without the first test it would match a fixed item
  // whose own handle is still 0.
  auto is = [&](int fixed) { return handle != 0 && handle == kv_Dde().ItemHandles[fixed]; };
  // The second test matters when the binary format is not registered: its id is then 0 and would
  // match a request that names no format.
  if (format == kv_Dde().ClipboardFormatIds[kFormatBinary] && format != 0) {
    if (!is(kItemPlotMetricsEx)) return nullptr;
    // The size is stamped just before the structure is copied into the data handle, so the client
    // receives it filled in.
    doc->Drawn.Metrics.Size = sizeof(KORVEX_METRICS);
    return DdeCreateDataHandle(kv_Dde().Instance, reinterpret_cast<LPBYTE>(&doc->Drawn.Metrics), sizeof(KORVEX_METRICS),
                               0, item, format, 0);
  }
  // Format 0 is answered as text. Any other format that is not text goes to the picture reply
  // before the item is looked at, so the items below are text only.
  if (format != CF_TEXT && format != 0) return kv_DdePictureReply(n, format, item, conversation);
  if (is(kItemFormats)) return kv_FormatReply(item, "TEXT");
  if (is(kItemTopicItemList)) return TopicItemList(*doc, item);
  if (is(kItemDocumentType)) return kv_FormatReply(item, "%d", doc->DocumentKind);
  if (is(kItemPlotMetrics)) return Metrics(doc->Drawn.Metrics, false, item);
  if (is(kItemPlotMetricsEx)) return Metrics(doc->Drawn.Metrics, true, item);
  if (is(kItemMaxCurves)) return kv_FormatReply(item, "%d", doc->CurveCapacity);
  if (is(kItemMaxPoints)) return kv_FormatReply(item, "%d", doc->CurvePoints);
  if (is(kItemNumberOfCurves)) return kv_FormatReply(item, "%d", doc->NumCurves);
  if (is(kItemNumberOfPoints)) return NumberOfPoints(*doc, item);
  if (is(kItemListPeaks)) {
    if (doc->DocumentKind != kKindXY) return kv_FormatReply(item, "ListPeaks is only applicable to XY plots");
    return ListPeaks(n, item);
  }
  if (is(kItemYFromX)) return YFromX(n, conversation, item);
  if (is(kItemZFromXY)) return ZFromXY(n, conversation, item);
  // The fixed items above also answer for a document without curves; curve data, legends, titles
  // and file names do not.
  if (doc->NumCurves < 1) return nullptr;
  const int curve = kv_DdeItemCurve(item);
  // A curve number past the last curve ends here with no data instead of being tried as a name.
  if (curve >= 1) return curve > doc->NumCurves ? nullptr : kv_DdeCurveDataReply(n, curve, format, item);
  return NamedItem(*doc, item);
}

}  // namespace kv_dde
