// The plot rectangle of an XY document inside the output rectangle: tick-label margins, axis titles, titles,
// caption, custom axis labels, the legend, a fixed plot size, and the shapes fixed by some scale types.
#ifndef KORVEX_XYPLOT_XY_LAYOUT_H
#define KORVEX_XYPLOT_XY_LAYOUT_H

#include <winport.h>

#include "documents/plot_document.h"
#include "plotaxes/layout_texts.h"
#include "rendering/draw_request.h"
#include "xyplot/xy_extents.h"

extern LayoutMargins g_LayoutMargins;

// How far the texts placed around the plot rectangle reach beyond it on each side.
struct OuterMargins {
  int left, top, right, bottom;
};

// Tick lengths of the output and the tick-label margins of the tick runs, measured in reference.
void kv_MeasureXYMargins(HDC reference, const PlotDocument &doc, const XYTicks &ticks);

// Lays out the drawing's working record doc: sets doc.PlotRect (values truncated toward zero), DrawScale, the
// display's axis hit rectangles and the legend layout (g_LegendLayout) for the request's rectangle, with the fixed
// plot size of sizes, and returns the outer margins. In an overlay pass the base's plot rectangle is taken.
OuterMargins kv_LayoutPlotRect(const DrawRequest &request, const DrawLayout &sizes, PlotDocument &doc,
                               const XYTicks &ticks);

#endif
