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
#include "documents/drawing_settings.h"
#include "xyplot/xy_bars.h"
#include "xyplot/xy_curve_labels.h"
#include "xyplot/xy_curve_styles.h"
#include "xyplot/xy_curve_symbols.h"
#include "xyplot/xy_error_bars.h"
#include "xyplot/xy_point_map.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// Whether the points all fall on one device unit: a line through them has no length.
bool OnePlace(const POINT *pts, int v) {
  return std::all_of(pts, pts + v, [&pts](const POINT &p) { return p.x == pts[0].x && p.y == pts[0].y; });
}

// The line of a batch. A solid line without software clipping is one polyline through the points, equal
// neighbours dropped (the same pixels as a line-to per point). Points that all fall on one device unit are drawn
// as a line as long as the line is wide, so the data show as a dot of the line's width.
void DrawBatchLine(DrawContext &context, int curve, const CurveBatch &batch, bool newSegment) {
  HDC target = context.target;
  const PlotDocument &doc = context.doc;
  int v = batch.count;
  const POINT *pts = batch.points;
  if (v < 2 || doc.LineType[curve] == 0) return;
  const POINT dot[2] = {pts[0], {pts[0].x + std::max(1, doc.Drawn.LinePixelWidths[curve + 3]), pts[0].y}};
  if (OnePlace(pts, v)) pts = dot, v = 2;
  if (doc.LineType[curve] != 1 || context.clip) {
    if (newSegment) kv_PatternMoveTo(context, target, pts[0].x, pts[0].y);
    for (int i = 1; i < v; ++i) kv_PatternLineTo(context, target, pts[i].x, pts[i].y);
    return;
  }
  POINT run[kPointBatch];
  int n = 1;
  run[0] = pts[0];
  for (int i = 1; i < v; ++i)
    if (pts[i].x != run[n - 1].x || pts[i].y != run[n - 1].y) run[n++] = pts[i];
  if (!context.antiAlias) {
    Polyline(target, run, n);
    MoveToEx(target, run[n - 1].x, run[n - 1].y, nullptr);
    return;
  }
  for (int i = 1; i < n; ++i)
    kv_DrawClippedAAThickLine(context, target, run[i - 1].x, run[i - 1].y, run[i].x, run[i].y, context.lines.penColour,
                              context.lines.penWidth);
}

// The first point worth mapping: on a curve with sorted X, the point at the smaller X extent.
int FirstPoint(const PlotDocument &doc, int curve, int n) {
  if (doc.XSorted[curve] <= 0 || n <= 1) return 1;
  int index = 0;
  kv_FindPointIndex(doc, curve, n, std::min(doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh), index);
  return std::max(1, index);
}

// Whether a sorted curve has left the plot area for good at the batch's last point.
bool PastTheEnd(const PlotDocument &doc, int curve, const CurveBatch &batch) {
  if (doc.XSorted[curve] <= 0 || batch.count == 0) return false;
  const LONG x = batch.points[batch.count - 1].x;
  const bool increasing = doc.Settled.ExtentXHigh > doc.Settled.ExtentXLow;
  const bool reversed = (doc.InvertAxis & 1) != 0;
  if (increasing != reversed) return x > doc.Drawn.PlotRect[kX1] + 1;
  return x < doc.Drawn.PlotRect[kX0] - 1;
}

class CurveDrawing {
 public:
  CurveDrawing(DrawContext &context, int curve, const PlotClipRegions &regions)
      : context_(context),
        target_(context.target),
        reference_(context.reference),
        doc_(context.doc),
        curve_(curve),
        regions_(regions),
        colour_(context.CurveColour(curve)),
        map_(context.doc, curve) {}

  void Draw() {
    MakeResources();
    DrawBatches();
    FreeResources();
    kv_DrawCurveLabel(context_, curve_, FirstPoint(doc_, curve_, doc_.NumPoints[curve_]), regions_);
  }

 private:
  void MakeResources() {
    int w = doc_.Drawn.LinePixelWidths[curve_ + 3];
    if (context_.antiAlias) w = std::max(1, w - 1);
    HPEN pen = CreatePen(kv_CurvePenStyle(context_.device), w, colour_);
    HBRUSH brush = CreateSolidBrush(colour_);
    pen_ = pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN);
    brush_ = brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(BLACK_BRUSH);
    oldPen_ = SelectObject(target_, pen_);
    oldBrush_ = SelectObject(target_, brush_);
    if (reference_ != target_) SelectObject(reference_, pen_), SelectObject(reference_, brush_);
    context_.lines.penColour = colour_;
    context_.lines.penWidth = context_.antiAlias && doc_.Drawn.LinePixelWidths[curve_ + 3] == 2 ? -1 : w;
    kv_SelectDashMask(context_, doc_.LineType[curve_]);
    context_.lines.symbolCode = doc_.SymbolType[curve_];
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
      DrawBatchLine(context_, curve_, batch_, newSegment);
      kv_DrawBatchErrorBars(context_, curve_, map_.Axis(), batch_, pen_, regions_);
      kv_DrawBatchSymbols(context_, curve_, batch_, batch_.count - (closing ? 1 : 0), colour_, pen_, brush_, regions_);
      EndBatch();
      newSegment = broke;
      if (PastTheEnd(doc_, curve_, batch_)) break;
    }
  }

  void EndBatch() {
    if (!context_.clip && regions_.plot != nullptr) SelectClipRgn(target_, regions_.plot);
    kv_SelectDashMask(context_, doc_.LineType[curve_]);
    if (batch_.count > 0) {
      const POINT &last = batch_.points[batch_.count - 1];
      kv_PatternMoveTo(context_, target_, last.x, last.y);
    }
  }

  DrawContext &context_;
  HDC target_, reference_;
  const PlotDocument &doc_;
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

int kv_CurvePenStyle(const DrawDevice &device) {
  const bool solid = device.kind == 0 || device.Metafile();
  return solid ? PS_SOLID : PS_INSIDEFRAME;
}

bool kv_MapXYPoint(const PlotDocument &doc, double x, double y, POINT &point) {
  const AxisTransform tx = kv_XAxisTransform(doc), ty = kv_YAxisTransform(doc, 1);
  int32_t px = 0, py = 0;
  if (!kv_AxisToPlot(tx, x, px) || !kv_AxisToPlot(ty, y, py)) return false;
  point = {px, py};
  return true;
}

void kv_DrawXYCurves(DrawContext &context, const PlotClipRegions &regions) {
  const PlotDocument &doc = context.doc;
  const int first = kv_ShownCurves(doc).first, last = kv_ShownCurves(doc).last;
  const bool opaqueOnly =
      context.device.Metafile() || (context.device.kind == 1 && GetDeviceCaps(context.target, BITSPIXEL) <= 23);
  const double percentTotal =
      doc.ScaleType == kBarChartScale && (doc.BarChartOptions & 0x40) != 0 ? kv_BarPercentTotal(doc) : 0;
  for (int j = first; j <= last; ++j) {
    if (!CurveShown(doc, j)) continue;
    context.lines.symbolOpacity = opaqueOnly ? 100 : doc.SymbolOpacity[j];
    const int i0 = FirstPoint(doc, j, doc.NumPoints[j]);
    const OhlcSettings &ohlc = doc.OHLCGroup[j];
    if (doc.Bubbles[j].Symbol != 0)
      kv_DrawCurveBubbles(context, j, i0);
    else if (doc.Vectors[j].AngleCurve != 0 && doc.Vectors[j].MagnitudeCurve != 0)
      kv_DrawCurveVectors(context, j, i0);
    else if (doc.OHLCRole[j] == 1 && ohlc.HighCurve != 0 && ohlc.LowCurve != 0 && ohlc.CloseCurve != 0)
      kv_DrawCurveOhlc(context, j, i0);
    else if (doc.ScaleType == kBarChartScale)
      kv_DrawCurveBars(context, j, percentTotal, regions);
    else
      CurveDrawing(context, j, regions).Draw();
  }
  context.lines.symbolOpacity = 100;
}

}  // namespace kv_xyplot
