#include "onedplot/stat_strokes.h"

#include <algorithm>
#include <cmath>

#include "axes/rounding.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "support/output_kind.h"

namespace {

HPEN MakePen(int width, COLORREF colour) {
  width = std::max(1, width);
  if (g_OutputKind == 0 || g_OutputKind == kOutputMetafile) return CreatePen(PS_SOLID, width, colour);
  LOGBRUSH brush{BS_SOLID, colour, 0};
  return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<DWORD>(width), &brush, 0, nullptr);
}

}  // namespace

int kv_StatMils(const PlotDocument &doc, double mils) {
  const DeviceMetrics &m = g_DeviceMetrics;
  if (m.WidthMM <= 0) return kv_NearestInt(mils * m.PixelsPerInchX / 1000.0);
  const double scale = doc.DrawScale > 0 ? doc.DrawScale : 1.0;
  return kv_NearestInt(mils * m.WidthPixels * scale / (m.WidthMM * 39.37));
}

void kv_StatLine(HDC target, int x1, int y1, int x2, int y2, int width, COLORREF colour) {
  HPEN pen = MakePen(width, colour);
  HGDIOBJ old = SelectObject(target, pen);
  MoveToEx(target, x1, y1, nullptr);
  LineTo(target, x2, y2);
  SelectObject(target, old);
  DeleteObject(pen);
}

void kv_StatStyledLine(HDC target, int x1, int y1, int x2, int y2, int width, COLORREF colour, int lineType) {
  if (lineType <= 1) return kv_StatLine(target, x1, y1, x2, y2, width, colour);
  HPEN pen = MakePen(width, colour);
  HGDIOBJ old = SelectObject(target, pen);
  const int32_t antiAlias = g_AntiAlias;
  g_AntiAlias = 0;
  kv_SelectDashMask(lineType);
  kv_PatternMoveTo(target, x1, y1);
  kv_PatternLineTo(target, x2, y2);
  kv_SelectDashMask(1);
  g_AntiAlias = antiAlias;
  SelectObject(target, old);
  DeleteObject(pen);
}

void kv_StatSymbols(HDC target, HDC reference, const POINT *points, int count, int code, int size, COLORREF colour,
                    int clip) {
  if (count <= 0 || code == 0) return;
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(target, pen), oldBrush = SelectObject(target, brush);
  g_SymbolCode = code;
  g_SymbolSize = size;
  g_SymbolColor = colour;
  kv_DrawPlotSymbol(target, reference, points, count, clip);
  SelectObject(target, oldPen);
  SelectObject(target, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}
