/*
 * Plans the ticks, grid lines and labels of a normal probability axis as an AxisPlan and then
 * draws the plan. One ProbabilityAxis serves either direction: its constructor settles frame, grid
 * and units from the document, and Plan() sends the labelled probabilities and then the minor ones
 * through the scale's transform, adding to the plan as it goes. Labels compete for room through
 * KeptLabels, so the order in which values are offered decides which of them survive. The drawing
 * routines create their label output first, because planning needs its text measurer.
 */
#include "plotaxes/probability_axes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "axes/number_format.h"
#include "axes/rounding.h"
#include "axes/scale_transforms.h"
#include "plotaxes/axis_geometry.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/label_room.h"
#include "plotaxes/tick_labels.h"
#include "support/device_coordinates.h"

inline namespace kv_plotaxes {

namespace {

// Label probabilities in percent, in order of importance.
constexpr double kLabelled[] = {0.00001,  0.0001,  0.001,  0.01,  0.1,  1,    10, 90, 99, 99.9, 99.99, 99.999, 99.9999,
                                99.99999, 0.00005, 0.0005, 0.005, 0.05, 0.5,  5,  50, 95, 99.5, 99.95, 99.995, 99.9995,
                                99.99995, 0.2,     2,      20,    98,   99.8, 30, 40, 60, 70,   80};

// Minor tick probabilities in percent.
constexpr double kMinor[] = {
    0.00002, 0.00003,  0.00004,  0.00006,  0.00007,  0.00008,  0.00009,  0.0002,  0.0003,  0.0004,  0.0006,  0.0007,
    0.0008,  0.0009,   0.002,    0.003,    0.004,    0.006,    0.007,    0.008,   0.009,   0.02,    0.03,    0.04,
    0.06,    0.07,     0.08,     0.09,     0.15,     0.3,      0.4,      0.6,     0.7,     0.8,     0.9,     1.2,
    1.4,     1.6,      1.8,      3,        4,        6,        7,        8,       9,       11,      12,      13,
    14,      15,       16,       17,       18,       19,       22,       24,      26,      28,      32,      34,
    36,      38,       42,       44,       46,       48,       52,       54,      56,      58,      62,      64,
    66,      68,       72,       74,       76,       78,       81,       82,      83,      84,      85,      86,
    87,      88,       89,       91,       92,       93,       94,       96,      97,      99.1,    99.2,    99.3,
    99.4,    99.6,     99.7,     99.85,    99.91,    99.92,    99.93,    99.94,   99.96,   99.97,   99.98,   99.991,
    99.992,  99.993,   99.994,   99.996,   99.997,   99.998,   99.9991,  99.9992, 99.9993, 99.9994, 99.9996, 99.9997,
    99.9998, 99.99991, 99.99992, 99.99993, 99.99994, 99.99996, 99.99997, 99.99998};

// The format of label slot 1 at which MajorX leaves out the labels on both sides; the ticks are
// still planned.
constexpr int kFormatNone = 12;

int Rect(const PlotDocument &doc, int i) { return kv_NearestInt(doc.Drawn.PlotRect[i]); }

// Plans one axis and serves for one call, since Plan() moves the plan out. It holds references to
// the document and to the axis output, so both must outlive it.
class ProbabilityAxis {
 public:
  ProbabilityAxis(const DrawContext &context, const AxisOutput &axes, bool y, double step, LabelMeasure measure)
      : doc_(context.doc),
        room_(context, y),
        axes_(axes),
        y_(y),
        measure_(std::move(measure)),
        gridPen_(axes.grid != nullptr),
        h_(context.doc.Drawn.FontLineHeight[1]),
        cw_(context.doc.Drawn.FontCharWidth[1]),
        dir_(context.doc.LabelDir[y ? 2 : 1]),
        gridType_(axes.GridType(context.doc)) {
    const PlotDocument &doc = context.doc;
    // Bit 4 switches the axis from percent to fractions: the table entry 95 then becomes the value
    // 0.95, and complements are taken from 1 instead of 100.
    bool fractions = (doc.ProbabilityFlags & 4) != 0;
    unit_ = fractions ? 0.01 : 1;
    top_ = fractions ? 1 : 100;
    reversed_ = y && step < 0;
    AxisFrame f = y ? AxisFrame{Rect(doc, 1), Rect(doc, 3), Rect(doc, 0), Rect(doc, 2), -1, true}
                    : AxisFrame{Rect(doc, 0), Rect(doc, 2), Rect(doc, 1), Rect(doc, 3), 1, false};
    // Grid type 1 rules grid lines for both axes, 3 for X alone and 4 for Y alone. An axis without
    // grid lines gets ticks.
    bool grid = y ? (gridType_ == 1 || gridType_ == 4) : (gridType_ == 1 || gridType_ == 3);
    style_ = {f,
              y,
              grid,
              kv_TicksInside(doc),
              kv_TicksOutside(doc),
              doc.Drawn.LinePixelWidths[2] / 2,
              axes.majorTickLength,
              axes.minorTickLength};
    // Ticks are repeated on the opposite edge under grid type 2 for both axes, 3 for Y and 4 for
    // X. These cases never coincide with grid lines of the same axis.
    boxOpposite_ = y ? (gridType_ == 2 || gridType_ == 3) : (gridType_ == 2 || gridType_ == 4);
  }

  AxisPlan Plan() {
    // The table must be walked in its own order: an earlier label keeps its room, and a later one
    // that would touch it is left out. Sorting the table by value would change which labels
    // remain.
    for (double p : kLabelled) Major(Value(p));
    if (axes_.MinorGridLines(doc_, y_ ? 2 : 1) > 1)
      for (double p : kMinor) Minor(Value(p));
    plan_.blackPenAtEnd = true;
    return std::move(plan_);
  }

 private:
  // Turns a table percentage into an axis value. On a reversed Y axis 10 becomes 90, or 0.9 in
  // fractions, so the tables need no mirrored copy.
  double Value(double p) const { return reversed_ ? top_ - unit_ * p : unit_ * p; }
  int Position(double v) const { return y_ ? kv_DataToPlotY(doc_, 1, v) : kv_DataToPlotX(doc_, v); }
  // Allows one pixel beyond either end, so that rounding does not lose a value lying on the edge.
  // The ends are ordered first because the frame may run from the larger coordinate to the
  // smaller.
  bool Dropped(int p) const {
    int lo = std::min(style_.f.a0, style_.f.a1), hi = std::max(style_.f.a0, style_.f.a1);
    return p < lo - 1 || p > hi + 1;
  }
  void Text(char (&text)[33], double v) const {
    int slot = y_ ? 2 : 1;
    int length = kv_FormatNumberFor(kv_DrawnNumbers(doc_), text, sizeof text - 1, v, 0, axes_.SlotFormat(doc_, slot),
                                    doc_.ThousandsSeparators[slot], doc_.decimalplaces[slot]);
    // The clamp keeps the terminator within the 33 characters, and a negative length gives an
    // empty text.
    text[std::clamp(length, 0, 32)] = '\0';
  }
  void Major(double v);
  void MajorX(double v, int p);
  void Minor(double v);
  void Label(double v, int p, bool opposite, int x, int y, SIZE size);

  const PlotDocument &doc_;
  LabelRoom room_;
  const AxisOutput &axes_;
  bool y_;
  LabelMeasure measure_;
  bool gridPen_;
  int h_, cw_, dir_, gridType_;
  double unit_ = 1, top_ = 100;
  bool reversed_ = false;
  bool boxOpposite_ = false;
  TickStyle style_{};
  AxisPlan plan_;
  KeptLabels kept_, oppositeKept_;
};

// Adds one label to the plan. Text directions other than 1 and 2 count as 0, and the slot tells
// the edges apart: 1 and 2 for the X and Y axes, 3 and 4 for their opposite edges.
void ProbabilityAxis::Label(double v, int, bool opposite, int x, int y, SIZE size) {
  char text[33];
  Text(text, v);
  int labelDir = dir_ == 1 || dir_ == 2 ? dir_ : 0;
  int hAlign, vAlign = 0;
  if (!y_) {
    hAlign = opposite ? (dir_ == 0 ? 6 : 0) : (dir_ == 0 ? 6 : 2);
    if (opposite && dir_ == 0) vAlign = 8;
  } else {
    hAlign = dir_ == 2 ? 6 : opposite ? 0 : 2;
    if (!opposite && dir_ == 2) vAlign = 8;
  }
  int slot = y_ ? (opposite ? 4 : 2) : (opposite ? 3 : 1);
  plan_.labels.push_back(kv_MakeTickLabel(text, x, y, hAlign, vAlign, labelDir, slot, size));
}

void ProbabilityAxis::Major(double v) {
  int p = Position(v);
  if (Dropped(p)) return;
  const AxisFrame &f = style_.f;
  bool inside = f.inside(p);
  // A value not inside the frame gets a line only with grid type 0 or outward ticks. Its label is
  // tried in either case.
  if (inside || gridType_ == 0 || style_.outside) {
    bool grid = style_.grid && gridPen_;
    AxisPen pen = grid ? AxisPen::kGrid : AxisPen::kTick;
    int mask = grid ? doc_.MajorGridLineType : 1;
    kv_AddStyledTick(plan_, style_, false, true, p, pen, mask);
    if (boxOpposite_) kv_AddStyledTick(plan_, style_, true, true, p, pen, mask);
  }
  if (!y_) {
    MajorX(v, p);
    return;
  }
  int shift = style_.outside && !style_.grid ? style_.L : 0;
  int ly = p - h_ / 2;
  char text[33];
  Text(text, v);
  SIZE size = measure_(text, dir_);
  // Only the extent along the axis matters for overlap: the text's height, or its width when
  // direction 2 turns it along the Y axis.
  const LabelReach reach = room_.Around(v, dir_ == 2 ? size.cx : size.cy, 0);
  // The left label decides for both edges: when it finds no room, the complement on the right is
  // left out too.
  if (!kept_.Clear(reach)) return;
  kept_.Keep(reach);
  int dx = dir_ == 1 ? -cw_ : 0;
  int dyl = dir_ == 2 ? h_ / 2 : 0, dyr = dir_ == 1 ? h_ / 4 : dir_ == 2 ? h_ / 2 : 0;
  Label(v, p, false, Rect(doc_, 0) - cw_ - shift + dx, ly + dyl, size);
  if (gridType_ != 0 && (doc_.ProbabilityFlags & 2) != 0) {
    // The right edge shows the complement at the same position, so 90 on the left faces 10 on the
    // right.
    Text(text, top_ - v);
    Label(top_ - v, p, true, Rect(doc_, 2) + cw_ + shift + dx, ly + dyr, measure_(text, dir_));
  }
}

// The labels below the plot and, when asked, the complements above it, each side thinned on its own.
void ProbabilityAxis::MajorX(double v, int p) {
  if (axes_.SlotFormat(doc_, 1) == kFormatNone) return;
  int shift = style_.outside && !style_.grid ? style_.L - h_ / 4 : 0;
  int dx = dir_ == 0 ? 0 : dir_ == 1 ? kv_TruncatedPlotCoordinate(-0.35f * h_) : -(h_ / 2);
  int dx2 = dir_ == 0 ? 0 : dir_ == 1 ? kv_TruncatedPlotCoordinate(-0.5f * h_) : -(h_ / 2);
  int dy = dir_ == 1 ? kv_TruncatedPlotCoordinate(-0.35f * h_) : 0;
  // The room is reckoned around v even when the text shows its complement, because both stand at
  // the same place on the axis. The caller passes the KeptLabels of the side concerned, so a wide
  // text on one side does not displace a label on the other.
  auto attempt = [&](double value, KeptLabels &kept, bool opposite) {
    char text[33];
    Text(text, value);
    SIZE size = measure_(text, dir_);
    // Kept labels stand a character's width apart.
    const LabelReach reach = room_.Around(v, dir_ == 0 ? size.cx : size.cy, cw_);
    if (!kept.Clear(reach)) return;
    kept.Keep(reach);
    int line = opposite ? Rect(doc_, 3) - h_ / 2 - shift : Rect(doc_, 1) + h_ / 2 + shift;
    Label(value, p, opposite, p + (opposite ? dx2 : dx), line + dy, size);
  };
  attempt(v, kept_, false);
  if (gridType_ != 0 && (doc_.ProbabilityFlags & 1) != 0) attempt(top_ - v, oppositeKept_, true);
}

// Minor divisions carry no labels, and so take no room from the major ones.
void ProbabilityAxis::Minor(double v) {
  int p = Position(v);
  if (Dropped(p)) return;
  AxisPen pen = style_.grid ? AxisPen::kMinorGrid : AxisPen::kMinorTick;
  int mask = style_.grid ? doc_.MinorGridLineType : 1;
  kv_AddStyledTick(plan_, style_, false, false, p, pen, mask);
  if (!style_.grid && boxOpposite_) kv_AddStyledTick(plan_, style_, true, false, p, pen, mask);
}

}  // namespace

// The fixed step of 1 keeps reversed_ false for the X axis.
AxisPlan kv_PlanProbabilityXAxis(DrawContext &context, const AxisOutput &axes, LabelMeasure measure) {
  return ProbabilityAxis(context, axes, false, 1, std::move(measure)).Plan();
}

AxisPlan kv_PlanProbabilityYAxis(DrawContext &context, const AxisOutput &axes, double step, LabelMeasure measure) {
  return ProbabilityAxis(context, axes, true, step, std::move(measure)).Plan();
}

void kv_DrawProbabilityXAxis(DrawContext &context, const AxisOutput &axes) {
  TickLabelOutput output(context, axes);
  kv_DrawAxisPlan(output, kv_PlanProbabilityXAxis(context, axes, output.Measurer()));
}

// Only the sign of step[0] has an effect; its size and step[1] are not used.
void kv_DrawProbabilityYAxis(DrawContext &context, const AxisOutput &axes, const double (&step)[2]) {
  TickLabelOutput output(context, axes);
  kv_DrawAxisPlan(output, kv_PlanProbabilityYAxis(context, axes, step[0], output.Measurer()));
}

}  // namespace kv_plotaxes
