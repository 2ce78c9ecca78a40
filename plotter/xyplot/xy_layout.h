// The plot rectangle of an XY document inside the output rectangle: tick-label margins, axis titles, titles,
// caption, custom axis labels, the legend, a fixed plot size, and the shapes fixed by some scale types.
#ifndef KORVEX_XYPLOT_XY_LAYOUT_H
#define KORVEX_XYPLOT_XY_LAYOUT_H

#include <winport.h>

#include "documents/plot_document.h"
#include "plotaxes/layout_texts.h"
#include "xyplot/xy_extents.h"

extern LayoutMargins g_LayoutMargins;

// How far the texts placed around the plot rectangle reach beyond it on each side.
struct OuterMargins {
  int left, top, right, bottom;
};

// Tick lengths of the output and the tick-label margins of the tick runs, measured in reference.
void kv_MeasureXYMargins(HDC reference, const PlotDocument &doc, const XYTicks &ticks);

// Lays out the active document: sets doc.PlotRect (values truncated toward zero), DrawScale, the display's axis hit
// rectangles and the legend layout (g_LegendLayout) for the output rectangle, and returns the outer margins.
OuterMargins kv_LayoutPlotRect(HDC target, HDC reference, PlotDocument &doc, const RECT &output, const XYTicks &ticks,
                               int pass);

#endif
