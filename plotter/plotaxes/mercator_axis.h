// The latitude axis of a Mercator plot: ticks at equal steps of latitude placed by the projection, grid lines,
// minor ticks, labels with hemisphere letters, and the second Y scale on the right.
#ifndef KORVEX_PLOTAXES_MERCATOR_AXIS_H
#define KORVEX_PLOTAXES_MERCATOR_AXIS_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/axis_plan.h"

inline namespace kv_plotaxes {

// The axis of the context's document, drawn into its target with the axis pens and tick lengths of axes.
// yStart and yStep: entry 0 Y axis 1, entry 1 the second Y axis; nY major ticks. The X run tells whether the X
// range crosses zero.
void kv_DrawMercatorYAxis(DrawContext &context, const AxisOutput &axes, const double (&yStart)[2],
                          const double (&yStep)[2], int nY, double xStart, double xStep, int nX);

// The plan the routine draws.
AxisPlan kv_PlanMercatorYAxis(DrawContext &context, const AxisOutput &axes, const double (&yStart)[2],
                              const double (&yStep)[2], int nY, double xStart, double xStep, int nX,
                              LabelMeasure measure);

}  // namespace kv_plotaxes

#endif
