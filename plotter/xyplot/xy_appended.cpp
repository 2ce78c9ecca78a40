#include "xyplot/xy_appended.h"

#include <algorithm>
#include <cmath>

#include <winport.h>

#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "painter/painter_state.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// Linear map of v from lo..hi onto a..b, rounded; a reversed axis runs from hi to lo.
LONG Linear(double v, double lo, double hi, double a, double b, bool reversed) {
  if (reversed) std::swap(lo, hi);
  if (hi == lo) return static_cast<LONG>(std::lround(a));
  const double p = (b - a) * (v - lo) / (hi - lo) + a;
  return static_cast<LONG>(std::lround(std::clamp(p, -1048576.0, 1048576.0)));
}

// The appended symbol's size in device units of the window DC: metrics of the window, not of the last output.
int SymbolSize(HDC dc, const PlotDocument &d, int curve) {
  const double size = d.SymbolSize[curve];
  if (size == 0) return static_cast<int>(std::lround(std::fabs(d.PlotRect[kY0] - d.PlotRect[kY1]) * d.DrawScale / 40.0));
  if (d.SymbolUnits != 0) return static_cast<int>(std::lround(size * d.DataUnitScale));
  const int pixels = GetDeviceCaps(dc, HORZRES);
  const double mm = std::max(1, GetDeviceCaps(dc, HORZSIZE));
  return static_cast<int>(std::lround(d.DrawScale * size * pixels / (mm * 39.37)));
}

}  // namespace

bool kv_DrawAppendedLines(int document, int curve, double x0, double y0, double x1, double y1) {
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr || curve < 1 || curve > kMaxCurves) {
    winport_log("Appended points of document %d, curve %d: no such document or curve", document, curve);
    return false;
  }
  const PlotDocument &d = *doc;
  HWND window = d.OutputWindow != 0 ? kv_HandleFrom<HWND>(d.OutputWindow) : g_DocumentWindows[document];
  HDC dc = window != nullptr ? GetDC(window) : nullptr;
  if (dc == nullptr) {
    winport_log("Appended points of document %d: no window to draw on", document);
    return false;
  }
  int axis = d.AxisNum[curve] & 0xFFFF;
  if (axis < 1 || axis > kMaxYAxes) axis = 1;
  const double *r = d.PlotRect;
  const bool reverseX = (d.InvertAxis & 1) != 0, reverseY = (d.InvertAxis & 2) != 0;
  auto map = [&](double x, double y) {
    return POINT{Linear(x, d.ExtentXLow, d.ExtentXHigh, r[kX0], r[kX1], reverseX),
                 Linear(y, d.ExtentYLow[axis], d.ExtentYHigh[axis], r[kY0], r[kY1], reverseY)};
  };
  const POINT from = map(x0, y0), to = map(x1, y1);
  const COLORREF colour = static_cast<COLORREF>(d.CurveColor[curve]);
  const int width = std::max(1, d.LinePixelWidths[curve + 3]);
  HPEN pen = CreatePen(PS_SOLID, g_AntiAlias ? std::max(1, width - 1) : width, colour);
  HGDIOBJ oldPen = SelectObject(dc, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
  if (d.LineType[curve] > 0) {
    if (g_AntiAlias) {
      kv_DrawAAThickLine(dc, from.x, from.y, to.x, to.y, colour, width == 2 ? -1 : std::max(1, width - 1));
    } else {
      MoveToEx(dc, from.x, from.y, nullptr);
      LineTo(dc, to.x, to.y);
    }
  }
  if (d.SymbolType[curve] > 0) {
    g_SymbolCode = d.SymbolType[curve];
    g_SymbolSize = SymbolSize(dc, d, curve);
    const bool filled = g_SymbolCode >= kSymbolFilled && g_SymbolCode < kSymbolGlyphBase;
    if (filled && d.OutlineSymbols != 0) SelectObject(dc, GetStockObject(BLACK_PEN));
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    SetTextColor(dc, colour);
    g_SymbolColor = colour;
    g_SymbolBackColor = d.bkColor >= 0 ? static_cast<COLORREF>(d.bkColor) : GetSysColor(COLOR_WINDOW);
    kv_DrawPlotSymbol(dc, dc, &to, 1, 1);
    SetTextColor(dc, 0);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, oldPen);
  if (pen != nullptr) DeleteObject(pen);
  ReleaseDC(window, dc);
  return true;
}
