#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "axes/rounding.h"
#include "axes/scale_transforms.h"
#include "axes/tick_spacing.h"
#include "drawing/dash_lines.h"
#include "plotaxes/axis_geometry.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/date_ticks.h"
#include "plotaxes/label_room.h"
#include "plotaxes/linear_axes.h"
#include "plotaxes/tick_labels.h"
#include "support/device_coordinates.h"
#include "support/number_utils.h"
#include "documents/scale_type_names.h"

inline namespace kv_plotaxes {

namespace {

constexpr int kSlotX = 1;
constexpr int kSlotX2 = 3;

struct XAxis : LinearAxis {
  int n;
  bool gridLines;

  XAxis(DrawContext &context, const AxisOutput &axes, double step, int count, LabelMeasure m)
      : LinearAxis(context, axes, kv_XAxisFrame(context.doc), step, context.doc.LabelDir[1], std::move(m)),
        n(count),
        gridLines(gridType == 1 || gridType == 3) {}

  // Major (len L) or minor (len l) tick ends at the axis.
  void Ends(int len, int &c0, int &c1) const {
    if (gridLines) {
      c0 = f.opp, c1 = f.base + f.out;
    } else if (xAtZero && gridType != 2 && gridType != 4) {
      c0 = z - w - len, c1 = z + w + len + 1;
    } else {
      c0 = outTicks ? f.base + f.out * (w + len + 1) : f.base;
      c1 = inTicks ? f.base - f.out * (w + len + 1) : f.base;
    }
  }
  // Tick ends on the top edge; a minor tick's outside end stops one unit short.
  void TopEnds(bool minor, int &c0, int &c1) const {
    int len = minor ? l : L;
    c0 = outTicks ? (minor ? f.opp - f.out * (w + len) + f.out : f.opp - f.out * (w + len + 1)) : f.opp;
    c1 = inTicks ? f.opp + f.out * (w + len + 1) : f.opp;
  }
  bool BoxEdgeOnTop() const { return (gridType == 2 || gridType == 4) && doc.XAxisMode != 1; }

  SIZE Measure(const char *text, int labelDir) const { return measure(text, labelDir); }
  void Format(char (&text)[33], double v, double step, int slot) const {
    int format = axes.SlotFormat(doc, slot);
    int length = kv_FormatTickLabel(axes, doc, text, sizeof text - 1, kv_WrapLongitude(doc, v, format), step, slot,
                                    kSlotX, kLongitudeLetters);
    text[std::clamp(length, 0, 32)] = '\0';
  }
};

std::vector<TickPlace> OrdinaryRun(XAxis &a, double start) {
  std::vector<TickPlace> run;
  for (int i = 1; i <= a.n; ++i) {
    // A value past the far end of a run stands at that end: the greater extent of a rising run, the lesser of a
    // falling one, whichever extent was given first.
    double v = kv_TickValue(start, i, a.sign, a.d);
    double placed = a.sign > 0 ? std::min(v, std::max(a.doc.Settled.ExtentXLow, a.doc.Settled.ExtentXHigh))
                               : std::max(v, std::min(a.doc.Settled.ExtentXLow, a.doc.Settled.ExtentXHigh));
    int p = kv_DataToPlotX(a.doc, placed);
    if (a.f.beyondEnd(p)) continue;
    run.push_back({v, p, i});
  }
  return run;
}

// Place 1 is the lower extent at x0, places 2..n calendar ticks within the extents, place n + 1 the upper extent
// at x1, kept only when it lies at least `widest` from the last calendar tick. An end is labelled where its label
// reads as its value, the first only at least `widest` from the first calendar tick. The calendar ticks' labels take
// their part in `widest`.
std::vector<TickPlace> DateRun(XAxis &a, double start, int &widest, int format) {
  const double low = a.doc.Settled.ExtentXLow, high = a.doc.Settled.ExtentXHigh;
  std::vector<TickPlace> run{{low, a.f.a0, 1, kv_DateEndReadsAsValue(format, low)}};
  int32_t current = kv_NearestInt(start);
  int last = a.f.a0;
  // Every calendar tick within the extents, however many the step's count made room for.
  for (int i = 2; i < kMaxOwnTicks; ++i) {
    int32_t next = kv_NextDateTickLoose(a.days, current);
    if (next > high || next <= current) break;
    current = next;
    last = kv_DataToPlotX(a.doc, next);
    run.push_back({static_cast<double>(next), last, i});
    if (a.dir != 0) continue;
    char text[33];
    a.Format(text, next, a.d, kSlotX);
    widest = std::max<int>(widest, a.Measure(text, 0).cx);
  }
  a.n = static_cast<int>(run.size());
  if (run.size() > 1 && std::abs(run[1].pos - a.f.a0) < widest) run[0].labelled = false;
  if (std::abs(a.f.a1 - last) >= widest) run.push_back({high, a.f.a1, a.n + 1, kv_DateEndReadsAsValue(format, high)});
  return run;
}

// The room the run's labels share, in inches: the axis, or less where the run's ticks from first to last span less
// of it.
double RunStretch(const XAxis &a, const LabelRoom &room, double start) {
  const double axis = room.AtFraction(1);
  if (a.n < 2) return axis;
  const double first = room.Place(start), last = room.Place(kv_TickValue(start, a.n, a.sign, a.d));
  return std::min(axis, std::abs(last - first));
}

void AddMinorAt(XAxis &a, int p, AxisPen pen, int mask) {
  if (!a.f.inside(p)) return;
  int c0, c1;
  a.Ends(a.l, c0, c1);
  kv_AddCrossLine(a.plan, a.f, p, c0, c1, pen, mask);
  if (a.BoxEdgeOnTop()) {
    a.TopEnds(true, c0, c1);
    kv_AddCrossLine(a.plan, a.f, p, c0, c1, pen, mask);
  }
  if (a.xAtZero && (a.gridType == 2 || a.gridType == 4))
    kv_AddCrossLine(a.plan, a.f, p, a.z - a.l, a.z + a.l + 1, AxisPen::kMinorTick, 1, true);
}

void AddMinorTicks(XAxis &a, const TickPlace &place, double runStart) {
  int divisions = a.axes.MinorGridLines(a.doc, 1);
  if (divisions <= 1) return;
  AxisPen pen = a.gridLines ? AxisPen::kMinorGrid : AxisPen::kMinorTick;
  if (kv_IsNullPen(a.gridLines ? a.axes.minorGrid : a.axes.minorTick)) return;
  int mask = a.gridLines ? a.doc.MinorGridLineType : 1;
  if (!a.dateAxis) {
    for (int j = 1; j < divisions; ++j)
      AddMinorAt(a, kv_DataToPlotX(a.doc, place.value + j * a.sign * a.d / divisions), pen, mask);
    return;
  }
  double current = place.index == 1 ? kv_NearestInt(runStart) : place.value;
  double next = kv_NextDateTickLoose(a.days, static_cast<int32_t>(current));
  double mu = static_cast<double>(a.days) / divisions;
  if (mu <= 10) mu = (next - current) / divisions;
  if (mu <= 0) return;
  double previous = current;
  for (int count = 0; count < kMaxMinorTicks; ++count) {
    double minor = kv_NextMinorDateTick(mu, previous, false);
    if (minor <= previous || minor >= next - mu / 2) break;
    AddMinorAt(a, kv_DataToPlotX(a.doc, minor), pen, mask);
    previous = minor;
  }
}

// The top base line of second-scale labels.
int TopBaseLine(const XAxis &a) {
  if (a.f.swapped) {
    int line = a.f.opp + a.cw;
    if (a.outTicks && (a.gridType == 2 || a.gridType == 4)) line += a.L - a.h / 4;
    return line;
  }
  int sigma = a.f.base - a.f.opp >= 0 ? 1 : -1;
  int line = a.f.opp - sigma * a.h / 2;
  if (a.outTicks && (a.gridType == 2 || a.gridType == 4)) line -= a.L - a.h / 4;
  return line + kv_ShortTickShift(a.context);
}

void AddTopLabel(XAxis &a, const char *text, int p, SIZE size) {
  int dx2, hAlign, vAlign = 0;
  int dy = a.dir == 1 ? kv_TurnedOffset(a.h, -0.35f) : 0;
  if (a.dir == 0) {
    dx2 = a.f.swapped ? a.h / 2 : 0;
    hAlign = a.f.swapped ? 0 : 6;
    vAlign = 8;
  } else {
    dx2 = a.dir == 1 ? kv_TurnedOffset(a.h, -0.5f) : -(a.h / 2);
    hAlign = 0;
  }
  int line = TopBaseLine(a);
  int x = p + dx2, y = line + dy;
  if (a.f.swapped) x = line + dy, y = p + dx2;
  if (kv_IsTwoLineLabel(text)) {
    if (a.dir == 0) y -= a.h;
    if (a.dir == 1) x += kv_TurnedOffset(a.h, -0.71f), y += kv_TurnedOffset(a.h, -0.71f);
  }
  a.plan.labels.push_back(kv_MakeTickLabel(text, x, y, hAlign, vAlign, a.dir, kSlotX2, size));
}

// The label of the axis at position p.
void AddLabel(XAxis &a, const char *text, int p, SIZE size) {
  int line;
  if (a.xAtZero && a.gridType == 0) {
    line = a.z + a.h / 2;
  } else if (a.f.swapped) {
    line = a.f.base - a.cw;
    if (a.outTicks && !a.gridLines) line -= a.L - a.h / 4;
  } else {
    line = a.f.base + a.h / 2;
    if (a.outTicks && !a.gridLines) line += a.L - a.h / 4;
  }
  line -= kv_ShortTickShift(a.context);
  int dx = 0, dy = 0, hAlign = 2, vAlign = 0;
  if (a.dir == 0) {
    if (a.f.swapped) {
      dx = a.h / 2, vAlign = 8;
    } else {
      hAlign = 6;
    }
  } else if (a.dir == 1) {
    dx = dy = kv_TurnedOffset(a.h, -0.35f);
  } else {
    dx = -(a.h / 2);
  }
  int x = p + dx, y = line + dy;
  if (a.f.swapped) x = line + dy, y = p + dx;
  if (a.dir == 2 && kv_IsTwoLineLabel(text)) x -= a.h / 2;
  a.plan.labels.push_back(
      kv_MakeTickLabel(text, x, y, hAlign, vAlign, a.dir == 0 || a.dir == 1 ? a.dir : 2, kSlotX, size));
}

// Second-scale ticks and labels of their own along the top edge.
void AddOwnTopScale(XAxis &a) {
  double A = a.doc.X2Offset, B = a.doc.X2Factor;
  if (B == 0.0) return;
  double lo2 = A + B * a.doc.Settled.ExtentXLow, hi2 = A + B * a.doc.Settled.ExtentXHigh;
  double lo = lo2, hi = hi2;
  int32_t count = a.n;
  double step2 = kv_ChooseTickSpacing(a.doc.TickMethod, lo, hi, count, a.doc.NumberFormatZ);
  OwnTicks own = kv_OwnTickRun(lo2, hi2, step2, a.sign);
  double t0 = own.first;
  int k2 = own.count;
  auto position = [&](double u) {
    double x = (u - A) / B;
    return kv_DataToPlotX(a.doc, std::fabs(x) < std::fabs(step2) * 1e-5 ? 0.0 : x);
  };
  const LabelRoom room(a.context, false);
  std::optional<LabelReach> last;
  for (int j = 1; j <= k2; ++j) {
    double u = t0 + (j - 1) * a.sign * step2;
    int p = position(u);
    if ((p - a.f.a0) * a.f.dir() < 0) continue;
    int c0, c1;
    a.TopEnds(false, c0, c1);
    kv_AddCrossLine(a.plan, a.f, p, c0, c1, AxisPen::kTick, 1);
    char text[33];
    a.Format(text, u, step2, kSlotX2);
    SIZE size = a.Measure(text, a.dir);
    // A label is left out where it would come nearer the one kept before it than a character, as below the plot.
    const LabelReach reach = room.Around((u - A) / B, a.f.swapped ? size.cy : size.cx, a.cw);
    if (last && kv_ReachesMeet(reach, *last)) continue;
    last = reach;
    AddTopLabel(a, text, p, size);
  }
  int divisions = a.axes.MinorGridLines(a.doc, 1);
  if (divisions <= 1 || kv_IsNullPen(a.axes.minorTick)) return;
  for (int j = 0; j <= k2; ++j)
    for (int k = 1; k < divisions; ++k) {
      int p = position(t0 + (j - 1) * a.sign * step2 + k * a.sign * step2 / divisions);
      if (!a.f.inside(p)) continue;
      int c0, c1;
      a.TopEnds(true, c0, c1);
      kv_AddCrossLine(a.plan, a.f, p, c0, c1, AxisPen::kMinorTick, 1);
    }
}

// The box's top edge repeats the X ticks without labels.
void AddRepeatedTopTicks(XAxis &a, double start, const std::vector<TickPlace> &run, bool inset) {
  int c0, c1;
  a.TopEnds(false, c0, c1);
  if (!a.dateAxis) {
    if (a.n <= 2 && !inset) return;
    for (const TickPlace &place : run)
      if (a.outTicks || inset || (place.index > 1 && place.index < a.n))
        kv_AddCrossLine(a.plan, a.f, place.pos, c0, c1, AxisPen::kTick, 1);
    return;
  }
  if (a.n < 2) return;
  int32_t current = kv_NearestInt(start);
  for (int i = 2; i <= a.n; ++i) {
    int32_t next = kv_NextDateTickExact(a.days, current);
    if (next > a.doc.Settled.ExtentXHigh) continue;
    current = next;
    kv_AddCrossLine(a.plan, a.f, kv_DataToPlotX(a.doc, next), c0, c1, AxisPen::kTick, 1);
  }
}

}  // namespace

AxisPlan kv_PlanLinearXAxis(DrawContext &context, const AxisOutput &axes, double start, double step, int n,
                            const double (&yStart)[2], const double (&yStep)[2], int m, LabelMeasure measure) {
  if (n < 1) return {};
  XAxis a(context, axes, step, n, std::move(measure));
  const PlotDocument &doc = context.doc;
  bool atZero = doc.AxesAtZero > 0 && doc.ScaleType == kLinearScale;
  const TickSpan ys =
      kv_RunSpan(axes.yInset, yStart[0], yStep[0], m, doc.Settled.ExtentYLow[1], doc.Settled.ExtentYHigh[1]);
  const TickSpan xs = kv_RunSpan(axes.xInset, start, step, n, doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh);
  a.xAtZero = atZero && kv_RunCrossesZero(ys.start, ys.step, ys.count);
  a.yAtZero = atZero && kv_RunCrossesZero(xs.start, xs.step, xs.count);
  if (a.xAtZero) a.z = kv_ZeroPosition(a.f.base, a.f.opp, ys.start, ys.step, ys.count);
  const int formatX = axes.SlotFormat(doc, kSlotX);
  a.dateAxis = (formatX == 6 || formatX == 13) && step >= 15;
  a.days = a.dateAxis ? kv_NearestInt(step) : 0;
  // A run inside kept extents has no tick on the plot's edges: every tick is an inner one, and minor ticks fill the
  // intervals before its first and after its last tick too.
  const bool inset = axes.xInset && !a.dateAxis;

  // The widest label, and the thinning of level labels.
  int widest = 0;
  if (a.dir == 0) {
    for (int i = 1; i <= n; ++i) {
      char text[33];
      a.Format(text, kv_TickValue(start, i, a.sign, a.d), a.d, kSlotX);
      widest = std::max<int>(widest, a.Measure(text, 0).cx);
    }
  }
  const LabelRoom room(context, false);
  LabelThinning thin = a.dir == 0 && doc.ScaleType != kHydraulicScale
                           ? kv_LabelThinningAlong(n, room.Inches(widest + a.cw), RunStretch(a, room, start))
                           : LabelThinning{};
  if (a.dateAxis) thin.count = 0, thin.lastReplaces = false;  // the calendar's own last place is labelled below

  std::vector<TickPlace> run = a.dateAxis ? DateRun(a, start, widest, formatX) : OrdinaryRun(a, start);
  int lastIndex = a.dateAxis ? a.n + 1 : n;
  bool topAtPrimary = a.gridLines && doc.XAxisMode == 1 && doc.IndependentTicks == 0;
  double monthShift = 0;
  if (formatX == 9 && a.d == 1 && n > 1)
    monthShift = std::trunc(static_cast<double>(a.f.a1 - a.f.a0) / (n - 1)) * a.sign * 0.5;
  struct Reach {
    LabelReach along;
    size_t label;  // its place in the plan's labels
  };
  std::vector<Reach> drawn;  // the labels of an axis of uneven ticks, in order
  std::optional<LabelReach> lastTop;
  // A calendar run's labels, spaced as the calendar falls, each clear of the one before it by a character.
  std::optional<int> lastDatePos;

  if (inset && !run.empty()) AddMinorTicks(a, TickPlace{run.front().value - a.sign * a.d, 0, 0}, start);
  for (const TickPlace &place : run) {
    int p = place.pos;
    bool first = place.index == 1 && !inset;
    bool inner = inset || (!first && place.index != lastIndex);
    if (a.outTicks || ((!first || a.yAtZero) && (a.gridType == 0 || a.f.beforeEnd(p)))) {
      int c0, c1;
      a.Ends(a.L, c0, c1);
      kv_AddCrossLine(a.plan, a.f, p, c0, c1, a.gridLines ? AxisPen::kGrid : AxisPen::kTick,
                      a.gridLines ? doc.MajorGridLineType : 1);
    }
    if (a.xAtZero && (a.gridType == 2 || a.gridType == 4) && inner)
      kv_AddCrossLine(a.plan, a.f, p, a.z - a.L, a.z + a.L + 1, AxisPen::kTick, 1, true);

    bool labelled = place.labelled && (place.index == lastIndex && a.dateAxis ? true : kv_ThinnedIn(place.index, thin));
    if (a.xAtZero && a.gridType == 0 && place.value == 0.0) labelled = false;
    int labelPos = p + kv_TruncatedPlotCoordinate(monthShift);
    if (monthShift != 0 && (labelPos - a.f.a0) * a.f.dir() < 0) labelled = false;
    if (monthShift != 0 && a.f.beyondEnd(labelPos)) labelled = false;
    if (labelled && a.dateAxis && a.dir == 0) {
      if (lastDatePos && std::abs(labelPos - *lastDatePos) < widest + a.cw)
        labelled = false;
      else
        lastDatePos = labelPos;
    }
    if (labelled) {
      char text[33];
      a.Format(text, place.value, a.d, kSlotX);
      SIZE size = a.Measure(text, a.dir);
      bool overlaps = false;
      if (doc.ScaleType == kHydraulicScale) {
        // Uneven ticks: a label is left out where it would reach one drawn before, with a character's width between
        // them, except the last, which takes the place of those it reaches after the first.
        const Reach reach{room.Around(place.value, size.cx, a.cw), 0};
        const auto reaches = [&] { return !drawn.empty() && kv_ReachesMeet(reach.along, drawn.back().along); };
        if (place.index == lastIndex)
          while (drawn.size() > 1 && reaches()) {
            a.plan.labels.erase(a.plan.labels.begin() + drawn.back().label);
            drawn.pop_back();
          }
        overlaps = reaches();
        if (!overlaps) drawn.push_back({reach.along, a.plan.labels.size()});
      }
      if (!overlaps) {
        AddLabel(a, text, labelPos, size);
        if (topAtPrimary) {
          double B = doc.X2Factor;
          double x2 = doc.X2Offset + B * place.value;
          if (std::fabs(x2) < std::fabs(a.d * B) * 1e-5) x2 = 0.0;
          char top[33];
          a.Format(top, x2, a.d * B, kSlotX2);
          SIZE topSize = a.Measure(top, a.dir);
          const LabelReach reach = room.Around(place.value, topSize.cx, 0);
          if (!lastTop || !kv_ReachesMeet(reach, *lastTop)) {
            AddTopLabel(a, top, labelPos, topSize);
            if (a.dir == 0 && topSize.cx > 0) lastTop = reach;
          }
        }
      }
    }
    if (inset || place.index != lastIndex) AddMinorTicks(a, place, start);
  }

  bool x2On = doc.XAxisMode == 1;
  if (x2On && ((a.gridLines && doc.IndependentTicks != 0) || a.gridType == 2 || a.gridType == 4))
    AddOwnTopScale(a);
  else if (a.BoxEdgeOnTop())
    AddRepeatedTopTicks(a, start, run, inset);
  return std::move(a.plan);
}

void kv_DrawLinearXAxis(DrawContext &context, const AxisOutput &axes, double start, double step, int n,
                        const double (&yStart)[2], const double (&yStep)[2], int m) {
  TickLabelOutput output(context, axes);
  kv_DrawAxisPlan(output, kv_PlanLinearXAxis(context, axes, start, step, n, yStart, yStep, m, output.Measurer()));
}

}  // namespace kv_plotaxes
