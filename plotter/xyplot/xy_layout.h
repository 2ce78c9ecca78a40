// The plot rectangle of an XY document inside the output rectangle: tick-label margins, axis titles, titles,
// caption, custom axis labels, the legend, a fixed plot size, and the shapes fixed by some scale types.
#ifndef KORVEX_XYPLOT_XY_LAYOUT_H
#define KORVEX_XYPLOT_XY_LAYOUT_H

#include <functional>

#include <winport.h>

#include "documents/plot_document.h"
#include "plotaxes/layout_texts.h"
#include "xyplot/xy_drawing.h"

inline namespace kv_xyplot {

// How far the texts placed around the plot rectangle reach beyond it on each side.
struct OuterMargins {
  int left, top, right, bottom;
};

// The tick lengths of the drawing's device and the tick-label margins of its tick runs, measured in its reference.
void kv_MeasureXYMargins(XYDrawing &drawing);

// Widens the drawing's tick-label margins for the curve labels, judged against the record's PlotRect: beside the
// edge where a curve first leaves it after entering it, else beyond the curve's last point, on the side the X axis
// runs to or, with bothSides, on both sides and whether or not that point lies inside. afterCurve runs after each
// shown curve.
void kv_MeasureCurveLabels(XYDrawing &drawing, bool bothSides, const std::function<void()> &afterCurve);

// Lays out the drawing: sets the result's PlotRect (values truncated toward zero), the page scale, the display's
// axis hit rectangles, the drawing's margins, tick lengths and legend layout for the context's rectangle, with the
// context's fixed plot size, and returns the outer margins. In an overlay pass the base's plot rectangle and
// extents are taken.
OuterMargins kv_LayoutPlotRect(XYDrawing &drawing);

}  // namespace kv_xyplot

#endif
