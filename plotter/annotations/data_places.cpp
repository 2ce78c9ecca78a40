/*
 * Turns data values into device points for things placed at data coordinates. Ranges are tested
 * before the axis conversions, so a value off its axis yields -1, not a point beyond the plot.
 * With a view set, the point goes straight to the projection untested, and callers that must stay
 * inside the axes ask kv_InAxisExtents first.
 */
#include "annotations/data_places.h"

#include <algorithm>
#include <cmath>

#include "axes/polar_transforms.h"
#include "axes/scale_transforms.h"
#include "drawing/line_state.h"
#include "support/device_coordinates.h"
#include "documents/scale_type_names.h"

inline namespace kv_annotations {

// Both ends count as inside, and a reversed axis works too: 5 lies between 10 and 0.
bool kv_InExtent(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

bool kv_InAxisExtents(const PlotDocument &doc, const View3DProjection *view, double x, double y) {
  if (view != nullptr)
    return kv_InExtent(x, doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh) &&
           kv_InExtent(y, doc.Settled.ExtentYLow[1], doc.Settled.ExtentYHigh[1]);
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  kv_GetAxisExtents(doc, 1, xmin, xmax, ymin, ymax);
  return kv_InExtent(x, xmin, xmax) && kv_InExtent(y, ymin, ymax);
}

POINT kv_DataToDevice(const PlotDocument &doc, const View3DProjection *view, double x, double y, double z) {
  if (view != nullptr) return kv_ProjectToDevice(*view, x, y, z);
  POINT p{-1, -1};
  if (kv_ValuesPerPoint(doc) >= 3 && doc.Settled.View3D != 0) {
    winport_log("A note in data space is not placed on a 3D view drawn without its projection");
    return p;
  }
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  kv_GetAxisExtents(doc, 1, xmin, xmax, ymin, ymax);
  int32_t px = -1, py = -1;
  if (doc.ScaleType == kPolarScale) {
    if (!kv_InExtent(x, xmin, xmax)) return p;
    if (!kv_InExtent(y, ymin, ymax)) return POINT{p.x, -1};
    kv_PolarToPlot(doc, x, y, px, py);
    return POINT{px, py};
  }
  if (doc.ScaleType == kTriangleScale) {
    // Values of 60 and 50 are each in range but add up to 110, so they fall outside the triangle.
    if (x < 0 || x > 100 || y < 0 || y > 100 || x + y > 100) return p;
    kv_TriangleToPlot(doc, x, y, px, py);
    return POINT{px, py};
  }
  // Each coordinate fails on its own: with swapped axes and only x out of range, the result is
  // {ay, -1}.
  const int32_t ax = kv_InExtent(x, xmin, xmax) ? kv_DataToPlotX(doc, x) : -1;
  const int32_t ay = kv_InExtent(y, ymin, ymax) ? kv_DataToPlotY(doc, 1, y) : -1;
  return doc.Drawn.AxesSwapped != 0 ? POINT{ay, ax} : POINT{ax, ay};
}

int kv_MilsToDevice(const DrawContext &context, double mils) {
  return context.device.Length(mils, context.layout.scale);
}

}  // namespace kv_annotations
