#include "xyplot/xy_curves.h"

#include <algorithm>
#include <cmath>

#include "axes/scale_transforms.h"
#include "documents/data_blocks.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "drawing/shapes.h"
#include "rendering/drawing_settings.h"
#include "support/output_kind.h"
#include "xyplot/xy_bars.h"
#include "xyplot/xy_curve_labels.h"
#include "xyplot/xy_curve_styles.h"
#include "xyplot/xy_curve_symbols.h"
#include "xyplot/xy_error_bars.h"
#include "xyplot/xy_point_map.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// The line of a batch. A solid line without software clipping is one polyline through the points, equal
// neighbours dropped (the same pixels as a line-to per point).
void DrawBatchLine(HDC target, const PlotDocument &doc, int curve, const CurveBatch &batch, bool newSegment) {
  const int v = batch.count;
  const POINT *pts = batch.points;
  if (v < 2 || doc.LineType[curve] == 0) return;
  if (doc.LineType[curve] != 1 || g_ClipOn) {
    if (newSegment) kv_PatternMoveTo(target, pts[0].x, pts[0].y);
    for (int i = 1; i < v; ++i) kv_PatternLineTo(target, pts[i].x, pts[i].y);
    return;
  }
  POINT run[kPointBatch];
  int n = 1;
  run[0] = pts[0];
  for (int i = 1; i < v; ++i)
    if (pts[i].x != run[n - 1].x || pts[i].y != run[n - 1].y) run[n++] = pts[i];
  if (n < 2) return;
  if (!g_AntiAlias) {
    Polyline(target, run, n);
    MoveToEx(target, run[n - 1].x, run[n - 1].y, nullptr);
    return;
  }
  for (int i = 1; i < n; ++i)
    kv_DrawClippedAAThickLine(target, run[i - 1].x, run[i - 1].y, run[i].x, run[i].y, g_PenColor, g_PenWidth);
}

// The first point worth mapping: on a curve with sorted X, the point at the smaller X extent.
int FirstPoint(const PlotDocument &doc, int curve, int n) {
  if (doc.XSorted[curve] <= 0 || n <= 1) return 1;
  int index = 0;
  kv_FindPointIndex(doc, curve, n, std::min(doc.ExtentXLow, doc.ExtentXHigh), index);
  return std::max(1, index);
}

// Whether a sorted curve has left the plot area for good at the batch's last point.
bool PastTheEnd(const PlotDocument &doc, int curve, const CurveBatch &batch) {
  if (doc.XSorted[curve] <= 0 || batch.count == 0) return false;
  const LONG x = batch.points[batch.count - 1].x;
  const bool increasing = doc.ExtentXHigh > doc.ExtentXLow;
  const bool reversed = (doc.InvertAxis & 1) != 0;
  if (increasing != reversed) return x > doc.PlotRect[kX1] + 1;
  return x < doc.PlotRect[kX0] - 1;
}

class CurveDrawing {
 public:
  CurveDrawing(HDC target, HDC reference, PlotDocument &doc, int curve, const PlotClipRegions &regions)
      : target_(target),
        reference_(reference),
        doc_(doc),
        curve_(curve),
        regions_(regions),
        colour_(g_CurveColors[((curve - 1) % kMaxCurves) + 1]),
        map_(doc, curve) {}

  void Draw() {
    MakeResources();
    DrawBatches();
    FreeResources();
    kv_DrawCurveLabel(target_, reference_, doc_, curve_, FirstPoint(doc_, curve_, doc_.NumPoints[curve_]), regions_);
  }

 private:
  void MakeResources() {
    int w = doc_.LinePixelWidths[curve_ + 3];
    if (g_AntiAlias) w = std::max(1, w - 1);
    HPEN pen = CreatePen(kv_CurvePenStyle(), w, colour_);
    HBRUSH brush = CreateSolidBrush(colour_);
    pen_ = pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN);
    brush_ = brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(BLACK_BRUSH);
    oldPen_ = SelectObject(target_, pen_);
    oldBrush_ = SelectObject(target_, brush_);
    if (reference_ != target_) SelectObject(reference_, pen_), SelectObject(reference_, brush_);
    g_PenColor = colour_;
    g_PenWidth = g_AntiAlias && doc_.LinePixelWidths[curve_ + 3] == 2 ? -1 : w;
    kv_SelectDashMask(doc_.LineType[curve_]);
    g_SymbolCode = doc_.SymbolType[curve_];
  }

  void FreeResources() {
    SelectObject(target_, oldPen_);
    SelectObject(target_, oldBrush_);
    if (reference_ != target_) SelectObject(reference_, oldPen_), SelectObject(reference_, oldBrush_);
    if (pen_ != GetStockObject(BLACK_PEN)) DeleteObject(pen_);
    if (brush_ != GetStockObject(BLACK_BRUSH)) DeleteObject(brush_);
  }

  // Maps points from i into the batch until the curve ends, the batch is full or a point breaks it; returns the
  // index the next batch starts at. closing is set when the batch ends at a polar crossing out of the circle.
  int Fill(int i, int n, bool &broke, bool &closing) {
    CurveBatch &b = batch_;
    b.count = 0;
    const bool reentering = reentering_;
    reentering_ = false;
    broke = closing = false;
    const int first = i;
    for (; i <= n && b.count < kPointBatch; ++i) {
      POINT &pt = b.points[b.count];
      switch (map_.Map(i, pt, reentering && i == first)) {
        case PointFate::kDrawn:
        case PointFate::kCrossingIn: b.index[b.count++] = i; continue;
        case PointFate::kCrossingOut:
          b.index[b.count++] = i;
          if (b.count > 1) {
            broke = closing = true;
            // A lone point outside: the next batch comes back in from it toward the next point.
            reentering_ = i < n && !map_.OutsideCircle(i + 1);
            return reentering_ ? i : i + 1;
          }
          continue;
        case PointFate::kPassOver:
          if (b.count > 1) {
            broke = true;
            return i + 1;
          }
          continue;
        case PointFate::kBreak: broke = true; return i + 1;
      }
    }
    // A full batch that did not end the curve: the next one starts on its last point.
    return (b.count == kPointBatch && i <= n) ? i - 1 : i;
  }

  void DrawBatches() {
    const int n = doc_.NumPoints[curve_];
    bool newSegment = true;
    int i = FirstPoint(doc_, curve_, n);
    while (i <= n) {
      bool broke = false, closing = false;
      i = Fill(i, n, broke, closing);
      DrawBatchLine(target_, doc_, curve_, batch_, newSegment);
      kv_DrawBatchErrorBars(target_, doc_, curve_, map_.Axis(), batch_, pen_, regions_);
      kv_DrawBatchSymbols(target_, reference_, doc_, curve_, batch_, batch_.count - (closing ? 1 : 0), colour_, pen_,
                          brush_, regions_);
      EndBatch();
      newSegment = broke;
      if (PastTheEnd(doc_, curve_, batch_)) break;
    }
  }

  void EndBatch() {
    if (!g_ClipOn && regions_.plot != nullptr) SelectClipRgn(target_, regions_.plot);
    kv_SelectDashMask(doc_.LineType[curve_]);
    if (batch_.count > 0) {
      const POINT &last = batch_.points[batch_.count - 1];
      kv_PatternMoveTo(target_, last.x, last.y);
    }
  }

  HDC target_, reference_;
  PlotDocument &doc_;
  int curve_;
  const PlotClipRegions &regions_;
  COLORREF colour_;
  CurvePointMap map_;
  CurveBatch batch_;
  bool reentering_ = false;
  HGDIOBJ pen_ = nullptr, brush_ = nullptr, oldPen_ = nullptr, oldBrush_ = nullptr;
};

bool CurveShown(const PlotDocument &doc, int j) {
  return doc.CurveHidden[j] == 0 && doc.HoldsErrorValues[j] == 0 && doc.HoldsBubbleValues[j] == 0 &&
         doc.HoldsVectorAngles[j] == 0 && doc.HoldsVectorMagnitudes[j] == 0 && doc.OHLCRole[j] <= 1;
}

}  // namespace

int kv_CurvePenStyle() {
  const bool solid = g_OutputKind == 0 || g_OutputKind == kOutputMetafile || g_OutputKind == kOutputEnhMetafile;
  return solid ? PS_SOLID : PS_INSIDEFRAME;
}

bool kv_MapXYPoint(const PlotDocument &doc, double x, double y, POINT &point) {
  const AxisTransform tx = kv_XAxisTransform(doc), ty = kv_YAxisTransform(doc, 1);
  int32_t px = 0, py = 0;
  if (!kv_AxisToPlot(tx, x, px) || !kv_AxisToPlot(ty, y, py)) return false;
  point = {px, py};
  return true;
}

void kv_DrawXYCurves(HDC target, HDC reference, PlotDocument &doc, const PlotClipRegions &regions) {
  const int first = std::max(1, doc.FirstCurveShown), last = std::min({doc.LastCurveShown, doc.NumCurves, kMaxCurves});
  const bool opaqueOnly = g_OutputKind == kOutputMetafile || g_OutputKind == kOutputEnhMetafile ||
                          (g_OutputKind == 1 && GetDeviceCaps(target, BITSPIXEL) <= 23);
  if (doc.ScaleType == 9 && (doc.BarChartOptions & 0x40) != 0) g_BarPercentTotal = kv_BarPercentTotal(doc);
  for (int j = first; j <= last; ++j) {
    if (!CurveShown(doc, j)) continue;
    g_SymbolOpacity = opaqueOnly ? 100 : doc.SymbolOpacity[j];
    const int i0 = FirstPoint(doc, j, doc.NumPoints[j]);
    const OhlcSettings &ohlc = doc.OHLCGroup[j];
    if (doc.Bubbles[j].Symbol != 0)
      kv_DrawCurveBubbles(target, reference, doc, j, i0);
    else if (doc.Vectors[j].AngleCurve != 0 && doc.Vectors[j].MagnitudeCurve != 0)
      kv_DrawCurveVectors(target, reference, doc, j, i0);
    else if (doc.OHLCRole[j] == 1 && ohlc.HighCurve != 0 && ohlc.LowCurve != 0 && ohlc.CloseCurve != 0)
      kv_DrawCurveOhlc(target, reference, doc, j, i0);
    else if (doc.ScaleType == 9)
      kv_DrawCurveBars(j, target, reference, doc, regions);
    else
      CurveDrawing(target, reference, doc, j, regions).Draw();
  }
  g_SymbolOpacity = 100;
}
