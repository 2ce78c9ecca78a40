// The frame of a triangle plot: the three sides with ticks, grid lines parallel to the sides, tick labels turned
// along the sides, and the outline.
#ifndef KORVEX_PLOTAXES_TRIANGLE_FRAME_H
#define KORVEX_PLOTAXES_TRIANGLE_FRAME_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"

inline namespace kv_plotaxes {

// Draws the frame of the context's document into its target with the axis pens and tick lengths of axes.
// n: the tick intervals of each side; below 1 it becomes 5, written back.
void kv_DrawTriangleFrame(DrawContext &context, const AxisOutput &axes, int &n);

}  // namespace kv_plotaxes

#endif
