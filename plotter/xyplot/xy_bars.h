// Bar charts: each plain curve of a bar-chart document drawn as a row of bars, side by side in groups or stacked,
// hollow, solid, hatched or shaded, upright or horizontal, with value and percentage labels.
#ifndef KORVEX_XYPLOT_XY_BARS_H
#define KORVEX_XYPLOT_XY_BARS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "xyplot/xy_curves.h"

// Sum of the Y values of all points of the shown curves that hold no error values, for percentage labels of all
// data sets; set by the curve loop before the first curve.
extern double g_BarPercentTotal;

// Draws the bars of curve (1..NumCurves) of the document into hdc, measuring text on referenceDc; error bars may
// leave the plot area through the device region and select the plot region again.
void kv_DrawCurveBars(int curve, HDC hdc, HDC referenceDc, PlotDocument &doc, const PlotClipRegions &regions);

// The total of g_BarPercentTotal for the document.
double kv_BarPercentTotal(const PlotDocument &doc);

#endif
