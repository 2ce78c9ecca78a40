// Data values to plot coordinates and back for the sixteen scale types of XY documents, the gridded and
// three-dimensional kinds and the one-dimensional kind; the triangle-plot and Mercator transforms; the displayed
// extents.
#ifndef KORVEX_AXES_SCALE_TRANSFORMS_H
#define KORVEX_AXES_SCALE_TRANSFORMS_H

#include <cstdint>

#include "axes/rounding.h"
#include "documents/plot_document.h"

inline namespace kv_axes {

// Plot coordinates of X and Y values of the record: clamped to +/-1048576 and rounded (the exact ends of a
// probability axis, the zero of an N1.85 axis and Mercator coordinates are not clamped); -1 for a value the axis
// cannot show. The inverse routines give the data values of plot coordinates.
int32_t kv_DataToPlotX(const PlotDocument &doc, double x);
int32_t kv_DataToPlotY(const PlotDocument &doc, int axis, double y);
double kv_PlotToDataX(const PlotDocument &doc, double p);
double kv_PlotToDataY(const PlotDocument &doc, int axis, double p);

// The same of document n (NaN for a free slot).
double kv_PlotToDataX(int document, double p);
double kv_PlotToDataY(int document, int axis, double p);

// The transform of one axis of an XY document over its plot rectangle, computed once for many values: the same
// results as kv_DataToPlotX and kv_DataToPlotY.
struct AxisTransform {
  int kind;
  int flags;  // ProbabilityFlags
  bool reversed;
  double lo, hi;      // displayed extents in drawing order (swapped when reversed)
  double a, b, span;  // plot coordinates of lo and hi, b - a
  double tlo, thi;    // transformed lo and hi
};
AxisTransform kv_XAxisTransform(const PlotDocument &doc);
AxisTransform kv_YAxisTransform(const PlotDocument &doc, int axis);
// Where v lies along the axis, unrounded: 0 at its drawn start (lo), 1 at its end (hi); NaN for a value the axis
// cannot show.
double kv_AxisFraction(const AxisTransform &t, double v);
// The plot coordinate of v (clamped and rounded as kv_DataToPlotX); false, with p = -1, for a value the axis
// cannot show. Linear axes inline, the others through kv_CurvedAxisToPlot.
bool kv_CurvedAxisToPlot(const AxisTransform &t, double v, int32_t &p);
inline bool kv_AxisToPlot(const AxisTransform &t, double v, int32_t &p) {
  if (t.kind != 0) return kv_CurvedAxisToPlot(t, v, p);
  p = kv_ClampedPlotCoordinate(t.a + t.span * kv_SafeRatio(v - t.lo, t.thi - t.tlo));
  return v == v;
}

// Triangle-plot values (a, b) of the record to plot points and back; the last also of document n (NaN for a free
// slot).
void kv_TriangleToPlot(const PlotDocument &doc, double a, double b, int32_t &px, int32_t &py);
// The same of values in the unit given (0.01 percentages, 1 fractions), whatever unit the record's values are in.
void kv_TriangleUnitsToPlot(const PlotDocument &doc, double unit, double a, double b, int32_t &px, int32_t &py);
void kv_PlotToTriangle(const PlotDocument &doc, double px, double py, double &a, double &b);
void kv_PlotToTriangle(int document, double px, double py, double &a, double &b);

// ln(tan(latitude/2 + 45 degrees)), in double precision: latitudes a few units of their last place apart keep
// ordinates apart.
double kv_MercatorY(double latitude);

// The displayed extents of the X axis and of Y axis `axis` (1..8) of the record.
void kv_GetAxisExtents(const PlotDocument &doc, int axis, double &xmin, double &xmax, double &ymin, double &ymax);

}  // namespace kv_axes

#endif
