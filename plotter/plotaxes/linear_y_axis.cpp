/*
 * Plans a linear Y axis as a list of cross lines and labels, then hands that plan to the drawing
 * code. Planning first fills one YAxis object with the tick count, zero crossings, label thinning
 * and label limits, because the helpers read these from it and append to its plan. Run then turns
 * the tick values into positions, and the main loop adds a tick or grid line, labels and minor
 * ticks at each place. The right-hand side comes last: either a scale with its own tick values or
 * a repeat of the left ticks.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "axes/rounding.h"
#include "axes/scale_transforms.h"
#include "axes/tick_spacing.h"
#include "plotaxes/axis_geometry.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/date_ticks.h"
#include "plotaxes/label_room.h"
#include "plotaxes/linear_axes.h"
#include "plotaxes/tick_labels.h"
#include "support/device_coordinates.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_plotaxes {

namespace {

// These slots select the number format in Format and mark the finished label; the logarithmic Y
// axis uses the same 2 and 4 for its two sides.
constexpr int kSlotY = 2;
constexpr int kSlotY2 = 4;

struct YAxis : LinearAxis {
  // The count the step gives, used for even spacing and thinning. A calendar run can hold a
  // different number of places, so its last index is taken from the run itself.
  int m;
  LabelThinning thin;
  bool inset = false;  // the run lies inside kept extents: ticks placed by their values, none on the plot's edges
  // Label limits along the axis, left and right.
  int leftTop, leftBottom, rightTop, rightBottom;

  // The zero limits only stand in until SetLimits runs: with top and bottom both 0, WithinLimits
  // rejects every label.
  YAxis(DrawContext &context, const AxisOutput &axes, double step, int count, LabelMeasure measureLabel)
      : LinearAxis(context, axes, kv_YAxisFrame(context.doc), step, context.doc.LabelDir[2], std::move(measureLabel)),
        m(count),
        thin(),
        leftTop(0),
        leftBottom(0),
        rightTop(0),
        rightBottom(0) {}

  // Types 1 and 4 carry grid lines at major and minor places, type 5 at major places only.
  bool GridLines(bool minor) const { return gridType == 1 || gridType == 4 || (!minor && gridType == 5); }
  // Gives the ends of a line across the axis: over the whole plot for a grid line, on both sides
  // of the zero position z when the axis stands there without a grid, otherwise from the base edge
  // outwards, inwards or both.
  void Ends(int len, bool minor, int &c0, int &c1) const {
    if (GridLines(minor)) {
      c0 = f.base, c1 = f.opp - f.out;
    } else if (yAtZero && gridType == 0) {
      c0 = z - w - len, c1 = z + w + len + 1;
    } else {
      c0 = outTicks ? f.base + f.out * (w + len) : f.base;
      c1 = inTicks ? f.base - f.out * (w + len + 1) : f.base;
    }
  }
  // The signs are the reverse of those in Ends, since f.out points away from the plot at the base
  // edge and into it at the opposite one.
  void RightEnds(int len, int &c0, int &c1) const {
    c0 = outTicks ? f.opp - f.out * (w + len) : f.opp;
    c1 = inTicks ? f.opp + f.out * (w + len + 1) : f.opp;
  }
  // YAxisType 1 is left out because the right edge then belongs to the second scale, which adds
  // its own major and minor ticks.
  bool BoxEdgeOnRight() const { return (gridType == 2 || gridType == 3) && doc.YAxisType != 1; }
  // Each place is rounded from the exact fraction, so rounding errors don't add up along the axis.
  // With a0 = 400, a1 = 100 and m = 4, tick 2 is at 400 - 300 / 3 = 300. A single tick returns
  // early, as m - 1 would divide by zero.
  int EvenPosition(int i) const {
    if (m <= 1) return f.a0;
    return kv_NearestInt(f.a0 + (i - 1) * static_cast<double>(f.a1 - f.a0) / (m - 1));
  }
  void Format(char (&text)[33], double v, double step, int slot) const {
    // The formatter is offered 32 characters, and the clamp keeps the terminator inside the array
    // even if the returned length is negative or too large.
    int length = kv_FormatTickLabel(axes, doc, text, sizeof text - 1, v, step, slot, slot, kLatitudeLetters);
    text[std::clamp(length, 0, 32)] = '\0';
  }
};

// `room` is what a label takes along the axis.
std::vector<TickPlace> Run(const YAxis &a, double start, int room) {
  std::vector<TickPlace> run;
  if (!a.dateAxis) {
    for (int i = 1; i <= a.m; ++i) {
      const double v = kv_TickValue(start, i, a.sign, a.d);
      run.push_back({v, a.inset ? kv_DataToPlotY(a.doc, 1, v) : a.EvenPosition(i), i});
    }
    return run;
  }
  // The ends are labelled where their labels read as their values and stand clear of the next calendar tick's.
  const double low = a.doc.Settled.ExtentYLow[1], high = a.doc.Settled.ExtentYHigh[1];
  run.push_back({low, a.f.a0, 1, kv_DateEndReadsAsValue(6, low)});
  int32_t current = kv_NearestInt(start);
  // Every calendar tick within the extents, however many the step's count made room for.
  for (int i = 2; i < kMaxOwnTicks; ++i) {
    // Index 1 is the low extent, so calendar ticks count from 2. A next tick that doesn't advance
    // ends the loop as well as one past the high extent.
    int32_t next = kv_NextDateTickExact(a.days, current);
    if (next > high || next <= current) break;
    current = next;
    run.push_back({static_cast<double>(next), kv_DataToPlotY(a.doc, 1, next), i});
  }
  // A calendar label wins over the label of an end: with room 40, a first calendar tick 30 units
  // from a0 silences the low end. A calendar tick exactly on the high extent likewise keeps its
  // label, and the end's is dropped.
  if (run.size() > 1 && std::abs(run[1].pos - a.f.a0) < room) run[0].labelled = false;
  if (a.m > 1)
    run.push_back({high, a.f.a1, static_cast<int>(run.size()) + 1,
                   kv_DateEndReadsAsValue(6, high) && (run.size() < 2 || std::abs(a.f.a1 - run.back().pos) >= room)});
  return run;
}

void AddMinorAt(YAxis &a, int p, AxisPen pen, int mask) {
  if (!a.f.inside(p)) return;
  int c0, c1;
  a.Ends(a.l, true, c0, c1);
  kv_AddCrossLine(a.plan, a.f, p, c0, c1, pen, mask);
  if (a.BoxEdgeOnRight()) {
    a.RightEnds(a.l, c0, c1);
    kv_AddCrossLine(a.plan, a.f, p, c0, c1, pen, mask);
  }
}

void AddMinorTicks(YAxis &a, const TickPlace &place, double runStart) {
  int divisions = a.doc.MinorGridLines[2];
  if (divisions <= 1) return;
  bool grid = a.gridType == 1 || a.gridType == 4;
  AxisPen pen = grid ? AxisPen::kMinorGrid : AxisPen::kMinorTick;
  if (kv_IsNullPen(grid ? a.axes.minorGrid : a.axes.minorTick)) return;
  int mask = grid ? a.doc.MinorGridLineType : 1;
  if (a.inset) {
    // With value 10, a step of 5 and 5 divisions this gives 11, 12, 13 and 14; AddMinorAt discards
    // those outside the frame.
    for (int j = 1; j < divisions; ++j)
      AddMinorAt(a, kv_DataToPlotY(a.doc, 1, place.value + j * a.sign * a.d / divisions), pen, mask);
    return;
  }
  if (!a.dateAxis) {
    double spacing = a.m > 1 ? static_cast<double>(a.f.a1 - a.f.a0) / (a.m - 1) : 0.0;
    for (int j = 1; j < divisions; ++j) AddMinorAt(a, place.pos + kv_NearestInt(j * spacing / divisions), pen, mask);
    return;
  }
  // The first place holds the low extent, which need not be a calendar tick, so the search starts
  // from the same rounded run start that Run steps from.
  int32_t current = place.index == 1 ? kv_NearestInt(runStart) : static_cast<int32_t>(place.value);
  int32_t next = kv_NextDateTickExact(a.days, current);
  // Whole days: 30 days in 4 divisions give 7. More divisions than days give 0, and no minor ticks
  // are added.
  int mu = a.days / divisions;
  if (mu <= 0) return;
  double previous = current;
  for (int count = 0; count < kMaxMinorTicks; ++count) {
    double minor = kv_NextMinorDateTick(mu, previous, true);
    // Stops before the next major tick, and also if the minor date fails to advance.
    if (minor <= previous || minor >= next) break;
    AddMinorAt(a, kv_DataToPlotY(a.doc, 1, minor), pen, mask);
    previous = minor;
  }
}

// Vertical anchor y (before the direction's offset) within the limits.
bool WithinLimits(int y, int margin, int top, int bottom) { return y - margin > top && y + margin < bottom; }

void AddLeftLabel(YAxis &a, const char *text, int p, int from, SIZE size) {
  // `from` already includes an outward tick, but z is the bare zero position, so there the tick
  // length is added to the gap.
  int g = a.cw + (a.yAtZero && a.gridType == 0 ? a.L : 0);
  int point = a.yAtZero && a.gridType == 0 ? a.z : from;
  int xl = a.f.swapped ? point - g : point + g;
  int y = a.f.swapped ? p - a.h / 2 : p;
  int dx = 0, dy = 0, hAlign = 2, vAlign = 0;
  if (a.dir == 1) {
    dx = -a.cw;
  } else if (a.dir == 2) {
    dy = a.h / 2, hAlign = 6, vAlign = 8;
  } else {
    hAlign = a.f.swapped ? 2 : 6;
  }
  // A two-line label is moved to fit its extra line: half a line height along the axis for
  // direction 0, a full one across it for direction 2, and both ways for direction 1.
  if (kv_IsTwoLineLabel(text)) {
    if (a.dir == 0) y -= a.h / 2;
    if (a.dir == 2) xl -= a.h;
    if (a.dir == 1) xl += kv_TurnedOffset(a.h, -0.71f), y += kv_TurnedOffset(a.h, -0.71f);
  }
  // The test uses the anchor before dx and dy are applied. A label that fails is left out, while
  // its tick stays in the plan.
  if (!WithinLimits(y, a.cw, a.leftTop, a.leftBottom)) return;
  int labelDir = a.dir == 1 || a.dir == 2 ? a.dir : 0;
  if (a.f.swapped)
    a.plan.labels.push_back(kv_MakeTickLabel(text, xl + dx, y + dy, hAlign, vAlign, labelDir, kSlotY, size));
  else
    a.plan.labels.push_back(kv_MakeTickLabel(text, y + dx, xl + dy, hAlign, vAlign, labelDir, kSlotY, size));
}

// The caller passes y already moved by half a line height for a swapped frame; AddLeftLabel does
// that itself.
void AddRightLabel(YAxis &a, const char *text, int p, int y, SIZE size) {
  int xr = a.f.opp - a.f.out * a.cw - (a.outTicks ? a.f.out * a.L : 0);
  if (a.yAtZero && a.gridType == 0) xr -= a.f.out * a.L;
  int dx = a.dir == 1 ? -a.cw : 0;
  int dy2 = a.dir == 1 ? a.h / 4 : a.dir == 2 ? a.h / 2 : 0;
  int hAlign = a.dir == 2 ? 6 : 0, vAlign = 0;
  if (a.dir != 1 && a.dir != 2 && !a.f.swapped) hAlign = 6, vAlign = 8;
  if (!WithinLimits(y, a.h, a.rightTop, a.rightBottom)) return;
  (void)p;
  int labelDir = a.dir == 1 || a.dir == 2 ? a.dir : 0;
  if (a.f.swapped)
    a.plan.labels.push_back(kv_MakeTickLabel(text, xr + dx, y + dy2, hAlign, vAlign, labelDir, kSlotY2, size));
  else
    a.plan.labels.push_back(kv_MakeTickLabel(text, y + dx, xr + dy2, hAlign, vAlign, labelDir, kSlotY2, size));
}

void AddOwnRightScale(YAxis &a, double start) {
  double C = a.doc.YPoly1, D = a.doc.YPoly2;
  // Positions come from the inverse (u - C) / D, which doesn't exist for a zero factor.
  if (D == 0.0) return;
  const TickSpan span =
      kv_RunSpan(a.inset, start, a.sign * a.d, a.m, a.doc.Settled.ExtentYLow[1], a.doc.Settled.ExtentYHigh[1]);
  double lo2 = C + D * span.start, hi2 = C + D * (span.start + (span.count - 1) * span.step);
  // Separate copies go to the spacing choice, so lo2 and hi2 remain the exact ends for the tick
  // run and the minor ticks below.
  double lo = lo2, hi = hi2;
  int32_t count = a.m;
  double step2 = kv_ChooseTickSpacing(a.doc.TickMethod, lo, hi, count, a.doc.NumberFormatY2);
  OwnTicks own = kv_OwnTickRun(lo2, hi2, step2, a.sign);
  double t0 = own.first;
  int k2 = own.count;
  std::vector<int> positions;
  std::vector<double> values;
  for (int i = 1; i <= k2; ++i) {
    double u = t0 + (i - 1) * step2;
    // Removes rounding residue so that zero is labelled as 0: -0.3 + 3 * 0.1 gives about 5.6e-17,
    // far below the threshold of 1e-6 for a step of 0.1.
    if (std::fabs(u) < std::fabs(step2) * 1e-5) u = 0.0;
    values.push_back(u);
    // The second value is mapped back to the primary scale: with C = 32 and D = 1.8, a tick at 50
    // stands where the primary axis reads 10.
    positions.push_back(kv_DataToPlotY(a.doc, 1, (u - C) / D));
  }
  bool months = a.doc.NumberFormatY2 == 9 && step2 == 1;
  // Multiplying by the frame's direction makes the test work whichever way the axis runs; both
  // ends count as between.
  auto between = [&](int p) { return (p - a.f.a0) * a.f.dir() >= 0 && (p - a.f.a1) * a.f.dir() <= 0; };
  for (int i = 1; i <= k2; ++i) {
    int p = positions[i - 1];
    if (!between(p)) continue;
    int c0, c1;
    a.RightEnds(a.L, c0, c1);
    kv_AddCrossLine(a.plan, a.f, p, c0, c1, AxisPen::kTick, 1);
    if (!kv_ThinnedIn(i, LabelThinning{a.thin.k, 0, false})) continue;  // a run of its own: every (k + 1)th
    int y = a.f.swapped ? p - a.h / 2 : p;
    if (months) {
      // Month labels sit midway to the next tick. positions[i] is that next tick, as i counts from
      // 1, so the last tick must be skipped before it is read.
      if (i == k2) continue;
      int mid = (p + positions[i]) / 2;
      if (!between(mid)) continue;
      y = a.f.swapped ? mid - a.h / 2 : mid;
    }
    char text[33];
    a.Format(text, values[i - 1], step2, kSlotY2);
    AddRightLabel(a, text, p, y, a.measure(text, a.dir));
  }
  int divisions = a.doc.MinorGridLines[2];
  // Equal ends, as a single-tick span gives, would divide by zero in the interpolation below.
  if (divisions <= 1 || kv_IsNullPen(a.axes.minorTick) || hi2 == lo2) return;
  for (int i = 1; i <= k2; ++i)
    for (int k = 1; k < divisions; ++k) {
      double v = t0 + (i - 1) * step2 + k * step2 / divisions;
      int p = kv_TruncInt(a.f.a0 + (a.f.a1 - a.f.a0) * (v - lo2) / (hi2 - lo2));
      if (!a.f.inside(p)) continue;
      int c0, c1;
      a.RightEnds(a.l, c0, c1);
      kv_AddCrossLine(a.plan, a.f, p, c0, c1, AxisPen::kMinorTick, 1);
    }
}

void AddRepeatedRightTicks(YAxis &a, double start) {
  int c0, c1;
  a.RightEnds(a.L, c0, c1);
  if (!a.dateAxis) {
    for (int i = 1; i <= a.m; ++i) {
      int p = a.inset    ? kv_DataToPlotY(a.doc, 1, kv_TickValue(start, i, a.sign, a.d))
              : i == 1   ? a.f.a0
              : i == a.m ? a.f.a1
                         : a.EvenPosition(i);
      if (a.outTicks || a.f.inside(p)) kv_AddCrossLine(a.plan, a.f, p, c0, c1, AxisPen::kTick, 1);
    }
    return;
  }
  int32_t current = kv_NearestInt(start);
  for (int i = 1; i <= a.m; ++i) {
    // The date moves on before it is used, so the run's start itself gets no tick here.
    current = kv_NextDateTickExact(a.days, current);
    int p = kv_DataToPlotY(a.doc, 1, current);
    bool onOrInside = (p - a.f.a0) * a.f.dir() >= 0 && (p - a.f.a1) * a.f.dir() <= 0;
    if (a.f.inside(p) || (a.outTicks && onOrInside)) kv_AddCrossLine(a.plan, a.f, p, c0, c1, AxisPen::kTick, 1);
  }
}

// Chooses how far labels may reach along the axis. The defaults are wide: for a plot from 100 to
// 400 they are -300 and 800. They tighten to the plot's edge for direction pairs in which Y labels
// could run into the X labels, at the top only when a second X axis is on.
void SetLimits(YAxis &a) {
  int extent = std::abs(a.f.a1 - a.f.a0);
  int top = std::min(a.f.a0, a.f.a1), bottom = std::max(a.f.a0, a.f.a1);
  int xDir = a.doc.LabelDir[1];
  bool x2On = a.doc.XAxisMode == 1;
  a.leftTop = a.rightTop = -extent;
  a.leftBottom = a.rightBottom = 2 * bottom;
  if (a.dir == 2 && xDir == 0) {
    if (x2On) a.leftTop = top;
    a.leftBottom = bottom;
  }
  if ((a.dir == 2 && xDir == 1) || (a.dir == 1 && xDir != 2)) a.leftBottom = bottom;
  if (x2On && ((a.dir == 2 && (xDir == 0 || xDir == 1)) || (a.dir == 1 && xDir != 2))) a.rightTop = top;
  if (a.dir == 2 && xDir == 0) a.rightBottom = bottom;
}

}  // namespace

AxisPlan kv_PlanLinearYAxis(DrawContext &context, const AxisOutput &axes, const double (&start)[2],
                            const double (&step)[2], int m, double xStart, double xStep, int n, LabelMeasure measure) {
  if (m < 1) return {};
  const PlotDocument &doc = context.doc;
  YAxis a(context, axes, step[0], m, measure);
  bool atZero = doc.AxesAtZero > 0 && doc.ScaleType == kLinearScale;
  const TickSpan xs = kv_RunSpan(axes.xInset, xStart, xStep, n, doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh);
  const TickSpan ys =
      kv_RunSpan(axes.yInset, start[0], step[0], m, doc.Settled.ExtentYLow[1], doc.Settled.ExtentYHigh[1]);
  // The flags cross over: the Y axis stands at zero when the X run crosses zero, and the X axis
  // when the Y run does.
  a.yAtZero = atZero && kv_RunCrossesZero(xs.start, xs.step, xs.count);
  a.xAtZero = atZero && kv_RunCrossesZero(ys.start, ys.step, ys.count);
  if (a.yAtZero) a.z = kv_ZeroPosition(a.f.base, a.f.opp, xs.start, xs.step, xs.count);
  a.dateAxis = doc.NumberFormatY == 6 && step[0] >= 15;
  a.days = a.dateAxis ? kv_NearestInt(step[0]) : 0;
  // A run inside kept extents has no tick on the plot's edges: every tick is an inner one, and minor ticks fill the
  // intervals before its first and after its last tick too.
  a.inset = axes.yInset && !a.dateAxis;
  a.plan.blackPenAtEnd = true;

  // q is the room one label takes along the axis. Direction 2 needs the widest label plus a
  // character, so the labels are measured before thinning and before Run, which both depend on q.
  int q = a.h;
  if (a.dir == 1) q = 3 * a.h / 2;
  if (a.dir == 2) {
    int widest = 0;
    for (int i = 1; i <= m; ++i) {
      char text[33];
      a.Format(text, kv_TickValue(start[0], i, a.sign, a.d), a.d, kSlotY);
      widest = std::max<int>(widest, measure(text, 2).cx);
    }
    q = widest + a.cw;
  }
  const LabelRoom room(context, true);
  a.thin = kv_LabelThinningAlong(m, room.Inches(q), room.AtFraction(1));
  SetLimits(a);

  int mode = doc.YAxisType;
  bool gridAcross = a.gridType == 1 || a.gridType == 4;
  bool rightAtPrimary =
      (gridAcross && mode == 1 && doc.IndependentTicks == 0) || (mode == 2 && kv_ShownCurves(doc).Count() > 1);
  double monthShift = 0;
  // Moves month labels half a tick spacing on, leaving the ticks in place. With ticks at 400, 300,
  // 200 and 100 and a positive step the shift is -50; the last label would land at 50, beyond the
  // axis, and is dropped below.
  if (doc.NumberFormatY == 9 && a.d == 1 && m > 1)
    monthShift = std::trunc(static_cast<double>(a.f.a1 - a.f.a0) / (m - 1)) * a.sign * 0.5;
  bool gridPen = a.GridLines(false) && a.axes.grid != nullptr;

  std::vector<TickPlace> run = Run(a, start[0], q);
  const int lastIndex = a.dateAxis && !run.empty() ? run.back().index : m;  // a calendar run counts its own places
  // An invented place one step before the first tick fills the leading interval: a first tick at
  // 10 with step 5 starts from 5.
  if (a.inset && !run.empty()) AddMinorTicks(a, TickPlace{run.front().value - a.sign * a.d, 0, 0}, start[0]);
  for (const TickPlace &place : run) {
    int p = place.pos;
    bool first = place.index == 1 && !a.inset, last = place.index == lastIndex && !a.inset;
    int from, to;
    a.Ends(a.L, false, from, to);
    bool zeroLine = doc.ScaleType == kLinearScale && doc.AxesAtZero != 0 && place.value == 0.0;
    // Outward ticks show at every place. Otherwise, without a grid type, the first tick shows only
    // if the X axis has moved to zero, and with any other type only the inner ticks are drawn.
    if (!zeroLine && (a.outTicks || ((!first || a.xAtZero) && (a.gridType == 0 || (!first && !last))))) {
      bool grid = gridPen && !first && !last;
      kv_AddCrossLine(a.plan, a.f, p, from, to, grid ? AxisPen::kGrid : AxisPen::kTick,
                      grid ? doc.MajorGridLineType : 1);
    }
    if (a.yAtZero && (a.gridType == 2 || a.gridType == 3) && !first && !last)
      kv_AddCrossLine(a.plan, a.f, p, a.z - a.l, a.z + a.l + 1, AxisPen::kTick, 1, true);

    if (place.labelled && kv_ThinnedIn(place.index, a.thin)) {
      int labelPos = p + kv_TruncatedPlotCoordinate(monthShift);
      bool dropped = monthShift != 0 && ((labelPos - a.f.a1) * a.f.dir() > 1 || (a.f.a0 - labelPos) * a.f.dir() > 1);
      if (!dropped) {
        char text[33];
        if (!(a.yAtZero && a.gridType == 0 && place.value == 0.0)) {
          a.Format(text, place.value, a.d, kSlotY);
          AddLeftLabel(a, text, labelPos, from, measure(text, a.dir));
        }
        if (rightAtPrimary) {
          double v = doc.YPoly1 + doc.YPoly2 * place.value;
          // In mode 2 the right value is counted by index from the second axis's own start and
          // step, not derived from the primary value; the same snap to zero applies.
          if (mode == 2) {
            v = start[1] + (place.index - 1) * step[1];
            if (std::fabs(v) < std::fabs(step[1]) * 1e-5) v = 0.0;
          }
          a.Format(text, v, std::fabs(step[1]), kSlotY2);
          AddRightLabel(a, text, labelPos, a.f.swapped ? labelPos - a.h / 2 : labelPos, measure(text, a.dir));
        }
      }
    }
    if (!last) AddMinorTicks(a, place, start[0]);  // an inset run's last tick is no last one
  }

  // At most one of the two right-hand passes runs. The repeat is skipped for two or fewer ticks
  // that don't point outwards, as a run from edge to edge then has no inner tick.
  if (mode == 1 && ((gridAcross && doc.IndependentTicks != 0) || a.gridType == 2 || a.gridType == 3))
    AddOwnRightScale(a, start[0]);
  else if ((a.gridType == 2 || a.gridType == 3) && mode != 1 && (m > 2 || a.outTicks))
    AddRepeatedRightTicks(a, start[0]);
  // The plan is a member of a local object, which a plain return would copy.
  return std::move(a.plan);
}

void kv_DrawLinearYAxis(DrawContext &context, const AxisOutput &axes, const double (&start)[2], const double (&step)[2],
                        int m, double xStart, double xStep, int n) {
  // The same output object measures the labels for the plan and then draws it.
  TickLabelOutput output(context, axes);
  kv_DrawAxisPlan(output, kv_PlanLinearYAxis(context, axes, start, step, m, xStart, xStep, n, output.Measurer()));
}

}  // namespace kv_plotaxes
