// The 3D scatter plot of data-set documents (XYZ and XYZV sets): every node a plot symbol in its colour, drawn
// from the farthest to the nearest, with line segments and droplines, in the projected box of the 3D page.
#ifndef KORVEX_SCATTER4D_SCATTER_PLOT_H
#define KORVEX_SCATTER4D_SCATTER_PLOT_H

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_scatter4d {

bool kv_Draw3DScatterPlot(DrawContext &context);

}  // namespace kv_scatter4d

#endif
