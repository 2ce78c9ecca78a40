// The curves of an XY plot: points mapped on the document's scale type into batches, joined by solid or dashed
// lines, with their error bars and symbols.
#ifndef KORVEX_XYPLOT_XY_CURVES_H
#define KORVEX_XYPLOT_XY_CURVES_H

#include <winport.h>

#include "documents/plot_document.h"

constexpr int kPointBatch = 1024;

// The clip regions the curve stages switch between; null when g_ClipOn makes the primitives clip by themselves.
struct PlotClipRegions {
  HRGN plot = nullptr;    // the plot area (g_ClipRect)
  HRGN device = nullptr;  // the whole output, for symbols allowed beyond the plot area
};

// The device point of a data point on the X axis and Y axis 1 of the document's plot rectangle; false when the
// scale cannot show the value (a logarithm of 0 or less). For the active document.
bool kv_MapXYPoint(const PlotDocument &doc, double x, double y, POINT &point);

// The pen style of curve lines on the current output: inside-frame on displays and printers, solid on metafiles
// and plotters.
int kv_CurvePenStyle();

// Draws the shown curves of the active document into target, with the plot region selected.
void kv_DrawXYCurves(HDC target, HDC reference, PlotDocument &doc, const PlotClipRegions &regions);

#endif
