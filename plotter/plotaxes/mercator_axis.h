// The latitude axis of a Mercator plot: ticks at equal steps of latitude placed by the projection, grid lines,
// minor ticks, labels with hemisphere letters, and the second Y scale on the right.
#ifndef KORVEX_PLOTAXES_MERCATOR_AXIS_H
#define KORVEX_PLOTAXES_MERCATOR_AXIS_H

#include <winport.h>

#include "plotaxes/axis_plan.h"

// yStart and yStep: entry 0 Y axis 1, entry 1 the second Y axis; nY major ticks. The X run tells whether the X
// range crosses zero.
void kv_DrawMercatorYAxis(HDC dc, HDC refDc, const double (&yStart)[2], const double (&yStep)[2], int nY, double xStart,
                          double xStep, int nX);

// The plan the routine draws, for the active document.
AxisPlan kv_PlanMercatorYAxis(const double (&yStart)[2], const double (&yStep)[2], int nY, double xStart, double xStep,
                              int nX, LabelMeasure measure);

#endif
