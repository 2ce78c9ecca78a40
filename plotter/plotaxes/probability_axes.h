// Normal probability X and Y axes: ticks and labels at fixed probabilities placed by the scale's transform,
// labels in order of importance where they do not overlap, and the inverted scale on the opposite edge.
#ifndef KORVEX_PLOTAXES_PROBABILITY_AXES_H
#define KORVEX_PLOTAXES_PROBABILITY_AXES_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/axis_plan.h"

inline namespace kv_plotaxes {

// The axes of the context's document, drawn into its target with the axis pens and tick lengths of axes.
// The X axis takes no step: the X transform reverses the axis itself.
void kv_DrawProbabilityXAxis(DrawContext &context, const AxisOutput &axes);
// A negative step[0] (a reversed Y axis) takes every probability p as its complement.
void kv_DrawProbabilityYAxis(DrawContext &context, const AxisOutput &axes, const double (&step)[2]);

// The plans the two routines draw.
AxisPlan kv_PlanProbabilityXAxis(DrawContext &context, const AxisOutput &axes, LabelMeasure measure);
AxisPlan kv_PlanProbabilityYAxis(DrawContext &context, const AxisOutput &axes, double step, LabelMeasure measure);

}  // namespace kv_plotaxes

#endif
