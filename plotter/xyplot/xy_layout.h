// The plot rectangle of an XY document inside the output rectangle: tick-label margins, axis titles and titles.
#ifndef KORVEX_XYPLOT_XY_LAYOUT_H
#define KORVEX_XYPLOT_XY_LAYOUT_H

#include <winport.h>

#include "documents/plot_document.h"
#include "plotaxes/layout_texts.h"
#include "xyplot/xy_extents.h"

extern LayoutMargins g_LayoutMargins;

// Tick lengths of the output and the tick-label margins of the tick runs, measured in reference.
void kv_MeasureXYMargins(HDC reference, const PlotDocument &doc, const XYTicks &ticks);

// Sets doc.PlotRect from output, the fonts' metrics, g_LayoutMargins and the texts; values truncated toward zero.
void kv_LayoutPlotRect(HDC reference, PlotDocument &doc, const RECT &output);

#endif
