// The linear X and Y axes of an XY plot: major and minor ticks or grid lines, tick labels, and on the opposite
// edges the second X and Y scales or the ticks of a box. Neither draws the frame, axis lines or titles.
#ifndef KORVEX_PLOTAXES_LINEAR_AXES_H
#define KORVEX_PLOTAXES_LINEAR_AXES_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/axis_plan.h"

inline namespace kv_plotaxes {

// The axes of the context's document, drawn into its target with the axis pens and tick lengths of axes.
// X ticks: n from `start` (at x0) by `step` (negative for a reversed axis). yStart and yStep hold the first tick
// and step of Y axis 1 and of the following Y axis; with m they only tell whether the Y range crosses zero.
void kv_DrawLinearXAxis(DrawContext &context, const AxisOutput &axes, double start, double step, int n,
                        const double (&yStart)[2], const double (&yStep)[2], int m);
// Y ticks: m from start[0] (at y0) by step[0]; start[1] and step[1] belong to an independent second Y axis.
void kv_DrawLinearYAxis(DrawContext &context, const AxisOutput &axes, const double (&start)[2], const double (&step)[2],
                        int m, double xStart, double xStep, int n);

// The plans the two routines draw; labels are measured with `measure`.
AxisPlan kv_PlanLinearXAxis(DrawContext &context, const AxisOutput &axes, double start, double step, int n,
                            const double (&yStart)[2], const double (&yStep)[2], int m, LabelMeasure measure);
AxisPlan kv_PlanLinearYAxis(DrawContext &context, const AxisOutput &axes, const double (&start)[2],
                            const double (&step)[2], int m, double xStart, double xStep, int n, LabelMeasure measure);

}  // namespace kv_plotaxes

#endif
