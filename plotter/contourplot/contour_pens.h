// The frame, pens and turned tick-label fonts of a contour drawing.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_PENS_H
#define KORVEX_CONTOURPLOT_CONTOUR_PENS_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

// Device pixels of a width in thousandths of an inch at the drawing's line scale.
int kv_ContourPixels(const ContourContext &c, double mils);
// A pen's device width for a width in thousandths of an inch at the line scale (DrawDevice::PenWidth); 0, no line,
// for a negative width.
int kv_ContourPenWidth(const ContourContext &c, double mils);

// Line scale, the pixel widths of axis and grid lines, the axis pen, the level pens, the data-point size,
// PlotArea and the device positions of the extents; draws the frame on pass 0 when the axes are on; selects the
// Numbers font and makes the tick-label fonts.
void kv_MakeContourPens(ContourContext &c);

// Deletes what kv_MakeContourPens made.
void kv_ReleaseContourPens(ContourContext &c);

}  // namespace kv_contourplot

#endif
