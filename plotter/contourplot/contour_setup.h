// The set-up of a contour drawing: levels, label store, palette and colours, pen table, axis directions, displayed
// extents and tick steps.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_SETUP_H
#define KORVEX_CONTOURPLOT_CONTOUR_SETUP_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

// False, with a log line (the grid renderer's texts), when the drawing cannot go on; what was made so far is in
// the context for the release.
bool kv_SetUpContourDrawing(ContourContext &c);

// The tick step of one axis and its ordered, snapped range (X when x, else Y).
void kv_ContourTickRange(ContourContext &c, bool x);

}  // namespace kv_contourplot

#endif
