/*
 * Paints a small preview straight onto the dialog, outside any paint cycle, using a temporary
 * drawing context built from the document copy. The line goes down first and the symbols over it.
 * DrawSymbols sets up the context's symbol state and the GDI objects, then hands two points to the
 * general symbol drawing.
 */
#include "textdialogs/legend_sample.h"

#include <algorithm>

#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/draw_context.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "documents/drawing_settings.h"

inline namespace kv_textdialogs {

namespace {

void DrawSymbols(DrawContext &sample, const RECT &r, const PlotDocument &d, int curve, int width) {
  HDC dc = sample.target;
  const auto colour = static_cast<COLORREF>(d.CurveColor[curve]);
  const int32_t code = d.SymbolType[curve];
  sample.antiAlias = GetDeviceCaps(dc, BITSPIXEL) > 8 && kv_DrawingSettings().AntiAliasPreference != 0;
  sample.lines.symbolSize = (r.bottom - r.top) / 2;
  sample.lines.symbolCode = code;
  sample.lines.symbolColour = colour;
  sample.lines.symbolBackColour = GetSysColor(COLOR_BTNFACE);
  const COLORREF old_ink = SetTextColor(dc, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  // Outlined symbols keep the stock black pen; pen stays null then, so nothing is created or
  // deleted for it.
  const bool outlined = code >= kSymbolFilled && code < kSymbolGlyphBase && d.OutlineSymbols != 0;
  HPEN pen = outlined ? nullptr : CreatePen(PS_SOLID, width, colour);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  HGDIOBJ old_pen = SelectObject(dc, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
  const int middle = (r.top + r.bottom) / 2;
  // The centres lie at one third and two thirds of the width: left 0 and right 90 give 30 and 60.
  const POINT at[2] = {{(2 * r.left + r.right) / 3, middle}, {(2 * r.right + r.left) / 3, middle}};
  kv_DrawPlotSymbol(sample, dc, dc, at, 2, 0);
  // GDI objects must be out of the device context before they are deleted.
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  SetTextColor(dc, old_ink);
  DeleteObject(brush);
  if (pen != nullptr) DeleteObject(pen);
}

}  // namespace

void kv_DrawLegendSample(HWND dialog, PlotDocument &d, const RECT &rect, int curve) {
  // The range test comes first, so the per-curve arrays are not indexed with a bad number.
  if (curve < 1 || curve > std::min(d.NumCurves, kMaxCurves) || d.HoldsBubbleValues[curve] != 0) return;
  HDC dc = GetDC(dialog);
  DrawContext sample(kv_ScreenRequest(dc), d);
  kv_SetDashScale(sample);
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  // A width of 0 is raised to one pixel.
  const int width = std::max(d.Drawn.LinePixelWidths[curve + 3], 1);
  if (d.LineType[curve] > 0 && d.Bubbles[curve].Symbol == 0) {
    kv_SelectDashMask(sample, d.LineType[curve]);
    kv_StrokePatternLine(sample, dc, rect.left + 10, rect.right - 10, (rect.top + rect.bottom) / 2, width,
                         static_cast<COLORREF>(d.CurveColor[curve]), PS_ENDCAP_SQUARE);
  }
  if (d.SymbolType[curve] > 0) DrawSymbols(sample, rect, d, curve, width);
  ReleaseDC(dialog, dc);
}

}  // namespace kv_textdialogs
