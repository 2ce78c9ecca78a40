#include "printing/document_print.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>

#include "documents/curve_visibility.h"
#include "documents/document_table.h"
#include "output/document_pictures.h"
#include "painter/draw_to_dc.h"
#include "pictures/placed_pictures.h"
#include "support/messages.h"
#include "surface4d/widen_extents.h"

inline namespace kv_printing {

namespace {

constexpr int kMaxBitmapSide = 4096;

bool IsGridOrMeshKind(int kind) { return kind == 3 || kind == 4 || kind == 7 || kind == 8 || kind == 9; }

// Sizes the plot to fill w x h pixels at dpi in the proportions of its axes.
void FitPlot(PlotDocument &d, int w, int h, int dpi) {
  if (d.UserSize != 0) return;
  d.UserSize = 1;
  double sx = 1, sy = 1;
  if (IsGridOrMeshKind(d.DocumentKind) && d.View3D == 0) {
    sx = d.ScaleFactorX != 0 ? std::fabs(d.ScaleFactorX) : 1;
    sy = d.ScaleFactorY != 0 ? std::fabs(d.ScaleFactorY) : 1;
  }
  const double dx = std::fabs(d.ExtentXHigh - d.ExtentXLow) * sx,
               dy = std::fabs(d.ExtentYHigh[1] - d.ExtentYLow[1]) * sy;
  if ((IsGridOrMeshKind(d.DocumentKind) && d.View3D != 0) || dx == 0 || dy == 0) {
    d.PlotWidth = d.PlotHeight = 8;
    return;
  }
  const double r = dx / dy;
  if (r > static_cast<double>(w) / h) {
    d.PlotWidth = static_cast<double>(w) / dpi;
    d.PlotHeight = d.PlotWidth / r;
  } else {
    d.PlotHeight = static_cast<double>(h) / dpi;
    d.PlotWidth = r * d.PlotHeight;
  }
}

// Fonts, symbols (when sized in inches), line widths and placed pictures (their sizes, and the places of those
// anchored on the page) times m.
void ScaleSizes(PlotDocument &d, double m) {
  d.PlotWidth *= m;
  d.PlotHeight *= m;
  for (int k = 1; k <= 8; ++k) {
    d.FontSlot[k].lfHeight = static_cast<LONG>(std::lround(d.FontSlot[k].lfHeight * m));
    d.FontSlot[k].lfWidth = static_cast<LONG>(std::lround(d.FontSlot[k].lfWidth * m));
  }
  if (d.SymbolUnits == 0)
    for (int k = 1; k <= 100; ++k) d.SymbolSize[k] *= m;
  for (int k = -3; k <= 100; ++k)
    if (double *width = kv_LineWidthSlot(d, k)) *width *= m;
  for (PlacedImage &image : d.PlacedImages) {
    image.ImageWidth *= m;
    image.ImageHeight *= m;
    if ((image.ImageFlags & kImgDataAnchor) == 0) image.ImageX *= m, image.ImageY *= m;
  }
}

void LogLine(const char *format, ...) __attribute__((format(printf, 1, 2)));
void LogLine(const char *format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  kv_LogMessage(text);
}

}  // namespace

int kv_NeedsBitmapPrint(const PlotDocument &doc) {
  if (doc.OverlayDocument != 0) return 1;
  const int kind = doc.DocumentKind;
  if ((kind == 3 || kind == 4 || kind == 8) && (doc.ContourMethod == 0 || doc.ContourMethod == 6)) return 1;
  if (kind == 0)
    for (int c = 1; c <= std::min(doc.NumCurves, 100); ++c)
      if (doc.SymbolType[c] != 0 && doc.SymbolOpacity[c] < 100) return 1;
  return 0;
}

void kv_PrintDocumentBitmap(HDC printer, RECT &rect, std::string *failure) {
  const int n = g_ActiveDocument;
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  POINT scaling{};
  if (Escape(printer, GETSCALINGFACTOR, 0, nullptr, &scaling) > 0 && scaling.x > 0) {
    rect.left >>= scaling.x;  // the printer scales the page up by 2 to that power itself
    rect.top >>= scaling.x;
    rect.right >>= scaling.x;
    rect.bottom >>= scaling.x;
  }
  const int dw = rect.right - rect.left + 1, dh = rect.bottom - rect.top + 1;
  int w = dw, h = dh, factor = 1;
  while (w > kMaxBitmapSide || h > kMaxBitmapSide) {
    w /= 2;
    h /= 2;
    factor *= 2;
  }
  const PlotDocument kept = *doc;
  PlotDocument *overlay = doc->OverlayDocument != n ? kv_Document(doc->OverlayDocument) : nullptr;
  std::optional<PlotDocument> keptOverlay;
  if (overlay != nullptr) keptOverlay = *overlay;
  // The plot fills the page rectangle at the printer's resolution; drawn at 1 / factor of it, it fills the bitmap.
  // A bitmap made larger than asked (placed pictures) is drawn again with the pictures enlarged alike.
  auto render = [&](double enlarged) {
    FitPlot(*doc, dw, dh, GetDeviceCaps(printer, LOGPIXELSX));
    ScaleSizes(*doc, 1.0 / factor);
    for (PlacedImage &image : doc->PlacedImages) image.ImageWidth *= enlarged, image.ImageHeight *= enlarged;
    if (overlay != nullptr) ScaleSizes(*overlay, 1.0 / factor);
    doc->CropPicture = 0;
    PictureRequest request;
    request.document = n;
    request.dc = printer;
    request.width = w;
    request.height = h;
    HBITMAP made = kv_CreateBitmap(request, failure);
    *doc = kept;
    if (overlay != nullptr) *overlay = *keptOverlay;
    return made;
  };
  HBITMAP bitmap = render(1);
  BITMAP first{};
  if (bitmap != nullptr && GetObjectA(bitmap, sizeof first, &first) != 0 && first.bmWidth != w) {
    DeleteObject(bitmap);
    bitmap = render(static_cast<double>(first.bmWidth) / w);
  }
  if (bitmap == nullptr) {
    LogLine("Failed to create %d x %d bitmap for docnum=%d", w, h, n);
    return;
  }
  // The bitmap is larger than asked when the document has placed pictures: the whole of it is stretched.
  BITMAP made{};
  if (GetObjectA(bitmap, sizeof made, &made) != 0) w = made.bmWidth, h = made.bmHeight;
  HDC memory = CreateCompatibleDC(printer);
  HGDIOBJ old = SelectObject(memory, bitmap);
  if (w == dw && h == dh) {
    if (!BitBlt(printer, rect.left, rect.top, dw, dh, memory, 0, 0, SRCCOPY))
      LogLine("BitBlt failed, error code=%d", static_cast<int>(GetLastError()));
  } else if (!StretchBlt(printer, rect.left, rect.top, dw, dh, memory, 0, 0, w, h, SRCCOPY)) {
    LogLine("StretchBlt failed with l=%d, t=%d, r=%d, b=%d, w=%d, h=%d, error code=%d", rect.left, rect.top, rect.right,
            rect.bottom, w, h, static_cast<int>(GetLastError()));
  }
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

bool kv_PrintDocumentInto(HDC printer, int n, RECT rect, std::string *failure) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return false;
  g_ActiveDocument = n;
  kv_SetVisibleCurveRange(n);
  kv_WidenEqualExtents(n);
  if ((GetDeviceCaps(printer, RASTERCAPS) & RC_STRETCHBLT) && kv_NeedsBitmapPrint(*doc)) {
    kv_PrintDocumentBitmap(printer, rect, failure);
    return true;
  }
  return kv_DrawDocumentToDC(kv_MakeDrawRequest(n, printer, printer, rect, DrawPurpose::Picture), nullptr, nullptr,
                             failure);
}

}  // namespace kv_printing
