#include "output/document_pictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "documents/curve_visibility.h"
#include "documents/document_table.h"
#include "output/picture_basics.h"
#include "painter/draw_to_dc.h"
#include "documents/plot_bitmap.h"
#include "pictures/image_library.h"
#include "support/messages.h"
#include "support/number_text.h"
#include "surface4d/widen_extents.h"

inline namespace kv_output {

namespace {

constexpr int kCropMargin = 10;         // pixels kept around what was drawn
constexpr int kLeastDrawnSide = 300;    // deep screens draw bitmaps at least this large
constexpr int kLeastShallowSide = 100;  // shallow screens draw no bitmap this small or smaller
constexpr int kLargeBitmapSide = 1000;  // bitmaps larger on both sides free the window's cached one first

// The box of the pixels of the w x h bitmap that differ from the background, widened by the margin and held
// inside the bitmap; false when every pixel is background.
bool DrawnBox(HDC dc, HBITMAP bitmap, int w, int h, COLORREF background, RECT &box) {
  BITMAPINFO info = kv_BitmapInfo(w, -h, 32);
  // Written whole by GetDIBits: never cleared first.
  const auto pixels = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(w) * h);
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(h), pixels.get(), &info, DIB_RGB_COLORS) != h) return false;
  const uint32_t plain = (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
  const auto drawn = [plain](uint32_t pixel) { return (pixel & 0xFFFFFF) != plain; };
  box = RECT{w, h, -1, -1};
  for (int y = 0; y < h; ++y) {
    const uint32_t *row = pixels.get() + static_cast<size_t>(y) * w;
    const uint32_t *first = std::find_if(row, row + w, drawn);
    if (first == row + w) continue;
    const auto last = std::find_if(std::make_reverse_iterator(row + w), std::make_reverse_iterator(first), drawn);
    box.left = std::min<LONG>(box.left, static_cast<LONG>(first - row));
    box.right = std::max<LONG>(box.right, static_cast<LONG>(last.base() - row) - 1);
    box.top = std::min<LONG>(box.top, y);
    box.bottom = y;
  }
  if (box.right < 0) return false;
  box = RECT{std::max<LONG>(box.left - kCropMargin, 0), std::max<LONG>(box.top - kCropMargin, 0),
             std::min<LONG>(box.right + kCropMargin, w - 1), std::min<LONG>(box.bottom + kCropMargin, h - 1)};
  return true;
}

// The text of a bitmap that could not be made: w x h, the bitmap that was asked for.
std::string BitmapFailure(DWORD error, int w, int h, bool dib) {
  if (error == ERROR_NOT_ENOUGH_MEMORY) return kv_FormatC("Insufficient memory for %dw x %dh bitmap.", w, h);
  return kv_FormatC("Error in %s=0x%08x, size=%dw x %dh", dib ? "CreateDIBSection" : "CreateCompatibleBitmap",
                    static_cast<unsigned>(error), w, h);
}

// The w x h bitmap cut to the box (inside it); the bitmap itself when nothing would be cut or the cut one cannot
// be made (the reason given in said).
HBITMAP CutBitmap(HDC dc, HBITMAP bitmap, int w, int h, const RECT &box, bool dib, std::string &said) {
  const int cw = box.right - box.left + 1, ch = box.bottom - box.top + 1;
  if (cw >= w && ch >= h) return bitmap;
  HBITMAP cropped = kv_MakePictureBitmap(dc, cw, ch, dib);
  if (cropped == nullptr) {
    const DWORD error = GetLastError();
    said =
        error == ERROR_NOT_ENOUGH_MEMORY
            ? kv_FormatC("Insufficient memory for creating %dw x %dh cropped image. Saving full-sized %dw x %dh image.",
                         cw, ch, w, h)
            : BitmapFailure(error, w, h, dib);
    return bitmap;
  }
  HDC from = CreateCompatibleDC(dc), to = CreateCompatibleDC(dc);
  if (from == nullptr || to == nullptr) {
    winport_log("kv_CreateBitmap: no device context to cut the bitmap; the full %d x %d one is kept", w, h);
    if (from != nullptr) DeleteDC(from);
    if (to != nullptr) DeleteDC(to);
    DeleteObject(cropped);
    return bitmap;
  }
  HGDIOBJ old_from = SelectObject(from, bitmap), old_to = SelectObject(to, cropped);
  BitBlt(to, 0, 0, cw, ch, from, box.left, box.top, SRCCOPY);
  SelectObject(from, old_from);
  SelectObject(to, old_to);
  DeleteDC(from);
  DeleteDC(to);
  DeleteObject(bitmap);
  return cropped;
}

// The bitmap cut to what was drawn on it and its margin.
HBITMAP CropToDrawing(HDC dc, HBITMAP bitmap, int w, int h, COLORREF background, bool dib, std::string &said) {
  RECT box{};
  return DrawnBox(dc, bitmap, w, h, background, box) ? CutBitmap(dc, bitmap, w, h, box, dib, said) : bitmap;
}

// The bitmap cut to the content box the drawing recorded and its margin, held inside the bitmap.
HBITMAP TrimToContent(HDC dc, HBITMAP bitmap, int w, int h, const RECT &c, bool dib, std::string &said) {
  const RECT box{std::max<LONG>(c.left - kCropMargin, 0), std::max<LONG>(c.top - kCropMargin, 0),
                 std::min<LONG>(c.right + kCropMargin, w - 1), std::min<LONG>(c.bottom + kCropMargin, h - 1)};
  return box.right > box.left && box.bottom > box.top ? CutBitmap(dc, bitmap, w, h, box, dib, said) : bitmap;
}

// The bitmap drawn at `factor` times the size asked, resampled to that size, with the pixel coordinates of the plot
// metrics divided by the factor; the large one, metrics unchanged, when it cannot be (the reason given in said).
HBITMAP Reduce(HBITMAP bitmap, int factor, KORVEX_METRICS &metrics, std::string &said) {
  BITMAP facts{};
  if (GetObjectA(bitmap, sizeof facts, &facts) == 0) return bitmap;
  HBITMAP reduced = ScaleBitmap_(nullptr, bitmap, facts.bmWidth / factor, facts.bmHeight / factor, &said);
  if (reduced == nullptr) return bitmap;
  DeleteObject(bitmap);
  for (int32_t *v : {&metrics.PlotX0, &metrics.PlotY0, &metrics.PlotX1, &metrics.PlotY1})
    *v = static_cast<int32_t>(std::lround(static_cast<double>(*v) / factor));
  return reduced;
}

// The document drawn into a new w x h bitmap on its background, cropped when asked; its record keeps the plot
// metrics of the drawing. 0 when the bitmap cannot be made or the document was not drawn (the reason given in said,
// as it is when the bitmap could not be cropped).
HBITMAP DrawBitmap(const PictureRequest &request, PlotDocument &doc, int w, int h, std::string &said) {
  HDC memory = CreateCompatibleDC(request.dc);
  HBITMAP bitmap = memory != nullptr ? kv_MakePictureBitmap(request.dc, w, h, request.dib) : nullptr;
  if (bitmap == nullptr) {
    said = BitmapFailure(GetLastError(), w, h, request.dib);
    if (memory != nullptr) DeleteDC(memory);
    return nullptr;
  }
  const COLORREF background = kv_PictureBackground(doc);
  HBRUSH brush = CreateSolidBrush(background);
  if (brush == nullptr) {
    said = "CreateSolidBrush failed!";
    DeleteObject(bitmap);
    DeleteDC(memory);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT area{0, 0, w, h};
  FillRect(memory, &area, brush);
  DeleteObject(brush);
  KORVEX_METRICS metrics{};
  std::optional<RECT> content;
  DrawRequest drawing =
      kv_MakeDrawRequest(request.document, memory, memory, area, DrawPurpose::Picture, request.resolution);
  drawing.plainEdges = request.plainEdges;
  if (request.pageInches > 0) {
    // Measured as the page it is printed on, at the bitmap's resolution: texts, lines and the plot keep their inches.
    DeviceMetrics &m = drawing.device.metrics;
    m.WidthPixels = w;
    m.WidthMM = request.pageInches * 25.4;
    m.PixelsPerInchX = m.PixelsPerInchY = std::max(1, static_cast<int>(std::lround(w / request.pageInches)));
  }
  const bool drawn = kv_DrawDocumentToDC(drawing, &metrics, &content, &said);
  SelectObject(memory, old);
  DeleteDC(memory);
  if (!drawn) {
    winport_log("kv_CreateBitmap: document %d was not drawn", request.document);
    DeleteObject(bitmap);
    return nullptr;
  }
  doc.Drawn.Metrics = metrics;
  if (request.crop) return CropToDrawing(request.dc, bitmap, w, h, background, request.dib, said);
  return doc.CropPicture != 0 && content ? TrimToContent(request.dc, bitmap, w, h, *content, request.dib, said)
                                         : bitmap;
}

// The window's size for a bitmap: its client area, or when it is minimised its restored size for each side not given.
void WindowSize(HWND window, int &w, int &h) {
  if (IsIconic(window)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement)) return;
    const RECT &r = placement.rcNormalPosition;
    if (w == 0) w = r.right - r.left;
    if (h == 0) h = r.bottom - r.top;
    return;
  }
  RECT client{};
  if (!GetClientRect(window, &client)) return;
  w = client.right - client.left;
  h = client.bottom - client.top;
}

}  // namespace

BitmapSize kv_BitmapDrawingSize(const PlotDocument &doc, int bpp, int width, int height, int percent, HWND window) {
  BitmapSize s{width, height, 1};
  if (s.width < 1 || s.height < 1) {
    s.width = s.height = 0;
  } else if (bpp >= 24) {
    constexpr int kDoubleable = std::numeric_limits<int>::max() / 2;
    for (;
         (s.width < kLeastDrawnSide || s.height < kLeastDrawnSide) && s.width <= kDoubleable && s.height <= kDoubleable;
         s.factor *= 2)
      s.width *= 2, s.height *= 2;
  } else if (s.width <= kLeastShallowSide || s.height <= kLeastShallowSide) {
    s.width = s.height = 0;
  }
  if ((s.width == 0 || s.height == 0) && window != nullptr) WindowSize(window, s.width, s.height);
  if (percent > 100) {
    s.width = static_cast<int>(std::lround(s.width * (percent / 100.0)));
    s.height = static_cast<int>(std::lround(s.height * (percent / 100.0)));
  }
  if (doc.NumPlacedImages > 0) {
    s.width = static_cast<int>(1.5 * s.width);
    s.height = static_cast<int>(1.5 * s.height);
  }
  return s;
}

HBITMAP kv_CreateBitmap(const PictureRequest &request, std::string *failure) {
  const int document = request.document;
  PlotDocument *doc = kv_Document(document);
  if (doc != nullptr) {
    // A picture asked for before the document's first paint settles the extents itself.
    kv_SetVisibleCurveRange(document);
    if (doc->ExtentsState < 1) kv_WidenEqualExtents(document);
  }
  if (doc == nullptr || doc->NumCurves < 1) {
    winport_log("kv_CreateBitmap: document %d has nothing to draw", document);
    return nullptr;
  }
  const BitmapSize size = kv_BitmapDrawingSize(*doc, GetDeviceCaps(request.dc, BITSPIXEL), request.width,
                                               request.height, request.resolution, g_DocumentWindows[document]);
  const int w = size.width, h = size.height, factor = size.factor;
  if (w <= 0 || h <= 0) {
    winport_log("kv_CreateBitmap: document %d has no size for a bitmap (%d x %d)", document, w, h);
    return nullptr;
  }
  const HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  if (w > kLargeBitmapSide && h > kLargeBitmapSide) kv_FreePlotBitmap(document);
  std::string said;
  HBITMAP bitmap = DrawBitmap(request, *doc, w, h, said);
  if (bitmap != nullptr && factor > 1) bitmap = Reduce(bitmap, factor, doc->Drawn.Metrics, said);
  SetCursor(cursor);
  if (failure != nullptr)
    *failure = said;
  else if (!said.empty())
    kv_LogMessage(said.c_str());
  return bitmap;
}

}  // namespace kv_output
