#include "plotaxes/mercator_axis.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "axes/rounding.h"
#include "axes/scale_transforms.h"
#include "axes/tick_spacing.h"
#include "plotaxes/axis_geometry.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/label_room.h"
#include "plotaxes/tick_labels.h"
#include "documents/curve_visibility.h"

inline namespace kv_plotaxes {

namespace {

constexpr int kSlotY = 2;
constexpr int kSlotY2 = 4;

int Trunc(double v) { return kv_TruncInt(v); }

// A line across the axis from x `from` to x `to`, the end left out.
struct CrossExtent {
  int from, to;
};

// Where a tick's labels stand: the left label's x before the direction's offset, and the y both labels share.
struct LabelPlace {
  int x, y;
};

// A left label planned: its anchor along the axis and its place in the plan's labels.
struct LeftLabel {
  double place;  // its latitude's place along the axis, in inches
  size_t label;
};

// What the latitude axis knows while it is planned: the drawing, the run of latitudes (first tick, sign and size of
// the step, count), the plot's edges, the tick lengths (L, l), half the axis line's width (w), the label font's line
// height and character width (h, cw), the grid type, the tick sides, the axes through zero, the label direction with
// its offsets, alignment and thinning, the bands the labels keep to on either side, the gap between ticks and labels,
// and the left labels planned so far, from the bottom up.
struct LatitudeAxis {
  LatitudeAxis(DrawContext &drawing, const AxisOutput &output, double first, double step, int ticks,
               LabelMeasure measureLabel)
      : context(drawing),
        axes(output),
        doc(drawing.doc),
        measure(std::move(measureLabel)),
        start(first),
        sign(step < 0 ? -1 : 1),
        d(std::fabs(step)),
        count(ticks),
        x0(doc.Drawn.PlotRect[0]),
        y0(doc.Drawn.PlotRect[1]),
        x1(doc.Drawn.PlotRect[2]),
        y1(doc.Drawn.PlotRect[3]),
        L(output.majorTickLength),
        l(output.minorTickLength),
        w(doc.Drawn.LinePixelWidths[2] / 2),
        h(doc.Drawn.FontLineHeight[1]),
        cw(doc.Drawn.FontCharWidth[1]),
        gridType(output.GridType(doc)),
        grid(gridType == 1 || gridType == 4),
        inTicks(kv_TicksInside(doc)),
        outTicks(kv_TicksOutside(doc)),
        room(drawing, true),
        inches(drawing) {}

  DrawContext &context;
  const AxisOutput &axes;
  const PlotDocument &doc;
  LabelMeasure measure;
  AxisPlan plan;
  double start;
  int sign;
  double d;
  int count;
  double x0, y0, x1, y1;  // x0 left, y0 bottom, x1 right, y1 top
  int L, l, w, h, cw;
  int gridType;
  bool grid;  // grid lines across the plot at the major and minor ticks
  bool inTicks, outTicks;
  bool yCrosses = false;  // with axes at zero, the latitudes run across zero
  bool atZero = false;    // with axes at zero, the X range runs across zero: the Y axis stands at X = 0
  int z = 0;              // where, held in 32 bits: large outputs have plot coordinates beyond 16 bits
  int dir = 0;            // 0 level, 1 turned 45 degrees, 2 turned 90 degrees
  int dx = 0, dyLeft = 0, dyRight = 0;
  int leftH = 2, leftV = 0;  // the left labels' alignment
  LabelThinning thin;        // of the right labels
  int leftLow = 0, leftHigh = 0, rightLow = 0, rightHigh = 0;
  int gap = 0;         // from the left ticks to their labels
  int rightX = 0;      // where the right labels begin
  LabelRoom room;      // where the labels are thinned
  LabelInches inches;  // the labels' sizes there
  std::vector<LeftLabel> left;

  // Without grid or box, the ticks and labels stand on the Y axis at X = 0 rather than on the frame.
  bool OnZeroAxis() const { return gridType == 0 && atZero; }
  bool BoxOnRight() const { return gridType == 2 || gridType == 3; }
  double Value(int i) const { return kv_TickValue(start, i, sign, d); }
  void Line(CrossExtent extent, int y, AxisPen pen, int mask, bool plain = false) {
    plan.lines.push_back({extent.from, y, extent.to, y, pen, mask, plain});
  }
  void Format(char (&text)[33], double v, double step, int slot) const {
    int length = kv_FormatTickLabel(axes, doc, text, sizeof text - 1, v, step, slot, kSlotY, kLatitudeLetters);
    text[std::clamp(length, 0, 32)] = '\0';
  }
};

// The left ticks of length len: on the axis at X = 0, across the plot with grid lines, else on the frame's left
// edge to the sides the ticks point.
CrossExtent LeftEnds(const LatitudeAxis &a, int len) {
  if (a.OnZeroAxis()) return {a.z - a.w - len, a.z + a.w + len + 1};
  if (a.grid) return {Trunc(a.x0), Trunc(a.x1 + 1)};
  return {a.outTicks ? Trunc(a.x0 - a.w - len) : Trunc(a.x0), a.inTicks ? Trunc(a.x0 + a.w + len + 1) : Trunc(a.x0)};
}

// The right ticks of length len, on the frame's right edge.
CrossExtent RightEnds(const LatitudeAxis &a, int len) {
  return {a.outTicks ? Trunc(a.x1 + a.w + len) : Trunc(a.x1), a.inTicks ? Trunc(a.x1 - a.w - len - 1) : Trunc(a.x1)};
}

// With axes at zero: whether the latitudes and the X run cross zero, and where X = 0 stands.
void FindAxesAtZero(LatitudeAxis &a, double xStart, double xStep, int nX) {
  if (a.doc.AxesAtZero <= 0) return;
  double yEnd = a.start + (a.count - 1) * (a.sign * a.d), xEnd = xStart + (nX - 1) * xStep;
  a.atZero = xStart * xEnd < 0;
  a.yCrosses = a.start * yEnd < 0;
  if (a.atZero) a.z = Trunc(a.x0 + (a.x1 - a.x0) * (-xStart) / (xEnd - xStart));
}

int PlotHeight(const LatitudeAxis &a) { return Trunc(std::fabs(a.y1 - a.y0)); }

// The widest of the labels of the ticks turned 90 degrees, in inches.
double WidestTurnedLabel(const LatitudeAxis &a) {
  double widest = 0;
  for (int i = 1; i <= a.count; ++i) {
    char text[33];
    a.Format(text, a.Value(i), a.d, kSlotY);
    widest = std::max(widest, a.inches.Text(text, a.measure(text, 2)).width);
  }
  return widest;
}

// The labels' direction, their offsets and alignment, and the thinning of the right labels by the room each needs.
void SetLabelDirection(LatitudeAxis &a) {
  const int labelDir = a.doc.LabelDir[2];
  a.dir = labelDir == 1 || labelDir == 2 ? labelDir : 0;
  if (a.dir == 1) {
    a.dx = -a.cw, a.dyRight = a.h / 4;
    a.thin = kv_LabelThinningAlong(a.count, 1.5 * a.inches.LineHeight(a.h), a.room.AtFraction(1));
  } else if (a.dir == 2) {
    a.dyLeft = a.dyRight = a.h / 2, a.leftH = 6, a.leftV = 8;
    a.thin = kv_LabelThinningAlong(a.count, WidestTurnedLabel(a) + a.inches.CharWidth(a.cw), a.room.AtFraction(1));
  }
}

// The bands along the axis the labels keep to, so turned labels stay clear of the X axis labels and a second X axis.
void SetLabelBands(LatitudeAxis &a) {
  const int xDir = a.doc.LabelDir[1];
  const bool x2 = a.doc.XAxisMode == 1;
  a.leftLow = a.rightLow = -PlotHeight(a);
  a.leftHigh = a.rightHigh = Trunc(2 * a.y0);
  if (a.dir == 2 && xDir == 0) {
    if (x2) a.leftLow = a.rightLow = Trunc(a.y1);
    a.leftHigh = a.rightHigh = Trunc(a.y0);
  } else if (a.dir == 2 && xDir == 1) {
    if (x2) a.rightLow = Trunc(a.y1);
    a.leftHigh = Trunc(a.y0);
  } else if (a.dir == 1 && xDir != 2) {
    a.leftHigh = Trunc(a.y0);
    if (x2) a.rightLow = Trunc(a.y1);
  }
}

// The gap between the ticks and their labels, less what short ticks leave out, and where the right labels begin.
void SetLabelGap(LatitudeAxis &a) {
  a.gap = a.cw - kv_ShortTickShift(a.context);
  if (a.OnZeroAxis()) a.gap += a.L;
  a.rightX = Trunc(a.x1 + a.gap) + (a.outTicks ? a.L : 0);
}

// The major tick or grid line of tick i at ty, none where the X axis runs or on the frame's edges the frame draws;
// with a box, a short tick across the axis at X = 0 as well.
void AddMajorTick(LatitudeAxis &a, int i, int ty, double v) {
  const bool gridPen = a.grid && a.axes.grid != nullptr && i > 1 && i < a.count;
  const bool onXAxis = a.doc.AxesAtZero != 0 && v == 0.0;
  if (!onXAxis && (a.outTicks || ((i > 1 || a.yCrosses) && (a.gridType == 0 || i < a.count))))
    a.Line(LeftEnds(a, a.L), ty, gridPen ? AxisPen::kGrid : AxisPen::kTick, gridPen ? a.doc.MajorGridLineType : 1);
  if (a.atZero && a.BoxOnRight() && i > 1 && i < a.count)
    a.Line({a.z - a.l, a.z + a.l + 1}, ty, AxisPen::kTick, 1, true);
}

// Where the labels of the tick at ty stand, the left one's text given.
LabelPlace PlaceOfLabels(const LatitudeAxis &a, const char *text, int ty) {
  int lx = (a.OnZeroAxis() ? a.z : LeftEnds(a, a.L).from) - a.gap;
  int ly = ty - a.h / 2;
  if (kv_IsTwoLineLabel(text)) {
    if (a.dir == 0) ly -= a.h / 2;
    if (a.dir == 2) lx -= a.h;
    if (a.dir == 1) lx -= Trunc(0.71 * a.h), ly -= Trunc(0.71 * a.h);
  }
  return {lx, ly};
}

// The left label of tick i (of latitude v) at place. A label too near the one planned before is left out, except the
// last, which takes the place of those it is too near after the first.
void AddLeftLabel(LatitudeAxis &a, int i, const char *text, LabelPlace place, double v) {
  if (v == 0.0 && a.OnZeroAxis()) return;
  if (!(place.y - a.cw > a.leftLow && place.y + a.cw < a.leftHigh)) return;
  const SIZE size = a.measure(text, a.dir);
  const TextInches inches = a.inches.Text(text, size);
  const int anchor = place.y + a.dyLeft;
  // Too near: the centres closer than the label's extent.
  const LabelReach reach = a.room.Span(v, 2 * (a.dir == 2 ? inches.width : inches.height));
  const auto near = [&] {
    return !a.left.empty() && kv_ReachesMeet(reach, LabelReach{a.left.back().place, a.left.back().place});
  };
  if (i == a.count)
    while (a.left.size() > 1 && near()) {
      a.plan.labels.erase(a.plan.labels.begin() + a.left.back().label);
      a.left.pop_back();
    }
  if (near()) return;
  a.left.push_back({a.room.Place(v), a.plan.labels.size()});
  a.plan.labels.push_back(kv_MakeTickLabel(text, place.x + a.dx, anchor, a.leftH, a.leftV, a.dir, kSlotY, size));
}

// A right label at ly, within the right band.
void AddRightLabel(LatitudeAxis &a, const char *text, int ly) {
  if (!(ly - a.h > a.rightLow && ly + a.h < a.rightHigh)) return;
  a.plan.labels.push_back(
      kv_MakeTickLabel(text, a.rightX + a.dx, ly + a.dyRight, 0, 0, a.dir, kSlotY2, a.measure(text, a.dir)));
}

// Whether the ticks carry the second scale's labels on the right: C + D x latitude with grid lines and no ticks of
// its own, or an independent second axis while more than one curve is shown.
bool RightLabelsAtTicks(const LatitudeAxis &a) {
  const PlotDocument &doc = a.doc;
  return (a.grid && doc.YAxisType == 1 && doc.IndependentTicks == 0) ||
         (doc.YAxisType == 2 && kv_ShownCurves(doc).Count() > 1);
}

// The right label of tick i (of latitude v) at ly: C + D x v, or the independent run from start2 by step2.
void AddRightLabelAtTick(LatitudeAxis &a, int i, double v, int ly, double start2, double step2) {
  double value = a.doc.YPoly1 + a.doc.YPoly2 * v;
  if (a.doc.YAxisType != 1) {
    value = start2 + (i - 1) * step2;
    if (std::fabs(value) < std::fabs(step2) * 0.00001) value = 0.0;
  }
  char text[33];
  a.Format(text, value, std::fabs(step2), kSlotY2);
  if (kv_ThinnedIn(i, a.thin)) AddRightLabel(a, text, ly);
}

// The minor ticks or grid lines between the tick of latitude v and the next, inside the plot: on the left, and with
// a box on the right as well unless the second scale has ticks of its own.
void AddMinorTicks(LatitudeAxis &a, double v) {
  const int m = a.doc.MinorGridLines[2];
  if (m <= 1) return;
  const AxisPen pen = a.grid ? AxisPen::kMinorGrid : AxisPen::kMinorTick;
  const int mask = a.grid ? a.doc.MinorGridLineType : 1;
  for (int j = 1; j < m; ++j) {
    const int my = kv_DataToPlotY(a.doc, 1, v + j * a.sign * a.d / m);
    if (!(a.y1 < my && my < a.y0)) continue;
    a.Line(LeftEnds(a, a.l), my, pen, mask);
    if (a.BoxOnRight() && a.doc.YAxisType != 1) a.Line(RightEnds(a, a.l), my, pen, mask);
  }
}

// The second scale C + D x latitude with round ticks of its own on the right: ticks, labels (thinned by the label
// thinning's k in a run of their own) and minor ticks.
void AddOwnRightScale(LatitudeAxis &a) {
  const PlotDocument &doc = a.doc;
  const double offset = doc.YPoly1, factor = doc.YPoly2;  // second = offset + factor x latitude
  const double lo = offset + factor * a.start, hi = offset + factor * (a.start + a.sign * a.d * (a.count - 1));
  double loCopy = lo, hiCopy = hi;
  int32_t ticks = a.count;
  const double t = kv_ChooseTickSpacing(doc.TickMethod, loCopy, hiCopy, ticks, doc.NumberFormatY2);
  const OwnTicks own = kv_OwnTickRun(lo, hi, t, a.sign);
  const int m = doc.MinorGridLines[2];
  for (int j = 1; j <= own.count; ++j) {
    double u = own.first + (j - 1) * t;
    if (std::fabs(u) < std::fabs(t) * 0.00001) u = 0.0;
    const int ty = kv_DataToPlotY(doc, 1, (u - offset) / factor);
    if (a.y1 <= ty && ty <= a.y0) a.Line(RightEnds(a, a.L), ty, AxisPen::kTick, 1);
    char text[33];
    a.Format(text, u, t, kSlotY2);
    if (kv_ThinnedIn(j, LabelThinning{a.thin.k, 0, false})) AddRightLabel(a, text, ty - a.h / 2);
    for (int k = 1; k < m; ++k) {
      const int my = kv_DataToPlotY(doc, 1, (own.first + (j - 1) * t + k * t / m - offset) / factor);
      if (a.y1 < my && my < a.y0) a.Line(RightEnds(a, a.l), my, AxisPen::kMinorTick, 1);
    }
  }
}

// The box's right ticks at the major ticks, the first and last on the frame's corners; those on the frame only when
// ticks point outside.
void AddRepeatedRightTicks(LatitudeAxis &a) {
  for (int i = 1; i <= a.count; ++i) {
    const int ty = i == 1         ? Trunc(a.y0)
                   : i == a.count ? Trunc(a.y1)
                                  : kv_DataToPlotY(a.doc, 1, a.start + a.sign * a.d * (i - 1));
    if (a.outTicks || (a.y1 < ty && ty < a.y0)) a.Line(RightEnds(a, a.L), ty, AxisPen::kTick, 1);
  }
}

}  // namespace

AxisPlan kv_PlanMercatorYAxis(DrawContext &context, const AxisOutput &axes, const double (&yStart)[2],
                              const double (&yStep)[2], int nY, double xStart, double xStep, int nX,
                              LabelMeasure measure) {
  if (nY < 1) return {};
  LatitudeAxis a(context, axes, yStart[0], yStep[0], nY, std::move(measure));
  FindAxesAtZero(a, xStart, xStep, nX);
  SetLabelDirection(a);
  SetLabelBands(a);
  SetLabelGap(a);
  const bool rightAtTicks = RightLabelsAtTicks(a);
  for (int i = 1; i <= nY; ++i) {
    const double v = a.Value(i);
    const int ty = kv_DataToPlotY(a.doc, 1, v);
    AddMajorTick(a, i, ty, v);
    char text[33];
    a.Format(text, v, a.d, kSlotY);
    const LabelPlace place = PlaceOfLabels(a, text, ty);
    AddLeftLabel(a, i, text, place, v);
    if (rightAtTicks) AddRightLabelAtTick(a, i, v, place.y, yStart[1], yStep[1]);
    if (i < nY) AddMinorTicks(a, v);
  }
  const PlotDocument &doc = a.doc;
  if (a.BoxOnRight() || (a.grid && doc.YAxisType == 1 && doc.IndependentTicks != 0)) {
    if (doc.YAxisType == 1 && doc.YPoly2 != 0)
      AddOwnRightScale(a);
    else if (doc.YAxisType != 1 && (nY > 2 || a.outTicks))
      AddRepeatedRightTicks(a);
  }
  a.plan.blackPenAtEnd = true;
  return std::move(a.plan);
}

void kv_DrawMercatorYAxis(DrawContext &context, const AxisOutput &axes, const double (&yStart)[2],
                          const double (&yStep)[2], int nY, double xStart, double xStep, int nX) {
  TickLabelOutput output(context, axes);
  kv_DrawAxisPlan(output, kv_PlanMercatorYAxis(context, axes, yStart, yStep, nY, xStart, xStep, nX, output.Measurer()));
}

}  // namespace kv_plotaxes
