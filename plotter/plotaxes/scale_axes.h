// The axes of an XY document by its scale type: the one place that knows which axis routine draws which axis.
#ifndef KORVEX_PLOTAXES_SCALE_AXES_H
#define KORVEX_PLOTAXES_SCALE_AXES_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"

inline namespace kv_plotaxes {

// Draws the axes of the context's document into its target with the axis pens and tick lengths of axes, unclipped,
// from its tick runs: X ticks xFirst (at the AxisXMin end) to xLast by xStep, xCount of them; Y ticks of the Y axis
// drawn (entry 0) and of the following Y axis (entry 1). A grain-size plot writes its ordered X run back into xFirst
// and xLast.
void kv_DrawScaleAxes(DrawContext &context, const AxisOutput &axes, double &xFirst, double &xLast, double xStep,
                      int xCount, const double (&yFirst)[2], const double (&yLast)[2], const double (&yStep)[2],
                      int yCount);

// The axis lines through X = 0 and Y = 0 of a linear plot with AxesAtZero, with arrowheads when asked.
void kv_DrawAxesAtZero(DrawContext &context, const AxisOutput &axes, double xFrom, double xStep, int xCount,
                       double yFrom, double yStep, int yCount);

}  // namespace kv_plotaxes

#endif
