// Logarithmic X and Y axes: ticks at the digits 1 to 9 of each decade with tenth subdivisions, grid lines, labels
// at powers of ten, fives or every digit by LogTicks, and the second scale on the opposite edge.
#ifndef KORVEX_PLOTAXES_LOG_AXES_H
#define KORVEX_PLOTAXES_LOG_AXES_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/axis_plan.h"

inline namespace kv_plotaxes {

// The axes of the context's document, drawn into its target with the axis pens and tick lengths of axes.
// a lies at x0 and b at x1; a negative step makes labels follow one another from right to left.
void kv_DrawLogXAxis(DrawContext &context, const AxisOutput &axes, double a, double b, double step);
// Entry 0 of a and b belongs to Y axis 1 (a at y0), entry 1 to an independent second Y axis.
void kv_DrawLogYAxis(DrawContext &context, const AxisOutput &axes, const double (&a)[2], const double (&b)[2],
                     const double (&step)[2]);

// The plans the two routines draw; `ok` false when an extent gives no digit 1..9.
AxisPlan kv_PlanLogXAxis(DrawContext &context, const AxisOutput &axes, double a, double b, double step,
                         LabelMeasure measure, bool &ok);
AxisPlan kv_PlanLogYAxis(DrawContext &context, const AxisOutput &axes, const double (&a)[2], const double (&b)[2],
                         const double (&step)[2], LabelMeasure measure, bool &ok);

}  // namespace kv_plotaxes

#endif
