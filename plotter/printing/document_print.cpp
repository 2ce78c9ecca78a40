/*
 * Prints one document into a page rectangle, either by drawing on the printer DC or by rendering a
 * memory bitmap and copying it there. kv_PrintDocumentInto updates the visible curves and extents
 * first, then takes the bitmap way only if the device can stretch bitmaps and kv_NeedsBitmapPrint
 * asks for it. The optional failure string is handed down to whichever drawing routine runs, while
 * errors in copying the bitmap go to the log.
 */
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
#include "painter/plot_kinds.h"
#include "pictures/placed_pictures.h"
#include "support/messages.h"
#include "surface4d/widen_extents.h"

inline namespace kv_printing {

namespace {

constexpr int kMaxBitmapSide = 4096;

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
  if (!kv_MakesVectorPicture(doc)) return 1;
  // Opacity counts only for curves with a symbol type other than 0, and only the first 100 curves
  // are looked at.
  if (kind == 0)
    for (int c = 1; c <= std::min(doc.NumCurves, 100); ++c)
      if (doc.SymbolType[c] != 0 && doc.SymbolOpacity[c] < 100) return 1;
  return 0;
}

void kv_PrintDocumentBitmap(HDC printer, int n, RECT &rect, std::string *failure) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  POINT scaling{};
  // This changes the caller's rect; kv_PrintDocumentInto passes its own copy. With scaling.x at 2,
  // a right edge of 4799 becomes 1199.
  if (Escape(printer, GETSCALINGFACTOR, 0, nullptr, &scaling) > 0 && scaling.x > 0) {
    rect.left >>= scaling.x;  // the printer scales the page up by 2 to that power itself
    rect.top >>= scaling.x;
    rect.right >>= scaling.x;
    rect.bottom >>= scaling.x;
  }
  const int dw = rect.right - rect.left + 1, dh = rect.bottom - rect.top + 1;
  int w = dw, h = dh, factor = 1;
  // Both sides are halved together to keep the proportions: 9600 x 6000 becomes 4800 x 3000, then
  // 2400 x 1500.
  while (w > kMaxBitmapSide || h > kMaxBitmapSide) {
    w /= 2;
    h /= 2;
    factor *= 2;
  }
  // The bitmap stands for the page rectangle at 1 / factor of the printer's resolution: the document is laid out and
  // its texts, lines and pictures sized as when it is drawn on the printer directly.
  PictureRequest request;
  request.document = n;
  request.dc = printer;
  request.width = w;
  request.height = h;
  // Uses the width before halving, so the physical size holds for a reduced bitmap: 9600 pixels at
  // 600 per inch are 16 inches.
  request.pageInches = static_cast<double>(dw) / std::max(1, GetDeviceCaps(printer, LOGPIXELSX));
  const int crop = doc->CropPicture;
  // Cropping is off only while the bitmap is made; it is put back before the null check so that
  // the failure return restores it too.
  doc->CropPicture = 0;
  HBITMAP bitmap = kv_CreateBitmap(request, failure);
  doc->CropPicture = crop;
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
  // The bitmap has to leave the memory DC before it can be deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

bool kv_PrintDocumentInto(HDC printer, int n, RECT rect, std::string *failure) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return false;
  kv_SetVisibleCurveRange(n);
  kv_WidenEqualExtents(n);
  if ((GetDeviceCaps(printer, RASTERCAPS) & RC_STRETCHBLT) && kv_NeedsBitmapPrint(*doc)) {
    kv_PrintDocumentBitmap(printer, n, rect, failure);
    return true;
  }
  return kv_DrawDocumentToDC(kv_MakeDrawRequest(n, printer, printer, rect, DrawPurpose::Picture), nullptr, nullptr,
                             failure);
}

}  // namespace kv_printing
