/*
 * Picks the transform that fits a document and carries points between data and plot coordinates.
 * One-dimensional plots are placed by code here, while polar, triangle and ordinary plots are
 * passed on to other transforms. The document is only read, and its settled extents and drawn
 * rectangle must already be in place. Plot points come out as whole numbers but are taken back as
 * doubles.
 */
#include "axes/point_transforms.h"

#include <cmath>
#include <limits>

#include "axes/polar_transforms.h"
#include "axes/rounding.h"
#include "axes/scale_transforms.h"
#include "axes/scale_types.h"
#include "documents/document_table.h"
#include "documents/scale_type_names.h"

inline namespace kv_axes {

namespace {

enum PlotRectIndex { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// A one-dimensional plot: the value axis is Y axis 1, the groups run along the X extents; turned sideways the
// values run left to right and the first group is at the top. Neither clamped, reversed nor logarithmic.
void OneDToPlot(const PlotDocument &d, double x, double y, int32_t &px, int32_t &py) {
  double v = y;
  // Binned dots move to the middle of their bin: with a minimum of 10 and a width of 2, 13.5 falls
  // in bin 1 and is drawn at 13. The width is divided by, hence the test for zero.
  if (d.stat_plottype != 0 && d.Drawn.DotBinning != 0 && d.Drawn.DotBinWidth != 0.0)
    v = d.Drawn.DataMinimum + (std::trunc((y - d.Drawn.DataMinimum) / d.Drawn.DotBinWidth) + 0.5) * d.Drawn.DotBinWidth;
  const double *r = d.Drawn.PlotRect;
  double values = kv_SafeRatio(v - d.Settled.ExtentYLow[1], d.Settled.ExtentYHigh[1] - d.Settled.ExtentYLow[1]);
  double groups = kv_SafeRatio(x - d.Settled.ExtentXLow, d.Settled.ExtentXHigh - d.Settled.ExtentXLow);
  if (d.stat_rotated != 0) {
    px = kv_NearestInt(r[kX0] + (r[kX1] - r[kX0]) * values);
    py = kv_NearestInt(r[kY1] - (r[kY1] - r[kY0]) * groups);
  } else {
    px = kv_NearestInt(r[kX0] + (r[kX1] - r[kX0]) * groups);
    py = kv_NearestInt(r[kY0] + (r[kY1] - r[kY0]) * values);
  }
  // The shift runs along the group direction, which is vertical when the plot is turned. Taking
  // off half the group width centres the group on its position before its offset is added.
  if (d.stat_plottype != 0) (d.stat_rotated != 0 ? py : px) += d.Drawn.GroupOffset - d.Drawn.GroupWidth / 2;
}

}  // namespace

void kv_DataToPlotPoint(const PlotDocument &doc, int axis, double x, double y, int32_t &px, int32_t &py) {
  if (axis < 1) axis = 1;
  if (doc.DocumentKind == kKindOneD) {
    OneDToPlot(doc, x, y, px, py);
    return;
  }
  // Kinds that hold Z values skip the polar and triangle transforms, whatever their scale type
  // says.
  if (!kv_HoldsZValues(doc.DocumentKind)) {
    int scale = kv_EffectiveScaleType(doc.ScaleType);
    if (scale == kPolarScale) return kv_PolarToPlot(doc, x, y, px, py);
    if (scale == kTriangleScale) return kv_TriangleToPlot(doc, x, y, px, py);
  }
  px = kv_DataToPlotX(doc, x);
  py = kv_DataToPlotY(doc, axis, y);
}

void kv_PlotPointToData(const PlotDocument &doc, int axis, double px, double py, double &x, double &y) {
  // Horizontal bars run X up the vertical side.
  double across = px, up = py;
  // Swapped before any transform runs, so the rest of the routine sees the X direction in across:
  // the point (30, 80) gives across 80 and up 30.
  if (kv_HorizontalBars(doc)) across = py, up = px;
  if (doc.DocumentKind == kKindXY) {
    int scale = kv_EffectiveScaleType(doc.ScaleType);
    if (scale == kPolarScale) return kv_PlotToPolar(doc, across, up, x, y);
    if (scale == kTriangleScale) return kv_PlotToTriangle(doc, across, up, x, y);
  } else {
    // Documents of other kinds are read on Y axis 1, whatever axis the caller names.
    axis = 1;
  }
  x = kv_PlotToDataX(doc, across);
  y = kv_PlotToDataY(doc, axis, up);
}

}  // namespace kv_axes
