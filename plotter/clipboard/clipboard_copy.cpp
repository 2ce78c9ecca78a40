/*
 * Puts a document on the clipboard, either as a picture in several formats or as text values. Both
 * commands make their main item first, the bitmap or the text block, and only then open and empty
 * the clipboard, so a failure up to that point leaves the old contents in place. Handles given to
 * Offer belong to the system once SetClipboardData accepts them. Documents and curves are counted
 * from 1.
 */
#include "clipboard/clipboard_copy.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <winport.h>

#include "dde/dde_names.h"
#include "dialogs/curve_picker.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/string_ids.h"
#include "documents/plot_bitmap.h"
#include "files/export_curves.h"
#include "files/file_names.h"
#include "output/document_pictures.h"
#include "painter/plot_kinds.h"
#include "support/command_mode.h"
#include "support/messages.h"
#include "support/frame_link.h"

inline namespace kv_clipboard {

namespace {

// A movable, zero-filled global block holding the bytes; 0 when none can be had.
HGLOBAL BlockOf(const std::string &bytes) {
  // The caller owns the block until the clipboard accepts it. The length comes from bytes.size(),
  // so NULs inside the string are copied too, which LinkRecord relies on.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
  void *at = block != nullptr ? GlobalLock(block) : nullptr;
  if (at == nullptr) {
    if (block != nullptr) GlobalFree(block);
    return nullptr;
  }
  std::memcpy(at, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// The "Link" record of document n's item: the service, the document's topic and the item, each ended by a NUL,
// and one more NUL. 0 when the document has no topic name.
HGLOBAL LinkRecord(int n, const std::string &item) {
  char topic[256] = "";
  const uint32_t handle = n >= 1 && n <= kMaxDocuments ? kv_Dde().TopicHandles[n + 2] : 0;
  if (handle != 0) DdeQueryStringA(kv_Dde().Instance, kv_HandleFrom<HSZ>(handle), topic, sizeof topic, CP_WINANSI);
  if (topic[0] == '\0') return nullptr;
  // With topic "plot" and item "Picture" the record takes 7 + 5 + 8 + 1 = 21 bytes.
  std::string record("KORVEX");
  record += '\0';
  record += topic;
  record += '\0';
  record += item;
  record += '\0';
  record += '\0';
  return BlockOf(record);
}

// The curve colours of the document and light grey, one palette entry each.
HPALETTE CurvePalette(const PlotDocument &doc) {
  const int curves = std::clamp(doc.NumCurves, 0, kMaxCurves);
  // LOGPALETTE already contains one entry, so room for "curves" more gives curves + 1. Three
  // curves make four entries: 0 to 2 take CurveColor[1] to CurveColor[3], and entry 3 is the grey.
  std::vector<uint8_t> storage(sizeof(LOGPALETTE) + curves * sizeof(PALETTEENTRY));
  auto *palette = reinterpret_cast<LOGPALETTE *>(storage.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(curves + 1);
  for (int k = 0; k <= curves; ++k) {
    const COLORREF color = k < curves ? static_cast<COLORREF>(doc.CurveColor[k + 1]) : RGB(192, 192, 192);
    palette->palPalEntry[k] = PALETTEENTRY{GetRValue(color), GetGValue(color), GetBValue(color), 0};
  }
  return CreatePalette(palette);
}

// Whether the plot is offered as metafiles; a 3D contour-line view of gridded or scattered data is switched to
// shaded bands first.
bool OffersMetafiles(PlotDocument &doc) {
  if (doc.DocumentKind == kKindXYZV) return false;
  if (!kv_KindTraits(doc.DocumentKind).zSurface) return true;
  // The switch is made in the document itself and stays after the copy. It comes before
  // kv_MakesVectorPicture so that the answer is for the shaded bands.
  if (doc.Settled.View3D != 0 && doc.ContourMethod == 1) doc.ContourMethod = 0;
  return kv_MakesVectorPicture(doc);
}

// A null handle is skipped, because SetClipboardData would take it as a promise to render the
// format later. Callers can thus pass on the result of a step that failed.
void Offer(UINT format, HANDLE handle) {
  if (handle != nullptr) SetClipboardData(format, handle);
}

// The cursor shown while a copy is made, the former one back afterwards.
class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor &) = delete;
  WaitCursor &operator=(const WaitCursor &) = delete;

 private:
  HCURSOR previous_;
};

// A TAB precedes a value unless the text is empty or has just ended a line, so {1, 2.5} adds "1",
// TAB, "2.5" and the line end.
void AppendValues(std::string &text, std::initializer_list<double> values) {
  char field[32];
  for (double value : values) {
    if (!text.empty() && text.back() != '\n') text += '\t';
    std::snprintf(field, sizeof field, "%.12g", value);
    text += field;
  }
  text += "\r\n";
}

// The lines of the values of curve, group or data set k.
std::string ValueLines(const PlotDocument &d, int k) {
  std::string text;
  switch (d.DocumentKind) {
    case kKindOneD: {
      std::string legend(d.Legend[k], strnlen(d.Legend[k], sizeof d.Legend[k]));
      // A legend that fills its whole array has no NUL, so its trailing blanks are cut here. For
      // an all-blank one npos + 1 is 0 and nothing is left.
      if (legend.size() == sizeof d.Legend[k]) legend.erase(legend.find_last_not_of(' ') + 1);
      text = legend + "\r\n";
      for (int i = 1; i <= kv_CurvePointCount(d, k); ++i) AppendValues(text, {kv_Y(d, i, k)});
      break;
    }
    case kKindGrid: {
      if (d.GridData == nullptr || d.GridNx < 1 || d.GridNy < 1) break;
      // GridNx and GridNy count intervals, so a row of GridData holds GridNx + 1 values. With
      // GridNx 2, GridNy 1 and x from 0 to 10, i = 1 and j = 1 give x = 5 and index 1 * 3 + 1 = 4.
      // The 64-bit type keeps the index from overflowing an int.
      const long long columns = static_cast<long long>(d.GridNx) + 1;
      for (int i = 0; i <= d.GridNx; ++i)
        for (int j = 0; j <= d.GridNy; ++j)
          AppendValues(text, {d.GridXMin + i * (d.GridXMax - d.GridXMin) / d.GridNx,
                              d.GridYMin + j * (d.GridYMax - d.GridYMin) / d.GridNy, d.GridData[j * columns + i]});
      break;
    }
    case kKindScattered:
    case kKindXYZV:
    case kKindXYZSets:
    case kKindXYZVSets: {
      if (d.PointData == nullptr || d.NumNodes <= 0) break;
      const int stride = kv_ValuesPerNode(d.DocumentKind);
      const bool four = stride == 4, sets = kv_KindTraits(d.DocumentKind).dataSets;
      // Each set has NumNodes slots, used or not: with 100 nodes, set 3 starts at node 200. The
      // count is held to NumNodes so that a set cannot run into the next. Kinds without sets copy
      // all nodes whatever k is.
      const long long first = sets ? static_cast<long long>(k - 1) * d.NumNodes : 0;
      const int count = sets ? std::clamp(d.NumPoints[k], 0, d.NumNodes) : d.NumNodes;
      for (long long i = first; i < first + count; ++i) {
        const double *p = d.PointData + i * stride;
        if (four)
          AppendValues(text, {p[0], p[1], p[2], p[3]});
        else
          AppendValues(text, {p[0], p[1], p[2]});
      }
      break;
    }
    default:
      for (int i = 1; i <= kv_CurvePointCount(d, k); ++i) AppendValues(text, {kv_X(d, i, k), kv_Y(d, i, k)});
      break;
  }
  return text;
}

const char *PickQuestion(int kind) {
  if (kind == kKindOneD) return "Copy which group?";
  if (kv_KindTraits(kind).dataSets) return "Copy which data set?";
  return "Copy which curve?";
}

// The curve to copy: asked, or in command mode the command's curve; 0 when the user cancels.
int CurveToCopy(int n, const PlotDocument &doc) {
  // With 5 curves, a CommandCurve of 9 gives 5 and one of 0 gives 1.
  if (g_CommandMode != 0) return std::max(std::min(doc.NumCurves, kv_FileNames().CommandCurve), 1);
  return kv_PickCurve(kv_ActiveOwner(), n, PickQuestion(doc.DocumentKind));
}

}  // namespace

void kv_CopyPicture(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->NumCurves <= 0) return;
  WaitCursor wait;
  PictureRequest request;
  request.document = n;
  request.dc = GetDC(nullptr);
  request.width = kv_PictureSizes().BitmapW;
  request.height = kv_PictureSizes().BitmapH;
  // The bitmap is the size the picture dimensions name, not cut to what was drawn.
  request.crop = false;
  std::string failure;
  HBITMAP bitmap = kv_CreateBitmap(request, &failure);
  if (request.dc != nullptr) ReleaseDC(nullptr, request.dc);
  if (!failure.empty()) kv_ReportMessage(kv_ActiveOwner(), failure.c_str());
  if (bitmap == nullptr) {
    winport_log("kv_CopyPicture: no picture of document %d; the clipboard is left as it was", n);
    return;
  }
  if (!OpenClipboard(g_DocumentWindows[n])) {
    winport_log("kv_CopyPicture: the clipboard cannot be opened");
    DeleteObject(bitmap);
    return;
  }
  // Emptying makes the window given to OpenClipboard the owner, and it must come before the first
  // SetClipboardData.
  EmptyClipboard();
  const bool metafiles = OffersMetafiles(*doc);
  HGLOBAL link = LinkRecord(n, metafiles ? "Picture" : "Bitmap");
  HENHMETAFILE enhanced = nullptr;
  HGLOBAL picture = nullptr;
  if (metafiles) {
    enhanced = kv_MakeEnhMetafile(request);
    if (doc->NumFillRegions <= 0) picture = kv_MakeMetafile(request);
  }
  HPALETTE palette = nullptr;
  if (kv_KindTraits(doc->DocumentKind).zSurface)
    winport_log("kv_CopyPicture: no contour palette for document %d: contour palettes are not made", n);
  else
    palette = CurvePalette(*doc);
  // Programs that list the formats meet them in the order they are set, so the metafiles come
  // before the bitmap.
  Offer(CF_ENHMETAFILE, enhanced);
  Offer(CF_METAFILEPICT, picture);
  Offer(CF_BITMAP, bitmap);
  Offer(CF_PALETTE, palette);
  Offer(kv_Dde().ClipboardFormatIds[kFormatLink], link);
  CloseClipboard();
  kv_FreePlotBitmap(n);
  if (g_DocumentWindows[n] != nullptr) InvalidateRect(g_DocumentWindows[n], nullptr, TRUE);
}

void kv_CopyData(int n) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->NumCurves <= 0) return;
  // The curve is asked first: a cancelled pick leaves the clipboard as it was.
  const int k = CurveToCopy(n, *doc);
  if (k < 1 || k > std::min(doc->NumCurves, kMaxCurves)) return;
  WaitCursor wait;
  std::string text = ValueLines(*doc, k);
  // CF_TEXT ends at a NUL, and BlockOf copies just size() bytes, so the NUL has to be part of the
  // string.
  text += '\0';
  HGLOBAL block = BlockOf(text);
  if (block == nullptr) {
    kv_ShowStringMessage(kv_ActiveOwner(), kStrNoMemory);
    return;
  }
  if (!OpenClipboard(g_DocumentWindows[n])) {
    winport_log("kv_CopyData: the clipboard cannot be opened");
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  // Only data with two values per point gets a link. The number is padded to three places, so
  // curve 7 is named "Curve  7".
  if (kv_ValuesPerPoint(*doc) == 2) {
    char item[16];
    std::snprintf(item, sizeof item, "Curve%3d", k);
    Offer(kv_Dde().ClipboardFormatIds[kFormatLink], LinkRecord(n, item));
  }
  Offer(CF_TEXT, block);
  CloseClipboard();
}

}  // namespace kv_clipboard
