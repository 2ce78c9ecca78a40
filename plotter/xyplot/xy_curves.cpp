#include "xyplot/xy_curves.h"

#include <algorithm>
#include <cmath>

#include "documents/data_blocks.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "drawing/shapes.h"
#include "painter/painter_state.h"
#include "xyplot/xy_extents.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
constexpr double kFarAway = 1048576;

bool Transform(bool log, double v, double &t) {
  if (!log) {
    t = v;
    return true;
  }
  if (!(v > 0)) return false;
  t = std::log10(v);
  return true;
}

int Place(double from, double to, double t, double tmin, double tmax) {
  const double p = from + (t - tmin) * (to - from) / (tmax - tmin);
  return static_cast<int>(std::lround(std::clamp(p, -kFarAway, kFarAway)));
}

int SymbolSize(const PlotDocument &doc, int curve) {
  const double size = doc.SymbolSize[curve];
  if (size <= 0) return static_cast<int>(std::lround(std::fabs(doc.PlotRect[kY0] - doc.PlotRect[kY1]) * doc.DrawScale / 40));
  const DeviceMetrics &m = g_DeviceMetrics;
  if (m.WidthMM <= 0) return 1;
  return static_cast<int>(std::lround(doc.DrawScale * size * m.WidthPixels / (m.WidthMM * 39.37)));
}

void DrawLine(HDC target, const PlotDocument &doc, int curve, const POINT *pts, int count, bool newSegment) {
  if (count < 2 || doc.LineType[curve] == 0) return;
  if (doc.LineType[curve] != 1 || g_ClipOn) {
    if (newSegment) kv_PatternMoveTo(target, pts[0].x, pts[0].y);
    for (int i = 1; i < count; ++i) kv_PatternLineTo(target, pts[i].x, pts[i].y);
    return;
  }
  MoveToEx(target, pts[0].x, pts[0].y, nullptr);
  POINT last = pts[0];
  for (int i = 1; i < count; ++i) {
    if (pts[i].x == last.x && pts[i].y == last.y) continue;
    if (g_AntiAlias)
      kv_DrawClippedAAThickLine(target, last.x, last.y, pts[i].x, pts[i].y, g_PenColor, g_PenWidth);
    else
      LineTo(target, pts[i].x, pts[i].y);
    last = pts[i];
  }
}

// Symbols of the batch whose first point is curve point `first`, every f-th curve point with f >= 2.
void DrawSymbols(HDC target, HDC reference, const PlotDocument &doc, int curve, const POINT *pts, int count,
                 int first, COLORREF colour) {
  if (doc.SymbolType[curve] <= 0 || count <= 0) return;
  kv_SelectDashMask(1);
  g_SymbolCode = doc.SymbolType[curve];
  g_SymbolSize = SymbolSize(doc, curve);
  g_SymbolColor = colour;
  SetTextColor(target, colour);
  const int f = std::max(1, doc.SymbolFrequency[curve]);
  if (f == 1) {
    kv_DrawPlotSymbol(target, reference, pts, count, 1);
  } else {
    POINT chosen[kPointBatch];
    int n = 0;
    for (int i = 0; i < count; ++i)
      if ((first + i) % f == 1 % f) chosen[n++] = pts[i];
    kv_DrawPlotSymbol(target, reference, chosen, n, 1);
  }
  SetTextColor(target, 0);
  kv_SelectDashMask(doc.LineType[curve]);
}

void DrawCurve(HDC target, HDC reference, const PlotDocument &doc, int curve) {
  const COLORREF colour = g_CurveColors[((curve - 1) % kMaxCurves) + 1];
  int width = doc.LinePixelWidths[curve + 3];
  if (g_AntiAlias) width = std::max(1, width - 1);
  HPEN pen = CreatePen(PS_INSIDEFRAME, width, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(target, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(target, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(BLACK_BRUSH));
  g_PenColor = colour;
  g_PenWidth = g_AntiAlias && doc.LineWidth[curve] == 2 ? -1 : width;
  kv_SelectDashMask(doc.LineType[curve]);

  POINT batch[kPointBatch];
  const int n = doc.NumPoints[curve];
  bool newSegment = true;
  int i = 1;
  while (i <= n) {
    int v = 0, first = i;
    bool broke = false;
    for (; i <= n && v < kPointBatch; ++i) {
      if (!kv_MapXYPoint(doc, kv_X(doc, i, curve), kv_Y(doc, i, curve), batch[v])) {
        broke = true;
        break;
      }
      ++v;
    }
    DrawLine(target, doc, curve, batch, v, newSegment);
    DrawSymbols(target, reference, doc, curve, batch, v, first, colour);
    if (v > 0) kv_PatternMoveTo(target, batch[v - 1].x, batch[v - 1].y);
    newSegment = broke;
    if (broke) {
      ++i;  // the breaking point is passed over
    } else if (v == kPointBatch && i <= n) {
      --i;  // a full batch: the next one starts on its last point
    }
  }
  SelectObject(target, oldPen);
  SelectObject(target, oldBrush);
  if (pen != nullptr) DeleteObject(pen);
  if (brush != nullptr) DeleteObject(brush);
}

}  // namespace

bool kv_MapXYPoint(const PlotDocument &doc, double x, double y, POINT &point) {
  const int scale = doc.ScaleType;
  const bool logX = kv_LogXScale(scale), logY = kv_LogYScale(scale);
  double tx = 0, ty = 0, xa = 0, xb = 0, ya = 0, yb = 0;
  if (!Transform(logX, x, tx) || !Transform(logY, y, ty)) return false;
  Transform(logX, doc.ExtentXLow, xa), Transform(logX, doc.ExtentXHigh, xb);
  Transform(logY, doc.ExtentYLow[1], ya), Transform(logY, doc.ExtentYHigh[1], yb);
  if (xa == xb || ya == yb) return false;
  const bool reverseX = (doc.InvertAxis & 1) != 0, reverseY = (doc.InvertAxis & 2) != 0;
  point.x = reverseX ? Place(doc.PlotRect[kX0], doc.PlotRect[kX1], tx, xb, xa)
                     : Place(doc.PlotRect[kX0], doc.PlotRect[kX1], tx, xa, xb);
  point.y = reverseY ? Place(doc.PlotRect[kY0], doc.PlotRect[kY1], ty, yb, ya)
                     : Place(doc.PlotRect[kY0], doc.PlotRect[kY1], ty, ya, yb);
  return true;
}

void kv_DrawXYCurves(HDC target, HDC reference, PlotDocument &doc) {
  const int first = std::max(1, doc.FirstCurveShown), last = std::min(doc.LastCurveShown, doc.NumCurves);
  for (int j = first; j <= last; ++j) {
    if (doc.CurveHidden[j] || doc.OHLCRole[j] > 1) continue;
    DrawCurve(target, reference, doc, j);
  }
}
