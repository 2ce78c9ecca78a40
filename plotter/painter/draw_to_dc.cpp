#include "painter/draw_to_dc.h"

#include "documents/document_table.h"
#include "painter/document_painter.h"
#include "painter/painter_state.h"
#include "support/output_kind.h"

namespace {

constexpr double kMillimetresPerInch = 25.399999618530273;  // 25.4 held in single precision

// Draws the overlaid document into a white memory bitmap and blends it over rect of target.
void BlendOverlay(HDC &target, HDC &reference, RECT rect, int opacity) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  HDC memory = CreateCompatibleDC(target);
  HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(target, w, h) : nullptr;
  if (bitmap == nullptr) {
    if (memory != nullptr) DeleteDC(memory);
    return;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT local{0, 0, w, h};
  FillRect(memory, &local, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT drawn{0, 0, w - 1, h - 1};
  int pass = 1;
  HDC memoryRef = memory;
  kv_DrawDocument(memory, memoryRef, drawn, pass);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(opacity), 0};
  AlphaBlend(target, rect.left, rect.top, w, h, memory, 0, 0, w, h, blend);
  (void)reference;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace

void kv_DrawDocumentToDC(HDC &target, HDC &reference, RECT &rect) {
  const RECT kept = rect;
  const int base = g_ActiveDocument;
  if (kv_Document(base) == nullptr) return;
  g_OutputKind = GetDeviceCaps(target, TECHNOLOGY);
  int pass = 0;
  kv_DrawDocument(target, reference, rect, pass);
  const PlotDocument *doc = kv_Document(base);
  const int overlay = doc != nullptr ? doc->OverlayDocument : 0;
  if (overlay == base || kv_Document(overlay) == nullptr) return;
  const int opacity = doc->OverlayOpacity;
  g_ActiveDocument = overlay;
  RECT overlayRect = kept;
  pass = 1;
  if (opacity >= 1 && opacity <= 254)
    BlendOverlay(target, reference, overlayRect, opacity);
  else
    kv_DrawDocument(target, reference, overlayRect, pass);
  g_ActiveDocument = base;
}

void kv_SetMappingExtents(HDC &target, HDC &reference, const RECT &rect) {
  if (g_EmfOutput == 0) {
    SetWindowExtEx(target, rect.right - rect.left + 1, rect.bottom - rect.top + 1, nullptr);
    return;
  }
  const double w = (rect.right - rect.left + 1) / 100.0, h = (rect.bottom - rect.top + 1) / 100.0;
  const int dpi = GetDeviceCaps(reference, LOGPIXELSX);
  const int horzSize = GetDeviceCaps(reference, HORZSIZE), vertSize = GetDeviceCaps(reference, VERTSIZE);
  SetWindowExtEx(target, static_cast<int>(w / kMillimetresPerInch * dpi),
                 static_cast<int>(h / kMillimetresPerInch * dpi), nullptr);
  if (horzSize > 0 && vertSize > 0)
    SetViewportExtEx(target, static_cast<int>(w * GetDeviceCaps(reference, HORZRES) / horzSize),
                     static_cast<int>(h * GetDeviceCaps(reference, VERTRES) / vertSize), nullptr);
}

void kv_BlitBitmap(HDC &target, int x, int y, HBITMAP bitmap, HPALETTE palette) {
  HDC memory = CreateCompatibleDC(target);
  if (memory == nullptr) return;
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  if (palette == nullptr) palette = g_ProgramPalette;
  HPALETTE oldMemory = nullptr, oldTarget = nullptr;
  if (palette != nullptr) {
    oldMemory = SelectPalette(memory, palette, FALSE);
    oldTarget = SelectPalette(target, palette, FALSE);
    RealizePalette(target);
  }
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
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
}
