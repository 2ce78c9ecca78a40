#include "dde/plot_intake.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/conversation_slots.h"
#include "commands/execute_commands.h"
#include "dde/document_caption.h"
#include "dde/hidden_plots.h"
#include "dde/plot_record.h"
#include "dde/plot_values.h"
#include "dde/scale_note.h"
#include "dde/dde_names.h"
#include "documents/curve_visibility.h"
#include "documents/data_blocks.h"
#include "commands/active_document.h"
#include "documents/document_table.h"
#include "documents/group_order.h"
#include "documents/new_document.h"
#include "documents/overlaying_nodes.h"
#include "files/line_breaks.h"
#include "scattered/document_mesh.h"
#include "support/command_mode.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/frame_link.h"

inline namespace kv_dde {

namespace {

constexpr int32_t kTimeOfDayFormat = 20;

bool NoCurveArrays(int32_t format) {
  return format == kPlotGrid || format == kPlotScattered || format == kPlotXYZSets || format == kPlotXYZV ||
         format == kPlotXYZVSets;
}

// A header text of width `width` into a blank-padded field: characters up to a NUL, blanks after it to the
// width; the rest of the field keeps what it held. A text whose first character is NUL blanks the whole field.
void CopyText(const char *from, size_t width, char *to, size_t field) {
  if (from[0] == '\0') {
    std::memset(to, ' ', field);
    return;
  }
  const size_t length = strnlen(from, width);
  std::memcpy(to, from, length);
  std::memset(to + length, ' ', width - length);
}

void BringFrameForward() {
  if (!kv_FrameShown()) return;
  kv_RestoreFrame();
  if (g_NoBringToTop == 1) return;
  kv_BringFrameForward();
}

void CopyTexts(const PlotRecord &r, PlotDocument &doc) {
  const PlotHeaderLayout &l = *r.layout;
  CopyText(r.Text(l.legend_title), l.legend_width, doc.Lname, sizeof doc.Lname);
  char *titles[4] = {doc.Title1, doc.Title2, doc.Title3, doc.Title4};
  for (int t = 0; t < 4; ++t) {
    if (l.title[t] == 0) continue;
    CopyText(r.Text(l.title[t]), l.title_width, titles[t], sizeof doc.Title1);
    kv_ConvertLineBreaks(titles[t], sizeof doc.Title1, 1);
  }
  CopyText(r.Text(l.x_label), l.title_width, doc.XAxis, sizeof doc.XAxis);
  kv_ConvertLineBreaks(doc.XAxis, 1);
  CopyText(r.Text(l.y_label), l.title_width, doc.YAxis[1], sizeof doc.YAxis[1]);
  kv_ConvertLineBreaks(doc.YAxis[1], 1);
}

// Counts, line and symbol types and texts of curves 1..n; false when a point count does not fit the arrays.
bool SetCurves(const PlotRecord &r, PlotDocument &doc) {
  const PlotHeaderLayout &l = *r.layout;
  const bool shared = r.format == kPlotXYEvenX || r.format == kPlotXYSharedX;
  const bool sets = r.format == kPlotXYZSets || r.format == kPlotXYZVSets;
  for (int c = 1; c <= r.num_curves; ++c) {
    const int32_t points = r.Points(shared ? 1 : c);
    doc.NumPoints[c] = points;
    if (!sets && (points < 1 || points > doc.CurvePoints)) return false;
    doc.LineType[c] = r.LineType(c);
    doc.SymbolType[c] = r.SymbolType(c);
    const uint32_t at = static_cast<uint32_t>(c - 1);
    CopyText(r.Text(l.legend + at * l.legend_width), l.legend_width, doc.Legend[c], sizeof doc.Legend[c]);
    kv_ConvertLineBreaks(doc.Legend[c], 1);
    CopyText(r.Text(l.curve_label + at * l.label_width), l.label_width, doc.CurveLabel[c], sizeof doc.CurveLabel[c]);
  }
  return true;
}

// Blocks of the formats that do not keep their values in the X and Y arrays, which they give up (no curve room
// left: CurveCapacity and CurvePoints 0); false when one cannot be had.
bool PrepareBlocks(const PlotRecord &r, int n, PlotDocument &doc) {
  if (!NoCurveArrays(r.format)) return true;
  int result = 0;
  doc.CurvePoints = 0;
  doc.CurveCapacity = 0;
  kv_AllocCurveArrays(n, result);
  if (r.format == kPlotGrid) {
    doc.GridNx = r.max_curves;
    doc.GridNy = r.max_points;
    kv_AllocGridArray(n, result);
    return result == 0 && doc.GridData != nullptr;
  }
  if (r.format == kPlotXYZV) doc.DocumentKind = kKindXYZV;
  if (r.format == kPlotXYZVSets) doc.DocumentKind = kKindXYZVSets;
  int sets = 1;
  if (r.format == kPlotScattered || r.format == kPlotXYZV) {
    doc.NumNodes = r.max_points;
  } else {
    sets = r.num_curves;
    doc.NumNodes = *std::max_element(doc.NumPoints + 1, doc.NumPoints + 1 + sets);
  }
  kv_AllocPointArray(n, sets, result);
  return result == 0 && (doc.NumNodes < 1 || doc.PointData != nullptr);
}

double FourDigits(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return std::strtod(text, nullptr);
}

void GridScaleFactors(PlotDocument &doc, double z_low, double z_high) {
  const double xr = doc.GridXMax - doc.GridXMin;
  const double yr = doc.GridYMax - doc.GridYMin;
  const double zr = z_high - z_low;
  if (xr > yr) {
    doc.ScaleFactorX = 1;
    doc.ScaleFactorY = FourDigits(xr / yr);
  } else {
    doc.ScaleFactorX = FourDigits(yr / xr);
    doc.ScaleFactorY = 1;
  }
  doc.ScaleFactorZ = zr > 0 ? FourDigits(doc.ScaleFactorX * 0.5 * xr / zr) : 1;
}

// The record holds the grid column by column, the document row by row: columns are taken a few at a time, read
// as one run, so that each row of the document is written a stretch at a time. The extents of the values seed the
// scale factors: the least and greatest of those that are numbers, or NaN when the first value is NaN.
void CopyGrid(const PlotRecord &r, PlotDocument &doc) {
  doc.GridXMin = r.Value(0);
  doc.GridYMin = r.Value(1);
  doc.GridXMax = r.Value(2);
  doc.GridYMax = r.Value(3);
  const int columns = doc.GridNx + 1, rows = doc.GridNy + 1;
  constexpr int kColumnsAtOnce = 8;
  std::vector<double> strip(static_cast<size_t>(kColumnsAtOnce) * rows);
  double low = HUGE_VAL, high = -HUGE_VAL;
  for (int i0 = 0; i0 < columns; i0 += kColumnsAtOnce) {
    const int i1 = std::min(i0 + kColumnsAtOnce, columns);
    r.CopyValues(4 + static_cast<uint64_t>(i0) * rows, static_cast<uint64_t>(i1 - i0) * rows, strip.data());
    for (int j = 0; j < rows; ++j) {
      double *row = doc.GridData + static_cast<size_t>(j) * columns;
      for (int i = i0; i < i1; ++i) {
        const double z = strip[static_cast<size_t>(i - i0) * rows + j];
        low = std::min(low, z), high = std::max(high, z);  // a NaN is passed over
        row[i] = z;
      }
    }
  }
  if (std::isnan(r.Value(4))) low = high = r.Value(4);
  doc.DocumentKind = kKindGrid;
  doc.GridColor = RGB(192, 192, 192);
  GridScaleFactors(doc, low, high);
}

// Points of sets 1..sets, k values each, set s at row (s - 1) * NumNodes of the point block.
void CopyPoints(const PlotRecord &r, PlotDocument &doc, int sets, size_t k, bool per_set_counts) {
  uint64_t v = 0;
  for (int s = 1; s <= sets; ++s) {
    const uint64_t count =
        per_set_counts ? static_cast<uint64_t>(doc.NumPoints[s]) : static_cast<uint64_t>(doc.NumNodes);
    if (count == 0) continue;
    r.CopyValues(v, count * k, doc.PointData + static_cast<size_t>(s - 1) * doc.NumNodes * k);
    v += count * k;
  }
}

// The values into the document; false when the scattered points cannot be triangulated.
bool CopyValues(const PlotRecord &r, int n, PlotDocument &doc, int error_mode) {
  const int curves = r.num_curves;
  switch (r.format) {
    case kPlotXY: {
      uint64_t v = 0;
      for (int c = 1; c <= curves; ++c) {
        doc.EvenXSpacing[c] = doc.XSorted[c] = -1;
        r.CopyValues(v, static_cast<uint64_t>(doc.NumPoints[c]), &kv_X(doc, 1, c));
        v += static_cast<uint64_t>(doc.NumPoints[c]);
      }
      for (int c = 1; c <= curves; ++c) {
        r.CopyValues(v, static_cast<uint64_t>(doc.NumPoints[c]), &kv_Y(doc, 1, c));
        v += static_cast<uint64_t>(doc.NumPoints[c]);
      }
      return true;
    }
    case kPlotXYEvenX:
    case kPlotXYSharedX: {
      const int points = doc.NumPoints[1];
      uint64_t v = 0;
      if (r.format == kPlotXYEvenX) {
        const double step = r.Value(0);
        kv_X(doc, 1, 1) = r.Value(1);
        for (int j = 2; j <= points; ++j) kv_X(doc, j, 1) = (j - 1) * step + kv_X(doc, 1, 1);
        v = 2;
        for (int c = 1; c <= curves; ++c) doc.EvenXSpacing[c] = doc.XSorted[c] = step > 0 ? 1 : -1;
      } else {
        r.CopyValues(0, static_cast<uint64_t>(points), &kv_X(doc, 1, 1));
        v = static_cast<uint64_t>(points);
        for (int c = 1; c <= curves; ++c) doc.EvenXSpacing[c] = doc.XSorted[c] = -1;
      }
      for (int c = 1; c <= curves; ++c) {
        if (c > 1) std::memcpy(&kv_X(doc, 1, c), &kv_X(doc, 1, 1), sizeof(double) * static_cast<size_t>(points));
        r.CopyValues(v, static_cast<uint64_t>(points), &kv_Y(doc, 1, c));
        v += static_cast<uint64_t>(points);
      }
      return true;
    }
    case kPlotGrid: CopyGrid(r, doc); return true;
    case kPlotScattered:
    case kPlotXYZV: {
      CopyPoints(r, doc, 1, r.format == kPlotXYZV ? 4 : 3, false);
      doc.DocumentKind = r.format == kPlotXYZV ? kKindXYZV : kKindScattered;
      doc.GridColor = RGB(192, 192, 192);
      kv_CheckOverlayingNodes(n);
      int status = 0;
      kv_TriangulateDocument(status, n, error_mode);
      return status > 0;
    }
    case kPlotOneD: {
      uint64_t v = 0;
      for (int c = 1; c <= curves; ++c) {
        double *values = &kv_Y(doc, 1, c);
        r.CopyValues(v, static_cast<uint64_t>(doc.NumPoints[c]), values);
        v += static_cast<uint64_t>(doc.NumPoints[c]);
        kv_SortGroup(values, static_cast<size_t>(doc.NumPoints[c]));  // the readers of a group expect it in order
      }
      doc.DocumentKind = kKindOneD;
      return true;
    }
    case kPlotXYZSets:
    case kPlotXYZVSets:
      CopyPoints(r, doc, curves, r.format == kPlotXYZVSets ? 4 : 3, true);
      if (r.format == kPlotXYZSets) {
        doc.DocumentKind = kKindXYZSets;
        if (r.layout->version >= 3) doc.NumLevels = 0;
      }
      return true;
    default: return false;
  }
}

void NameAfterClient(const PlotRecord &r, int n, PlotDocument &doc) {
  const bool old_header = r.layout->version == 2;
  if (r.window == 0) {
    // Versions 3 and 4 keep the caption the document has; one made without a window has none yet.
    if (old_header || kv_Dde().TopicHandles[n + 2] == 0) kv_SetDocumentCaption(n, old_header ? "Client data" : "");
    return;
  }
  char title[40];
  if (GetWindowTextA(kv_HandleFrom<HWND>(static_cast<uint32_t>(r.window)), title, sizeof title) == 0) {
    kv_SetDocumentCaption(n, old_header ? "Client data" : "");
    return;
  }
  const char *dash = std::strstr(title + 1, " - ");
  if (dash != nullptr) title[dash - title] = '\0';
  std::memset(doc.FileTitle, ' ', sizeof doc.FileTitle);
  std::snprintf(doc.FileTitle, sizeof doc.FileTitle, "%sData", title);
  char caption[sizeof doc.FileTitle];
  std::memcpy(caption, doc.FileTitle, sizeof caption);
  kv_SetDocumentCaption(n, caption);
}

void RebindSlot(uint32_t conversation, int n) {
  const int index = kv_FindConversationSlot(conversation);
  if (index != 0) kv_StartConversationSlot(g_ConversationSlots[index], conversation, n);
}

void WrapDays(PlotDocument &doc) {
  for (int c = 1; c <= doc.NumCurves; ++c)
    for (int j = 2; j <= doc.NumPoints[c]; ++j)
      while (kv_X(doc, j, c) < kv_X(doc, j - 1, c)) kv_X(doc, j, c) += 1;
}

// The client waits for the answer: what the routine reports goes to the error log, as in command mode, not into a
// box that would hold the client until a person closes it.
template <class Routine>
auto Reporting(Routine routine) {
  const CommandModeScope unattended(1);
  return routine();
}

// The answer to a plot refused for the reason (0: none to tell); the reason goes to the error log too.
uint16_t Refused(uint16_t reason) {
  if (reason != 0) kv_LogMessage(kv_PlotRefusalText(reason).c_str());
  return kResultNotDone | reason;
}

// Steps from the document request on; the document's number through n (0 when none was had), whether it was
// opened for this poke, and the answer's note of a scale type that gave way (0 none).
uint16_t Fill(uint32_t conversation, const PlotRecord &r, int &n, bool &opened, uint16_t &scale_note) {
  const bool no_arrays = NoCurveArrays(r.format);
  const int got = Reporting(
      [&] { return kv_GetOrCreateActiveDocument(no_arrays ? 0 : r.max_curves, no_arrays ? 0 : r.max_points); });
  n = got & 0xFFFF;
  opened = (got >> 16) == 1;
  if (n < 1 || kv_Document(n) == nullptr) {
    const bool table_full = std::all_of(g_DocTable + 1, g_DocTable + kMaxDocuments + 1,
                                        [](const PlotDocument *doc) { return doc != nullptr; });
    // Short of a full table, what a document could not get is room for its values.
    return table_full ? kResultNotDone | kResultNoDocumentSlot : Refused(kResultNoMemory);
  }
  PlotDocument &doc = *kv_Document(n);
  g_ActiveDocument = n;
  kv_InitNewDocument(n, 0);
  if (doc.DataProcessMode != 0) kv_ResetCurveVisibility(doc);
  if (r.format == kPlotGrid || r.format == kPlotScattered || r.format == kPlotXYZV) doc.CurveCapacity = 1;
  if (r.format == kPlotXYZSets || r.format == kPlotXYZVSets) doc.CurveCapacity = r.max_curves;
  doc.ExtentsState = 0;
  doc.NumCurves = r.num_curves;
  if (r.num_curves < 1 || r.num_curves > doc.CurveCapacity) return Refused(kResultBadCurveCount);
  CopyTexts(r, doc);
  if (r.format != kPlotGrid && r.format != kPlotScattered && r.format != kPlotXYZV && !SetCurves(r, doc))
    return Refused(kResultBadPointCount);
  doc.LegendLocation[0] = r.legend_x;
  doc.LegendLocation[1] = r.legend_y;
  doc.ScaleType = static_cast<uint8_t>(r.scale & 0xFF);
  doc.PolarAngleUnit = static_cast<uint8_t>(r.scale >> 8);
  if (!PrepareBlocks(r, n, doc)) return Refused(kResultNoMemory);
  if (!NoCurveArrays(r.format) && (doc.XData == nullptr || doc.YData == nullptr)) return Refused(kResultNoMemory);
  const int slot = kv_FindConversationSlot(conversation);
  if (!CopyValues(r, n, doc, g_ConversationSlots[slot == 0 ? 1 : slot].ErrorMode))
    return Refused(r.format == kPlotScattered || r.format == kPlotXYZV ? kResultNotTriangulated : kResultBadFormat);
  scale_note = kv_ScaleNote(n);
  NameAfterClient(r, n, doc);
  RebindSlot(conversation, n);
  if (r.hidden) kv_KeepHiddenPlot(conversation, n);
  if (r.command_length < 1 || r.command_bytes == 0) {
    kv_UpdateMenus();
    kv_RefreshDocument(n);
    return kResultDone;
  }
  const std::string text(r.commands, r.command_bytes);
  uint16_t result = kResultNotDone, refusal = 0;
  kv_ExecuteCommands(conversation, text.c_str(), static_cast<int32_t>(std::min<size_t>(text.size() + 1, INT32_MAX)),
                     result, &refusal);
  if (result == kResultBusy) return result;
  if (result != kResultDone) return Refused(refusal);
  if (r.format == kPlotXY && doc.NumberFormatX == kTimeOfDayFormat) WrapDays(doc);
  // The record's own commands may have set options (fractions, say) that its data cannot meet.
  const uint16_t after_commands = kv_ScaleNote(n);
  if (scale_note == 0) scale_note = after_commands;
  kv_UpdateMenus();
  kv_RefreshDocument(n);
  return kResultDone;
}

bool ReadFromHandle(const void *context, uint64_t offset, void *out, uint64_t bytes) {
  HDDEDATA data = static_cast<HDDEDATA>(const_cast<void *>(context));
  return bytes <= UINT32_MAX && offset <= UINT32_MAX &&
         DdeGetData(data, static_cast<LPBYTE>(out), static_cast<DWORD>(bytes), static_cast<DWORD>(offset)) == bytes;
}

void Poke(HCONV conversation, HDDEDATA data, uint16_t &result, int double_flag, int32_t version) {
  result = kResultNotDone;
  DWORD size = 0;
  const uint8_t *bytes = data == nullptr ? nullptr : DdeAccessData(data, &size);
  if (bytes == nullptr) return;
  const RecordSource source{ReadFromHandle, data};
  result = kv_TakePlotRecord(HandleToUlong(conversation), bytes, size, double_flag, version, &source);
  DdeUnaccessData(data);
  DdeFreeDataHandle(data);
}

}  // namespace

uint16_t kv_TakePlotRecord(uint32_t conversation, const uint8_t *data, uint64_t size, int double_flag, int32_t version,
                           const RecordSource *source) {
  PlotRecord record;
  const PlotRecordFault fault = kv_ReadPlotRecord(data, size, double_flag != 0 ? 8 : 4, record);
  if (fault != PlotRecordFault::kNone) return Refused(kv_PlotFaultRefusal(fault));
  if (record.layout->version != version) return Refused(kResultBadVersion);
  if (source != nullptr) record.source = *source;
  if (const uint16_t reason = kv_PlotValuesRefusal(record)) return Refused(reason);
  if (!record.hidden) BringFrameForward();
  int n = 0;
  bool opened = false;
  uint16_t scale_note = 0;
  uint16_t result = Fill(conversation, record, n, opened, scale_note);
  // A client that gave up waiting for the answer never learns the document: it is not kept.
  if (result == kResultDone && winport_dde_partner_gone(kv_HandleFrom<HCONV>(conversation))) {
    winport_log("Plot record: the client left before its answer; its document %d is not kept", n);
    result = kResultNotDone;
  }
  if (result != kResultDone) kv_ForgetHiddenPlots(n, false);
  if (result != kResultDone && opened) {
    kv_CloseNewActiveDocument(n);
    // No conversation stays bound to the closed document, whose number a later document may take.
    for (DdeConversationSlot &slot : g_ConversationSlots)
      if (slot.Document == n) slot.Document = 0;
  } else if (result != kResultDone && kv_Document(n) != nullptr) {
    // The empty document that was reused is empty again.
    kv_InitNewDocument(n, 0);
    kv_RefreshDocument(n);
  }
  return result == kResultDone ? result | scale_note : result;
}

void kv_PokePlotData(HCONV conversation, HDDEDATA data, uint16_t &result, int double_flag) {
  result = kResultNotDone;
  DWORD size = 0;
  const uint8_t *bytes = data == nullptr ? nullptr : DdeAccessData(data, &size);
  if (bytes == nullptr) return;
  int32_t version = 0;
  if (size >= 4) std::memcpy(&version, bytes, 4);
  DdeUnaccessData(data);
  if (version == 3) return kv_PokePlotDataRev3(conversation, data, result, double_flag);
  if (version == 4) return kv_PokePlotDataRev4(conversation, data, result, double_flag);
  Poke(conversation, data, result, double_flag, 2);
}

void kv_PokePlotDataRev3(HCONV conversation, HDDEDATA data, uint16_t &result, int double_flag) {
  Poke(conversation, data, result, double_flag, 3);
}

void kv_PokePlotDataRev4(HCONV conversation, HDDEDATA data, uint16_t &result, int double_flag) {
  Poke(conversation, data, result, double_flag, 4);
}

}  // namespace kv_dde
