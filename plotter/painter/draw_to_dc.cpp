/*
 * Turns a device context and a rectangle into a drawing request, then draws the document and the
 * one laid over it. The output kind is settled first, because the measurements and the printer
 * scale both depend on it. The base pass runs before the overlay pass and hands it the final base
 * record, which also supplies the opacity. A blended overlay is drawn through a second request
 * measured on a memory bitmap.
 */
#include "painter/draw_to_dc.h"

#include <algorithm>
#include <memory>

#include "documents/document_table.h"
#include "drawing/line_state.h"
#include "painter/document_painter.h"
#include "documents/drawing_settings.h"
#include "support/output_kind.h"

inline namespace kv_painter {

namespace {

constexpr int kGetScalingFactor = 14;

int32_t OutputKind(HDC target) {
  const int32_t kind = GetDeviceCaps(target, TECHNOLOGY);
  // An enhanced metafile DC answers with its reference device's technology, so one made against a
  // display is told apart by its object type.
  return kind == DT_RASDISPLAY && GetObjectType(target) == OBJ_ENHMETADC ? kOutputEnhMetafile : kind;
}

DeviceMetrics Measure(int32_t kind, HDC reference, const RECT &rect, int resolution) {
  DeviceMetrics m{};
  // Metafile units are hundredths of a millimetre, 2540 to the inch, and the rectangle includes
  // its right edge: 0 to 4999 is 5000 units, or 50 mm.
  if (kind == kOutputMetafile || kind == kOutputEnhMetafile) {
    m.PixelsPerInchX = m.PixelsPerInchY = 2540;
    m.WidthPixels = rect.right - rect.left + 1;
    m.WidthMM = m.WidthPixels / 100;
  } else {
    if (resolution > 100) {
      m.PixelsPerInchX = m.PixelsPerInchY = 100;
    } else {
      m.PixelsPerInchX = GetDeviceCaps(reference, LOGPIXELSX);
      m.PixelsPerInchY = GetDeviceCaps(reference, LOGPIXELSY);
    }
    m.WidthPixels = GetDeviceCaps(reference, HORZRES);
    m.WidthMM = GetDeviceCaps(reference, HORZSIZE);
    // The width is worked out from the dpi here, replacing HORZSIZE: 1366 pixels at 96 dpi give
    // 361 mm, the fraction being cut off. The last test keeps the division from meeting zero.
    if (kind == kOutputDisplay && LOBYTE(LOWORD(GetVersion())) >= 6 && m.PixelsPerInchX > 0)
      m.WidthMM = static_cast<int>(m.WidthPixels * 25.4 / m.PixelsPerInchX);
  }
  // Lengths are divided by these: a sub-millimetre picture or a device without sizes keeps them finite.
  m.WidthMM = std::max(m.WidthMM, 1.0);
  m.PixelsPerInchX = std::max(m.PixelsPerInchX, 1);
  m.PixelsPerInchY = std::max(m.PixelsPerInchY, 1);
  return m;
}

int PrinterScale(int32_t kind, HDC target) {
  if (kind != DT_RASPRINTER) return 1;
  POINT p{};
  // The driver returns an exponent of two, so 2 means a scale of 4. A driver without this escape
  // gives 1, and the cap of 30 keeps the shift inside an int.
  if (Escape(target, kGetScalingFactor, 0, nullptr, &p) < 1 || p.x <= 0) return 1;
  return 1 << std::min<int>(p.x, 30);
}

// Draws the overlaid document into a white memory bitmap and blends it over the request's rectangle.
void BlendOverlay(const DrawRequest &overlay, int opacity) {
  const RECT rect = overlay.rect;
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  HDC memory = CreateCompatibleDC(overlay.target);
  HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(overlay.target, w, h) : nullptr;
  if (bitmap == nullptr) {
    if (memory != nullptr) DeleteDC(memory);
    return;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT local{0, 0, w, h};
  // A new bitmap has undefined contents, so it must be painted before the document is drawn on it.
  FillRect(memory, &local, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawRequest inMemory = kv_MakeDrawRequest(overlay.document, memory, memory, RECT{0, 0, w - 1, h - 1}, overlay.purpose,
                                            overlay.device.hiDpiResolution);
  // kv_MakeDrawRequest leaves these three alone, so they are carried over by hand; a new request
  // field that affects drawing needs the same.
  inMemory.pass = overlay.pass;
  inMemory.overlayBase = overlay.overlayBase;
  inMemory.plainEdges = overlay.plainEdges;
  kv_DrawDocument(inMemory);
  // The one opacity applies to every pixel, the white ground included, so the base turns paler
  // even where the overlay drew nothing.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(opacity), 0};
  AlphaBlend(overlay.target, rect.left, rect.top, w, h, memory, 0, 0, w, h, blend);
  // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace

DrawRequest kv_MakeDrawRequest(int document, HDC target, HDC reference, const RECT &rect, DrawPurpose purpose,
                               int resolution) {
  DrawRequest request;
  request.document = document;
  request.target = target;
  request.reference = reference;
  request.rect = rect;
  request.purpose = purpose;
  request.device.kind = OutputKind(target);
  request.device.metrics = Measure(request.device.kind, reference, rect, resolution);
  request.device.printerScale = PrinterScale(request.device.kind, target);
  request.device.hiDpiResolution = resolution > 100 ? resolution : 0;
  return request;
}

bool kv_DrawDocumentToDC(const DrawRequest &request, KORVEX_METRICS *metrics, std::optional<RECT> *crop,
                         std::string *failure) {
  const PlotDocument *doc = kv_ReadDocument(request.document);
  const int overlay = doc != nullptr ? doc->OverlayDocument : 0;
  // A document that names itself as its overlay counts as having none and is drawn once.
  const bool overlaid = overlay != request.document && kv_ReadDocument(overlay) != nullptr;
  std::unique_ptr<const PlotDocument> base;
  DrawRequest first = request;
  first.pass = 0;
  first.overlayBase = nullptr;
  if (!kv_DrawDocument(first, overlaid ? &base : nullptr, metrics, crop, failure)) return false;
  if (!overlaid) return true;
  DrawRequest second = request;
  second.document = overlay;
  second.pass = 1;
  // This is a bare pointer into base, which must stay alive until the second drawing returns.
  second.overlayBase = base.get();
  const int opacity = base->OverlayOpacity;
  if (opacity >= 1 && opacity <= 254)
    BlendOverlay(second, opacity);
  else
    kv_DrawDocument(second);
  return true;
}

void kv_BlitBitmap(HDC &target, int x, int y, HBITMAP bitmap, HPALETTE palette) {
  HDC memory = CreateCompatibleDC(target);
  if (memory == nullptr) return;
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  if (palette == nullptr) palette = kv_DrawingSettings().ProgramPalette;
  HPALETTE oldMemory = nullptr, oldTarget = nullptr;
  if (palette != nullptr) {
    oldMemory = SelectPalette(memory, palette, FALSE);
    oldTarget = SelectPalette(target, palette, FALSE);
    RealizePalette(target);
  }
  // BitBlt takes its sizes in logical units, so the memory DC gets the target's mapping mode and
  // the bitmap's pixel size is converted below.
  SetMapMode(memory, GetMapMode(target));
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  POINT size{info.bmWidth, info.bmHeight};
  DPtoLP(target, &size, 1);
  BitBlt(target, x, y, size.x, size.y, memory, 0, 0, SRCCOPY);
  if (palette != nullptr) {
    SelectPalette(memory, oldMemory, TRUE);
    SelectPalette(target, oldTarget, TRUE);
    RealizePalette(target);
  }
  // A bitmap can be selected into one DC at a time; releasing it here lets the caller select or
  // delete it again.
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
}

}  // namespace kv_painter
