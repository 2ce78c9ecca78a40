// The plot rectangle of an XY document inside the output rectangle: tick-label margins, axis titles, titles,
// caption, custom axis labels, the legend, a fixed plot size, and the shapes fixed by some scale types.
#ifndef KORVEX_XYPLOT_XY_LAYOUT_H
#define KORVEX_XYPLOT_XY_LAYOUT_H

#include <winport.h>

#include "documents/plot_document.h"
#include "plotaxes/layout_texts.h"
#include "xyplot/xy_drawing.h"

// How far the texts placed around the plot rectangle reach beyond it on each side.
struct OuterMargins {
  int left, top, right, bottom;
};

// The tick lengths of the drawing's device and the tick-label margins of its tick runs, measured in its reference.
void kv_MeasureXYMargins(XYDrawing &drawing);

// Lays out the drawing's working record: sets doc.PlotRect (values truncated toward zero), DrawScale, the
// display's axis hit rectangles, the drawing's margins, tick lengths and legend layout for the context's
// rectangle, with the context's fixed plot size, and returns the outer margins. In an overlay pass the base's plot
// rectangle is taken.
OuterMargins kv_LayoutPlotRect(XYDrawing &drawing);

// The tick-label margins of the one-dimensional page until it hands down its context.
extern LayoutMargins g_LayoutMargins;

#endif
