// The curves of an XY plot: points mapped through the axis transforms into batches, joined by solid or dashed
// lines, with their symbols.
#ifndef KORVEX_XYPLOT_XY_CURVES_H
#define KORVEX_XYPLOT_XY_CURVES_H

#include <winport.h>

#include "documents/plot_document.h"

constexpr int kPointBatch = 1024;

// The device point of a data point on the X axis and Y axis 1 of the document's plot rectangle; false when the
// scale cannot show the value (a logarithm of 0 or less).
bool kv_MapXYPoint(const PlotDocument &doc, double x, double y, POINT &point);

// Draws the shown curves of the document into target.
void kv_DrawXYCurves(HDC target, HDC reference, PlotDocument &doc);

#endif
