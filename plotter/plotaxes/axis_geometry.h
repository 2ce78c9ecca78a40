// The shared geometry of the linear axis routines: where an axis lies (normally or turned for horizontal bars),
// its tick ends, whether an axis runs through zero, the label thinning and the shift of labels for short ticks.
#ifndef KORVEX_PLOTAXES_AXIS_GEOMETRY_H
#define KORVEX_PLOTAXES_AXIS_GEOMETRY_H

#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/axis_plan.h"

inline namespace kv_plotaxes {

// One axis: tick positions run along it from a0 to a1; its own edge lies across at `base`, the opposite edge at
// `opp`; `out` is the sign of the direction away from the plot across the base edge; with `swapped` the along
// coordinate is the vertical one.
struct AxisFrame {
  int a0, a1;
  int base, opp;
  int out;
  bool swapped;

  int dir() const { return a1 >= a0 ? 1 : -1; }
  bool beyondEnd(int p) const { return (p - a1) * dir() > 0; }
  bool beforeEnd(int p) const { return (p - a1) * dir() < 0; }
  bool inside(int p) const { return (p - a0) * dir() > 0 && beforeEnd(p); }
};

// Bounds of the loops over ticks that a run of their own or calendar steps make.
constexpr int kMaxOwnTicks = 1000;
constexpr int kMaxMinorTicks = 1000;

// A place of a tick run: the value its label shows, its position along the axis, its number in the run, and whether
// it may carry a label.
struct TickPlace {
  double value;
  int pos;
  int index;
  bool labelled = true;
};

// Whether the label of a calendar run's end reads as the end's value: a calendar date shows no time of day, so an end
// on a day's start only; a date with its time always.
bool kv_DateEndReadsAsValue(int format, double value);

// A second scale's own ticks over lo2..hi2 by step2, rounded inward in the direction `sign`: the first tick
// and the count (0 when the step is unusable).
struct OwnTicks {
  double first;
  int count;
};
OwnTicks kv_OwnTickRun(double lo2, double hi2, double step2, int sign);

// The frame of the X axis (bottom edge, or left edge with horizontal bars) and of the Y axis.
AxisFrame kv_XAxisFrame(const PlotDocument &doc);
AxisFrame kv_YAxisFrame(const PlotDocument &doc);

// Whether a tick run from `start` by `step` over `count` ticks properly contains zero, and where zero lies across
// [base, opp] (truncated).
bool kv_RunCrossesZero(double start, double step, int count);
int kv_ZeroPosition(int base, int opp, double start, double step, int count);

// The run from end to end of the extent lo..hi that a run inset in it stands for (the same direction, two ticks),
// or the run itself when it is not inset: what the axes through zero are found by.
struct TickSpan {
  double start, step;
  int count;
};
TickSpan kv_RunSpan(bool inset, double start, double step, int count, double lo, double hi);

// The ticks of the logarithmic and probability axes: major (length L) or minor (l) on the axis's own edge or the
// opposite one, running across the plot when grid lines run in the axis's direction.
struct TickStyle {
  AxisFrame f;
  bool yAxis;
  bool grid;
  bool inside, outside;
  int w, L, l;
};
void kv_AddStyledTick(AxisPlan &plan, const TickStyle &style, bool opposite, bool major, int p, AxisPen pen, int mask);

// Adds a line across the axis at along position p, from cross coordinate c0 to c1.
void kv_AddCrossLine(AxisPlan &plan, const AxisFrame &f, int p, int c0, int c1, AxisPen pen, int mask,
                     bool plain = false);

// Which of count ticks get a label: every (k + 1)th from the first, and the last, so that the labels reach the
// end of the axis. The last tick takes the place of the one labelled before it when the two stand closer than the
// room a label needs.
struct LabelThinning {
  int k = 0, count = 0;
  bool lastReplaces = false;
};

// k is the smallest from 0 up with (count - 1) * q / (k + 1) < extent (integer division); count - 1 when no k fits
// (an area without room).
LabelThinning kv_LabelThinning(int count, int q, int extent);

// Whether tick i (from 1) gets a label under the thinning.
bool kv_ThinnedIn(int i, const LabelThinning &thin);

// (80 - TickLength) thousandths of an inch in plot units of the drawing's device, rounded; 0 from 80 up.
int kv_ShortTickShift(DrawContext &context);

// Ticks inside and outside the plot by TickOptions.
bool kv_TicksInside(const PlotDocument &doc);
bool kv_TicksOutside(const PlotDocument &doc);

// The value of tick i of a run, exactly 0 when closer to zero than 1e-5 of the step.
double kv_TickValue(double start, int i, int sign, double d);

// Mercator longitude labels are brought into -180..180.
double kv_WrapLongitude(const PlotDocument &doc, double v, int format);

// A label offset of `factor` line heights for labels turned 45 degrees, truncated.
int kv_TurnedOffset(int h, float factor);

// What the linear X and Y axis routines know of their axis: the drawing and its axis pens and tick lengths, the
// document drawn, the frame, the plan being filled, the tick run's
// direction (sign) and step (d), the tick lengths (L, l), half the axis line's width (w), the label font's line
// height and character width (h, cw), the grid type, the tick sides, the axes through zero and where (z), the label
// direction and the calendar step in days of a date axis.
struct LinearAxis {
  LinearAxis(DrawContext &drawing, const AxisOutput &output, const AxisFrame &frame, double step, int labelDir,
             LabelMeasure measureLabel);

  DrawContext &context;
  const AxisOutput &axes;
  const PlotDocument &doc;
  AxisFrame f;
  LabelMeasure measure;
  AxisPlan plan;
  int sign;
  double d;
  int L, l, w, h, cw;
  int gridType;
  bool inTicks, outTicks;
  bool xAtZero, yAtZero;
  int z;
  int dir;
  bool dateAxis;
  int days;
};

}  // namespace kv_plotaxes

#endif
