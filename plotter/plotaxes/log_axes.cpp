#include "plotaxes/log_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "axes/number_format.h"
#include "axes/rounding.h"
#include "plotaxes/axis_geometry.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/label_room.h"
#include "plotaxes/log_digits.h"
#include "plotaxes/tick_labels.h"
#include "support/device_coordinates.h"

inline namespace kv_plotaxes {

namespace {

constexpr double kPi = 3.141592653589793;
bool Same(const LogDigit &a, const LogDigit &b) { return a.e == b.e && a.m == b.m; }

// Neighbour labels of a digit's label (index m) and of a subdivision's (index j, in tenths).
constexpr int kDigitPrevious[10] = {0, 0, 1, 2, 3, 1, 5, 5, 7, 8};
constexpr int kDigitNext[10] = {0, 0, 5, 5, 5, 10, 7, 10, 10, 10};
constexpr int kTenthPreviousLow[10] = {0, 0, 0, 2, 3, 0, 5, 5, 7, 8};
constexpr int kTenthNextLow[10] = {0, 2, 5, 5, 5, 10, 7, 10, 10, 10};
constexpr int kTenthPreviousHigh[10] = {0, 0, 0, 0, 2, 0, 4, 0, 6, 0};

// One side of the axis in one pass: its label slot, format and pi factor, and the extents its positions use.
struct Side {
  bool opposite;
  int slot;
  int format;
  double pi;
  double la, lb;  // log10 of the extents at the low and high ends
};

// Which labels are kept is decided in inches along the axis (LabelRoom), rightwards or upwards, so that every output
// keeps the same ones; the labels are placed in the device's units.
class LogAxis {
 public:
  LogAxis(DrawContext &context, const AxisOutput &axes, bool y, LabelMeasure measure)
      : doc_(context.doc),
        room_(context, y),
        inches_(context),
        axes_(axes),
        y_(y),
        measure_(std::move(measure)),
        gridPen_(axes.grid != nullptr),
        L_(axes.majorTickLength),
        l_(axes.minorTickLength),
        w_(doc_.Drawn.LinePixelWidths[2] / 2),
        h_(doc_.Drawn.FontLineHeight[1]),
        cw_(doc_.Drawn.FontCharWidth[1]),
        gap_(inches_.CharWidth(cw_)),
        line_(inches_.LineHeight(h_)),
        gridType_(axes.GridType(doc_)),
        gridDir_(y ? (gridType_ == 1 || gridType_ == 4) : (gridType_ == 1 || gridType_ == 3)),
        in_(kv_TicksInside(doc_)),
        out_(kv_TicksOutside(doc_)),
        dir_(doc_.LabelDir[y ? 2 : 1]),
        minorOn_(axes.MinorGridLines(doc_, y ? 2 : 1) > 1) {
    frame_ = y ? AxisFrame{Rect(1), Rect(3), Rect(0), Rect(2), -1, true}
               : AxisFrame{Rect(0), Rect(2), Rect(1), Rect(3), 1, false};
    SetLimits();
  }

  AxisPlan plan;

  bool Run(double a, double b, double step, double a2, double b2);

 private:
  int Rect(int i) const { return kv_NearestInt(doc_.Drawn.PlotRect[i]); }
  int Format(int slot) const {
    int code = axes_.SlotFormat(doc_, slot);
    return code == 11 && doc_.LogTicks == 0 ? 31 : code;
  }
  double PiOf(int slot) const {
    int code = axes_.SlotFormat(doc_, slot);
    return code == 7 || code == 8 ? kPi : 1.0;
  }
  double Fraction(const Side &side, double v) const { return kv_SafeRatio(std::log10(v) - side.la, side.lb - side.la); }
  int Position(const Side &side, double v) const {
    return kv_NearestInt(frame_.a0 + (frame_.a1 - frame_.a0) * Fraction(side, v));
  }
  // The place of v in inches along the axis, rightwards or upwards.
  double Place(const Side &side, double v) const { return room_.AtFraction(Fraction(side, v)); }

  void SetLimits();
  void Tick(const Side &side, int p, bool major, AxisPen pen, int mask);
  // The label of value v at position p on the side.
  void Emit(const Side &side, double v, int p);
  // The size of the label of v in inches (LabelInches), set in direction dir.
  TextInches MeasureValue(const Side &side, double v, int dir = 0) const;
  int AnchorAlong(const Side &side, int p) const;
  // AnchorAlong in inches along the axis from the place of v.
  double AnchorPlace(const Side &side, double v) const;
  bool NeighboursClear(const Side &side, double v, double previous, double next) const;
  // Where the label placed last ends (in inches along the axis, in the run's direction) and its own far edge there.
  struct LastEdge {
    double last, end;
  };
  LastEdge EdgeAfter(const Side &side, double v, TextInches size) const;
  bool EdgeClear(const Side &side, double v, const LastEdge &edge) const;
  bool LastEdgeClear(const Side &side, double v) const { return EdgeClear(side, v, {last_, lastEnd_}); }
  void MoveLastEdge(const Side &side, double v, TextInches size);
  bool LeavesNextDecade(const Side &side, double v, const LogDigit &d, double b, bool second) const;
  bool WithinLimits(const Side &side, int p, int margin) const;
  void Pass(Side side, double a0, double b, LogDigit start, LogDigit end, bool second);

  const PlotDocument &doc_;
  LabelRoom room_;
  LabelInches inches_;
  const AxisOutput &axes_;
  bool y_;
  LabelMeasure measure_;
  bool gridPen_;
  int L_, l_, w_, h_, cw_;
  double gap_;   // the least room between two labels along the X axis, in inches: a character of the label font
  double line_;  // the label font's line height, in inches
  int gridType_;
  bool gridDir_, in_, out_;
  int dir_;
  bool minorOn_;
  AxisFrame frame_{};
  int sign_ = 1;
  double last_ = 0;     // in inches along the axis: where the label placed last ends in the run's direction
  double lastEnd_ = 0;  // an upright X label's own far edge there
  int leftTop_ = 0, leftBottom_ = 0, rightTop_ = 0, rightBottom_ = 0;
  // Second labels at the primary ticks: none, X2 = A + B X1 / Y2 = C + D Y1, or an independent axis's digits.
  enum class Shared { kNone, kRelated, kIndependent } shared_ = Shared::kNone;
  Side sharedSide_{};
  LogDigit sharedDigit_{};
};

void LogAxis::SetLimits() {
  int y0 = Rect(1), y1 = Rect(3);
  int xDir = doc_.LabelDir[1];
  bool x2 = doc_.XAxisMode == 1;
  leftTop_ = rightTop_ = 0;
  leftBottom_ = rightBottom_ = 2 * y0;
  if (!y_) return;
  if (dir_ == 2 && xDir == 0) {
    leftBottom_ = rightBottom_ = y0;
    if (x2) leftTop_ = rightTop_ = y1;
  } else if ((dir_ == 2 && xDir == 1) || (dir_ == 1 && xDir != 2)) {
    leftBottom_ = y0;
    if (x2) rightTop_ = y1;
  }
}

void LogAxis::Tick(const Side &side, int p, bool major, AxisPen pen, int mask) {
  TickStyle style{frame_, y_, gridDir_, in_, out_, w_, L_, l_};
  kv_AddStyledTick(plan, style, side.opposite, major, p, pen, mask);
}

double LogAxis::AnchorPlace(const Side &side, double v) const {
  // The anchor's offset from the tick is a share of the line height.
  const int p = Position(side, v), offset = AnchorAlong(side, p) - p;
  const double inches = h_ > 0 ? offset * line_ / h_ : room_.Inches(offset);
  return Place(side, v) + (y_ ? -1 : 1) * inches;  // device Y runs downwards
}

int LogAxis::AnchorAlong(const Side &side, int p) const {
  if (!y_) {
    int dx = dir_ == 0 ? 0 : dir_ == 1 ? kv_TruncatedPlotCoordinate(-0.35f * h_) : -(h_ / 2);
    return p + dx;
  }
  int dy = dir_ == 2 ? h_ / 2 : dir_ == 1 && side.opposite ? h_ / 4 : 0;
  return p - h_ / 2 + dy;
}

TextInches LogAxis::MeasureValue(const Side &side, double v, int dir) const {
  char text[33];
  int length = kv_FormatNumberFor(kv_DrawnNumbers(doc_), text, sizeof text - 1, v * side.pi, 0, side.format,
                                  doc_.ThousandsSeparators[side.slot], doc_.decimalplaces[side.slot]);
  text[std::clamp(length, 0, 32)] = '\0';
  return inches_.Text(text, measure_(text, dir));
}

void LogAxis::Emit(const Side &side, double v, int p) {
  char text[33];
  int length = kv_FormatNumberFor(kv_DrawnNumbers(doc_), text, sizeof text - 1, v * side.pi, 0, side.format,
                                  doc_.ThousandsSeparators[side.slot], doc_.decimalplaces[side.slot]);
  text[std::clamp(length, 0, 32)] = '\0';
  SIZE size = measure_(text, dir_);
  int labelDir = dir_ == 1 || dir_ == 2 ? dir_ : 0;
  int x, y, hAlign, vAlign;
  if (!y_) {
    int sigma = Rect(1) - Rect(3) >= 0 ? 1 : -1;
    int shift = out_ && !gridDir_ ? L_ - h_ / 4 : 0;
    int dy = dir_ == 1 ? kv_TruncatedPlotCoordinate(-0.35f * h_) : 0;
    if (!side.opposite) {
      x = AnchorAlong(side, p), y = Rect(1) + sigma * h_ / 2 + shift + dy;
      hAlign = dir_ == 0 ? 6 : 2, vAlign = 0;
    } else {
      int dx2 = dir_ == 0 ? 0 : dir_ == 1 ? kv_TruncatedPlotCoordinate(-0.5f * h_) : -(h_ / 2);
      x = p + dx2, y = Rect(3) - sigma * h_ / 2 - shift + dy;
      hAlign = dir_ == 0 ? 6 : 0, vAlign = dir_ == 0 ? 8 : 0;
    }
  } else {
    int shift = out_ && !gridDir_ ? L_ : 0;
    int dx = dir_ == 1 ? -cw_ : 0;
    if (!side.opposite) {
      x = Rect(0) - cw_ - shift + dx, y = p - h_ / 2 + (dir_ == 2 ? h_ / 2 : 0);
      hAlign = dir_ == 2 ? 6 : 2, vAlign = dir_ == 2 ? 8 : 0;
    } else {
      x = Rect(2) + cw_ + shift + dx, y = p - h_ / 2 + (dir_ == 1 ? h_ / 4 : dir_ == 2 ? h_ / 2 : 0);
      hAlign = dir_ == 2 ? 6 : 0, vAlign = 0;
    }
  }
  plan.labels.push_back(kv_MakeTickLabel(text, x, y, hAlign, vAlign, labelDir,
                                         y_ ? (side.opposite ? 4 : 2) : (side.opposite ? 3 : 1), size));
}

bool LogAxis::EdgeClear(const Side &side, double v, const LastEdge &edge) const {
  // How far past the last label's end the anchor stands, less the gap along X; all before that end is taken.
  const double beyond = sign_ * (AnchorPlace(side, v) - edge.last) - (y_ ? 0 : gap_);
  if (kv_ReachesMeet({-HUGE_VAL, 0}, {beyond, HUGE_VAL})) return false;
  if (y_ || dir_ != 0) return true;
  // A label wider than the last one reaches back past its centre by more than half of it: its own edge keeps the gap.
  const double start = sign_ * (Place(side, v) - edge.end) - MeasureValue(side, v).width / 2;
  return !kv_ReachesMeet({-HUGE_VAL, 0}, {start - gap_, HUGE_VAL});
}

LogAxis::LastEdge LogAxis::EdgeAfter(const Side &side, double v, TextInches size) const {
  return {AnchorPlace(side, v) + sign_ * (y_ ? (side.opposite ? size.height : line_) : size.width),
          Place(side, v) + sign_ * size.width / 2};
}

void LogAxis::MoveLastEdge(const Side &side, double v, TextInches size) {
  const LastEdge edge = EdgeAfter(side, v, size);
  last_ = edge.last, lastEnd_ = edge.end;
}

// Whether a label of v between decades (digit d) leaves the label of the next decade within the axis its room: the
// decade's label wins over the labels between.
bool LogAxis::LeavesNextDecade(const Side &side, double v, const LogDigit &d, double b, bool second) const {
  const double decade = kv_LogDigitValue(1, d.e + 1);
  if (decade > b || !WithinLimits(side, Position(side, decade), second ? h_ : h_ / 2)) return true;
  return EdgeClear(side, decade, EdgeAfter(side, v, MeasureValue(side, v, dir_)));
}

bool LogAxis::WithinLimits(const Side &side, int p, int margin) const {
  if (!y_) return true;
  int top = side.opposite ? rightTop_ : leftTop_, bottom = side.opposite ? rightBottom_ : leftBottom_;
  return p - margin > top && p + margin < bottom;
}

// Whether the label of v keeps clear of the labels of its neighbour values.
bool LogAxis::NeighboursClear(const Side &side, double v, double previous, double next) const {
  // The stretch of a label of v, `across` inches long, with half the gap on either side.
  const auto reach = [&](double value, double across, double gap) {
    const double centre = Place(side, value), half = (across + gap) / 2;
    return LabelReach{centre - half, centre + half};
  };
  if (!y_) {
    const auto width = [&](double value) { return dir_ == 0 ? MeasureValue(side, value).width : line_; };
    const LabelReach here = reach(v, width(v), 2 * gap_);
    return !kv_ReachesMeet(here, reach(previous, width(previous), 0)) &&
           !kv_ReachesMeet(here, reach(next, width(next), 0));
  }
  const TextInches size = MeasureValue(side, v);
  const double hc = dir_ == 2 ? size.width : size.height;
  const LabelReach here = reach(v, 2 * hc, 0);
  return !kv_ReachesMeet(here, reach(previous, 0, 0)) && !kv_ReachesMeet(here, reach(next, 0, 0));
}

void LogAxis::Pass(Side side, double a0, double b, LogDigit d, LogDigit end, bool second) {
  double A = second ? kv_LogDigitValue(d.m, d.e) : a0;
  bool reached = false;
  bool boxOpposite = !y_ ? ((gridType_ == 2 || gridType_ == 4 || gridType_ == 5) && doc_.XAxisMode != 1)
                         : ((gridType_ == 2 || gridType_ == 3) && doc_.YAxisType != 1);
  Side opposite = sharedSide_;
  // The main label emitted last (its place in the plan, its position and size) and how many there are: the end's
  // label takes the place of one it would crowd.
  size_t lastLabel = 0;
  int labels = 0;
  double lastValue = 0;
  TextInches lastSize{0, 0};
  const auto label = [&](double v, int p) {
    lastLabel = plan.labels.size(), ++labels, lastValue = v;
    Emit(side, v, p);
    lastSize = MeasureValue(side, v, dir_);
    MoveLastEdge(side, v, lastSize);
  };
  for (int guard = 0; guard < kMaxOwnTicks && (kv_LogDigitBefore(d, end) || Same(d, end)); ++guard) {
    bool atEnd = Same(d, end);
    bool major = minorOn_ || d.m == 1;
    bool shown = !second || A >= a0;
    int p = Position(side, A);
    // The tick line.
    if (shown) {
      bool frameThere = !second ? (atEnd && gridType_ != 0 && !out_ && A == b) : (atEnd && gridType_ != 0 && !out_);
      bool nullPen = !second && gridDir_ && gridPen_ && (A == a0 || A == b);
      if (!frameThere && !nullPen) {
        bool grid = !second && gridDir_ && gridPen_;
        Tick(side, p, major, grid ? AxisPen::kGrid : AxisPen::kTick, grid ? doc_.MajorGridLineType : 1);
        if (!second && boxOpposite) {
          Side top = side;
          top.opposite = true;
          Tick(top, p, major, AxisPen::kTick, 1);
        }
      }
    }
    // The labels.
    bool labelled = false, passed = false;
    if (shown && (d.m == 1 || A == a0 || A == b || atEnd)) {
      if (WithinLimits(side, p, second ? h_ : h_ / 2) && LastEdgeClear(side, A)) {
        label(A, p);
        labelled = passed = true;
      }
    } else if (shown && ((doc_.LogTicks >= 1 && d.m == 5) || (doc_.LogTicks >= 2 && d.m >= 2))) {
      double previous = kv_LogDigitValue(kDigitPrevious[d.m], d.e), next = kv_LogDigitValue(kDigitNext[d.m], d.e);
      if (NeighboursClear(side, A, previous, next)) {
        passed = true;
        if (LastEdgeClear(side, A) && (!y_ || WithinLimits(side, p, h_)) && LeavesNextDecade(side, A, d, b, second)) {
          label(A, p);
          labelled = true;
        }
      }
    }
    if (!second && shared_ != Shared::kNone) {
      bool wanted = y_ ? passed : labelled;
      if (wanted && shared_ == Shared::kRelated) {
        double related = y_ ? doc_.YPoly1 + doc_.YPoly2 * A * side.pi : doc_.X2Offset + doc_.X2Factor * A * side.pi;
        if (!y_ || WithinLimits(opposite, p, h_)) Emit(opposite, related / opposite.pi, p);
      }
      if (wanted && shared_ == Shared::kIndependent && WithinLimits(opposite, p, h_))
        Emit(opposite, kv_LogDigitValue(sharedDigit_.m, sharedDigit_.e), p);
    }
    // Subdivisions.
    double digitValue = kv_LogDigitValue(d.m, d.e);
    bool subdivide = second ? (y_ ? kv_LogDigitBefore(d, end) : digitValue < b) : (minorOn_ && A < b);
    if (minorOn_ && subdivide) {
      bool gridPen = !second && gridDir_;
      AxisPen pen = gridPen ? AxisPen::kMinorGrid : AxisPen::kMinorTick;
      int mask = gridPen ? doc_.MinorGridLineType : 1;
      int mark = -1;
      for (int j = 1; j <= 9; ++j) {
        if (d.m >= 5 && j % 2 != 0) continue;
        double v = (d.m + j / 10.0) * std::pow(10.0, d.e);
        bool inRange = second && y_ ? (v >= a0 && v < b) : (v > a0 && v < b);
        if (!inRange) continue;
        int q = Position(side, v);
        Tick(side, q, false, pen, mask);
        if (!second && !y_ && boxOpposite) {
          Side top = side;
          top.opposite = true;
          Tick(top, q, false, pen, mask);
        }
        if (!second && y_ && gridType_ == 5) {
          Side right = side;
          right.opposite = true;
          Tick(right, q, false, pen, mask);
        }
        if (doc_.LogTicks != 3) continue;
        int previous = d.m < 5 ? kTenthPreviousLow[j] : kTenthPreviousHigh[j];
        int next = d.m < 5 ? kTenthNextLow[j] : 10;
        if (mark >= 0) previous = std::min(previous, mark);
        double pv = (d.m + previous / 10.0) * std::pow(10.0, d.e), nv = (d.m + next / 10.0) * std::pow(10.0, d.e);
        if (NeighboursClear(side, v, pv, nv)) {
          Emit(side, v, q);
          mark = -1;
          if (!second && shared_ == Shared::kRelated) {
            double related = y_ ? doc_.YPoly1 + doc_.YPoly2 * v * side.pi : doc_.X2Offset + doc_.X2Factor * v * side.pi;
            Emit(opposite, related / opposite.pi, q);
          }
        } else if (mark < 0) {
          mark = previous;
        }
      }
    }
    kv_NextLogDigit(d);
    if (shared_ == Shared::kIndependent) kv_NextLogDigit(sharedDigit_);
    A = kv_LogDigitValue(d.m, d.e);
    if (A > b) break;
    if (A == b) reached = true;
  }
  if (second || reached) return;
  // The end value gets its label, in place of the label before it when that one is too near and not the first.
  int p = Position(side, b);
  const double along = !y_ && dir_ == 0 ? (lastSize.width + MeasureValue(side, b).width) / 2 + gap_ : line_;
  const double apart = std::abs(Place(side, b) - Place(side, lastValue));
  if (labels > 1 && shared_ == Shared::kNone && kv_ReachesMeet({0, along}, {apart, apart}))
    plan.labels.erase(plan.labels.begin() + static_cast<long>(lastLabel));
  Emit(side, b, p);
  if (shared_ == Shared::kRelated) {
    double related = y_ ? doc_.YPoly1 + doc_.YPoly2 * b * side.pi : doc_.X2Offset + doc_.X2Factor * b * side.pi;
    Emit(opposite, related / opposite.pi, p);
  }
}

bool LogAxis::Run(double a, double b, double step, double a2, double b2) {
  sign_ = step < 0 ? -1 : 1;
  int slot = y_ ? 2 : 1, slot2 = y_ ? 4 : 3;
  Side main{false, slot, Format(slot), PiOf(slot), 0, 0};
  a /= main.pi, b /= main.pi;
  main.la = std::log10(a), main.lb = std::log10(b);
  double a0 = sign_ < 0 ? b : a, end = sign_ < 0 ? a : b;
  LogDigit start{}, last{};
  if (!kv_LogDigitOf(a0, false, start) || !kv_LogDigitOf(end, true, last)) return false;
  last_ = lastEnd_ = -sign_ * HUGE_VAL;

  Side opposite{true, slot2, Format(slot2), PiOf(slot2), main.la, main.lb};
  sharedSide_ = opposite;
  int mode = doc_.YAxisType;
  bool related = y_ ? mode == 1 : doc_.XAxisMode == 1;
  bool sharedGrid = gridDir_ && doc_.IndependentTicks == 0;
  if (related && sharedGrid) shared_ = Shared::kRelated;
  if (y_ && mode == 2 && gridType_ != 0) {
    double a20 = (sign_ < 0 ? b2 : a2) / opposite.pi;
    if (kv_LogDigitOf(a20, true, sharedDigit_)) shared_ = Shared::kIndependent;
  }
  Pass(main, a0, end, start, last, false);

  bool ownPass = related && (y_ ? (gridType_ == 2 || gridType_ == 3)
                                : (gridType_ == 2 || gridType_ == 4) || (gridDir_ && doc_.IndependentTicks != 0));
  if (y_ && related && gridDir_ && doc_.IndependentTicks != 0) ownPass = true;
  if (!ownPass) return true;
  shared_ = Shared::kNone;
  double A = y_ ? doc_.YPoly1 : doc_.X2Offset, B = y_ ? doc_.YPoly2 : doc_.X2Factor;
  double lo = (A + B * a * main.pi) / opposite.pi, hi = (A + B * b * main.pi) / opposite.pi;
  double s0 = (A + B * a0 * main.pi) / opposite.pi, s1 = (A + B * end * main.pi) / opposite.pi;
  if (!(lo > 0) || !(hi > 0)) return false;
  opposite.la = std::log10(lo), opposite.lb = std::log10(hi);
  if (!kv_LogDigitOf(s0, true, start) || !kv_LogDigitOf(s1, true, last)) return false;
  if (kv_LogDigitValue(start.m, start.e) > s0) {
    if (--start.m == 0) start.m = 9, --start.e;
  }
  if (s0 > s1) return true;
  last_ = lastEnd_ = -sign_ * HUGE_VAL;
  Pass(opposite, s0, s1, start, last, true);
  return true;
}

}  // namespace

AxisPlan kv_PlanLogXAxis(DrawContext &context, const AxisOutput &axes, double a, double b, double step,
                         LabelMeasure measure, bool &ok) {
  LogAxis axis(context, axes, false, std::move(measure));
  ok = axis.Run(a, b, step, 0, 0);
  axis.plan.blackPenAtEnd = true;
  return std::move(axis.plan);
}

AxisPlan kv_PlanLogYAxis(DrawContext &context, const AxisOutput &axes, const double (&a)[2], const double (&b)[2],
                         const double (&step)[2], LabelMeasure measure, bool &ok) {
  LogAxis axis(context, axes, true, std::move(measure));
  ok = axis.Run(a[0], b[0], step[0], a[1], b[1]);
  axis.plan.blackPenAtEnd = true;
  return std::move(axis.plan);
}

void kv_DrawLogXAxis(DrawContext &context, const AxisOutput &axes, double a, double b, double step) {
  bool ok = true;
  TickLabelOutput output(context, axes);
  AxisPlan plan = kv_PlanLogXAxis(context, axes, a, b, step, output.Measurer(), ok);
  kv_DrawAxisPlan(output, plan);
  if (!ok) winport_log("The logarithmic X axis from %g to %g has no leading digit 1 to 9: its ticks stop", a, b);
}

void kv_DrawLogYAxis(DrawContext &context, const AxisOutput &axes, const double (&a)[2], const double (&b)[2],
                     const double (&step)[2]) {
  bool ok = true;
  TickLabelOutput output(context, axes);
  AxisPlan plan = kv_PlanLogYAxis(context, axes, a, b, step, output.Measurer(), ok);
  kv_DrawAxisPlan(output, plan);
  if (!ok) winport_log("A logarithmic Y axis from %g to %g has no leading digit 1 to 9: its ticks stop", a[0], b[0]);
}

}  // namespace kv_plotaxes
