/*
 * Finds where on the output a labelled data point lies. A grid or scattered label that names no
 * node yet is first matched to the node nearest its location, and the match is written into the
 * label passed in. The point's data values then go through the axis transforms, with bar charts,
 * polar and triangle plots taking routes of their own.
 */
#include <algorithm>

#include "annotations/point_labels.h"
#include "axes/point_transforms.h"
#include "axes/polar_transforms.h"
#include "axes/scale_transforms.h"
#include "documents/data_blocks.h"
#include "documents/scale_type_names.h"

inline namespace kv_annotations {

namespace {

// Whether the label names an existing point of an XY or one-dimensional document.
bool ValidCurvePoint(const PlotDocument &doc, const PointLabel &label) {
  // Curves and points count from 1. The curve range is tested first because it guards the index
  // into NumPoints.
  return doc.XData != nullptr && label.Curve >= 1 && label.Curve <= std::min(doc.NumCurves, doc.CurveCapacity) &&
         label.Point >= 1 && label.Point <= doc.NumPoints[label.Curve];
}

// X of a bar's top middle: the bar's X moved to the middle of its bar on the chart.
double BarMiddle(const PlotDocument &doc, int c, int i, double x) {
  const double width = std::clamp(doc.BarWidth, 0.01, 1.0), group = std::clamp(doc.BarGroupWidth, 0.01, 1.0);
  // The step between bar groups comes from the first two points of curve 1; with fewer points it
  // is 0 and the first two cases below leave x as it is.
  const double s = doc.NumPoints[1] >= 2 ? kv_X(doc, 2, 1) - kv_X(doc, 1, 1) : 0;
  if ((doc.BarChartOptions & 2) != 0 && doc.NumCurves > 1) return x + s * group * width * 0.5;
  // Each curve has a slot of s / NumCurves: with s 12, three curves, group 0.8 and width 0.5,
  // curve 2 gets x + 4 * (0.2 + 1) = x + 4.8.
  if (doc.BarSpacing != 0) return x + s / doc.NumCurves * (group * width * 0.5 + (c - 1));
  return i < doc.NumPoints[c] ? x + (kv_X(doc, i + 1, c) - x) * 0.5 : x;
}

// Y of a stacked bar's top: the values of the earlier curves of the same sign added.
double StackedTop(const PlotDocument &doc, int c, int i, double y) {
  double top = y;
  // Zero counts as positive. For values 3, -2 and 4 on curves 1 to 3, the top for curve 3 is 7.
  for (int k = 1; k < c; ++k)
    if (i <= doc.NumPoints[k] && (kv_Y(doc, i, k) < 0) == (y < 0)) top += kv_Y(doc, i, k);
  return top;
}

bool GridNode(const PlotDocument &doc, const PointLabel &label) {
  return label.Curve >= 1 && label.Curve <= doc.GridNx + 1 && label.Point >= 1 && label.Point <= doc.GridNy + 1;
}

}  // namespace

void kv_MatchPointLabelNode(const PlotDocument &doc, PointLabel &label) {
  label.Curve = label.Point = 0;
  const double sx = doc.CurveXMax[0] - doc.CurveXMin[0], sy = doc.CurveYMax[0] - doc.CurveYMin[0];
  const double span = sx * sx + sy * sy;
  double best = span;
  auto take = [&](double x, double y) {
    const double d = (x - label.LocationX) * (x - label.LocationX) + (y - label.LocationY) * (y - label.LocationY);
    if (d >= best) return false;
    best = d;
    return true;
  };
  if (doc.DocumentKind == kKindGrid && doc.GridNx >= 1 && doc.GridNy >= 1) {
    const double dx = sx / doc.GridNx, dy = sy / doc.GridNy;
    // An exact hit brings best to 0 and ends both loops; of two equally near nodes the first
    // visited stays.
    for (int i = 1; i <= doc.GridNx + 1 && best > 0; ++i)
      for (int j = 1; j <= doc.GridNy + 1 && best > 0; ++j)
        if (take(doc.GridXMin + (i - 1) * dx, doc.GridYMin + (j - 1) * dy)) label.Curve = i, label.Point = j;
  } else if (doc.DocumentKind == kKindScattered && doc.PointData != nullptr) {
    for (int k = 1; k <= doc.NumNodes && best > 0; ++k)
      if (take(doc.PointData[3 * (k - 1)], doc.PointData[3 * (k - 1) + 1])) label.Point = k;
  }
  // Both best and span are squares: a 3 by 4 extent gives span 25, and a node counts only up to
  // 24.75.
  if (best > static_cast<double>(0.99f) * span) label.Curve = label.Point = 0;
}

POINT kv_GetPointLabelAnchor(const PlotDocument &doc, PointLabel &label) {
  POINT p{-1, -1};
  int32_t px = -1, py = -1;
  const int kind = doc.DocumentKind;
  if (kind == kKindGrid) {
    if (label.Curve == 0 || label.Point == 0) kv_MatchPointLabelNode(doc, label);
    if (GridNode(doc, label) && doc.Settled.View3D == 0) {
      // Column 1 lies on GridXMin and column GridNx + 1 on GridXMax: from 0 to 10 in 5 cells,
      // column 3 is at 4.
      const double x = doc.GridXMin + (doc.GridXMax - doc.GridXMin) * (label.Curve - 1) / doc.GridNx;
      const double y = doc.GridYMin + (doc.GridYMax - doc.GridYMin) * (label.Point - 1) / doc.GridNy;
      p = {kv_DataToPlotX(doc, x), kv_DataToPlotY(doc, 1, y)};
    }
  } else if (kind == kKindScattered) {
    if (label.Point == 0) kv_MatchPointLabelNode(doc, label);
    if (label.Point >= 1 && label.Point <= doc.NumNodes && doc.PointData != nullptr && doc.Settled.View3D == 0) {
      const double *node = doc.PointData + 3 * static_cast<size_t>(label.Point - 1);
      p = {kv_DataToPlotX(doc, node[0]), kv_DataToPlotY(doc, 1, node[1])};
    }
  } else if (kind == kKindXY && ValidCurvePoint(doc, label)) {
    const int c = label.Curve, i = label.Point;
    double x = kv_X(doc, i, c), y = kv_Y(doc, i, c);
    if (doc.ScaleType == kPolarScale) {
      kv_PolarToPlot(doc, x, y, px, py);
      p = {px, py};
    } else if (doc.ScaleType == kTriangleScale) {
      kv_TriangleToPlot(doc, x, y, px, py);
      p = {px, py};
    } else {
      if (doc.ScaleType == kBarChartScale) {
        x = BarMiddle(doc, c, i, x);
        if ((doc.BarChartOptions & 2) != 0 && doc.NumCurves > 1) y = StackedTop(doc, c, i, y);
      }
      p = {kv_DataToPlotX(doc, x), kv_DataToPlotY(doc, std::clamp(doc.AxisNum[c], 1, 8), y)};
    }
  } else if (kind == kKindOneD && ValidCurvePoint(doc, label)) {
    kv_DataToPlotPoint(doc, 1, label.Curve, kv_Y(doc, label.Point, label.Curve), px, py);
    p = {px, py};
  }
  // The swap comes last so that it covers every route above; the (-1, -1) of a missing point is
  // unchanged by it.
  if (doc.Drawn.AxesSwapped != 0) std::swap(p.x, p.y);
  return p;
}

}  // namespace kv_annotations
