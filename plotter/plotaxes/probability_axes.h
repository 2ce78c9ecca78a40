// Normal probability X and Y axes: ticks and labels at fixed probabilities placed by the scale's transform,
// labels in order of importance where they do not overlap, and the inverted scale on the opposite edge.
#ifndef KORVEX_PLOTAXES_PROBABILITY_AXES_H
#define KORVEX_PLOTAXES_PROBABILITY_AXES_H

#include <winport.h>

#include "plotaxes/axis_plan.h"

// The X step is not used: the X transform reverses the axis itself.
void kv_DrawProbabilityXAxis(HDC dc, HDC refDc, double step);
// A negative step[0] (a reversed Y axis) takes every probability p as its complement.
void kv_DrawProbabilityYAxis(HDC dc, HDC refDc, const double (&step)[2]);

// The plans the two routines draw, for the active document.
AxisPlan kv_PlanProbabilityXAxis(LabelMeasure measure);
AxisPlan kv_PlanProbabilityYAxis(double step, LabelMeasure measure);

#endif
