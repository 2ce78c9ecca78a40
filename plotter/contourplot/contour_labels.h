// Labels of the major contour lines: up to three places a level found while the lines are traced, spread apart,
// the label boxes cut out of the lines of the last pass, and the level values written turned along the lines.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_LABELS_H
#define KORVEX_CONTOURPLOT_CONTOUR_LABELS_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

// The label passes and the spacing thresholds, before the lines are traced.
void kv_SetUpContourLabels(ContourContext &c);

// A candidate place (device centre x, y; direction dx, dy of the line piece) for the label of level k.
void kv_OfferContourLabel(ContourContext &c, int k, int x, int y, double dx, double dy);

// The label phase of one pass: cuts the boxes of the places found (a pass before the last) or writes the labels
// (the last pass).
void kv_DrawContourLabels(ContourContext &c);

}  // namespace kv_contourplot

#endif
