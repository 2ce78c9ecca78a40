// The drawn extents and tick runs of an XY plot's X axis and of the two Y axes of its layout, by scale type.
#ifndef KORVEX_XYPLOT_XY_EXTENTS_H
#define KORVEX_XYPLOT_XY_EXTENTS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_result.h"

inline namespace kv_xyplot {

// The tick marks of an axis: from the first to the last, count of them by the axis step on a linear axis. They run
// from end to end of the extent, but over linear extents kept as they stand, where they are the multiples of the
// step inside them.
struct TickRun {
  double from, to;
  int count;
  bool inset;  // inside kept extents
};

struct XYTicks {
  double xMin, xMax, xStep;  // xStep signed like xMax - xMin
  int xTicks;
  double yMin, yMax, yStep;  // the first Y axis of the layout
  int yTicks;
  double y2Min, y2Max, y2Step;  // the last Y axis of the layout (the first again when there is one)
  int firstAxis, lastAxis;
  TickRun xRun, yRun, y2Run;  // y2Run counts yRun's ticks
};

// Whether the X (Y) axis of the scale type is logarithmic, or a probability axis.
bool kv_LogXScale(int scale);
bool kv_LogYScale(int scale);
bool kv_ProbabilityXScale(int scale);
bool kv_ProbabilityYScale(int scale);

// A logarithmic end rounded to 1, 2 or 5 times a power of ten (whole decades with decadesOnly): down to the
// largest not above v x 1.001, or up to the smallest not below v / 1.001.
double kv_RoundLogEnd(double v, bool up, bool decadesOnly);

// Snaps lo and hi outward to whole multiples of step (in the direction of the extent).
void kv_SnapOutward(double &lo, double &hi, double step);

// Fixes the drawn extents and tick runs of the X axis and of the layout's Y axes from the document's extents, and
// stores the extents, tick intervals and counts in the result; the user's own intervals (TickMethod 2) or counts (1)
// stay in the record whatever this drawing falls back to. The automatic Y steps follow the shape of the output
// rectangle, or of a fixed-size plot its own inches on every output. With the record's KeepTickStep set the linear
// X and first Y axes keep the extents as they stand, step by the given intervals or else by a round step chosen for
// them, and tick at the multiples of the step inside them; the result clears it. 0 when a logarithmic axis has no
// extent above 0.
int kv_FixXYExtents(const PlotDocument &doc, DrawResult &result, const RECT &output, XYTicks &ticks);

}  // namespace kv_xyplot

#endif
