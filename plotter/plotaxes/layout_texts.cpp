/*
 * Works out the room that tick labels and other edge texts need around a plot, as margins on its
 * four sides and overhangs past the ends of the horizontal axis. Each entry point clears the
 * margins and gives a Layout a way to measure text, either the caller's or the drawing's own.
 * YSide then fills mainly the left and right, and XSide the bottom, top and overhangs, both
 * branching on the scale type. YSide goes first because XSide reads its results for polar plots,
 * and a log axis it cannot measure ends the work before XSide.
 */
#include "plotaxes/layout_texts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "axes/number_format.h"
#include "axes/rounding.h"
#include "axes/tick_spacing.h"
#include "drawing/formatted_text.h"
#include "plotaxes/axis_geometry.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/log_digits.h"
#include "plotaxes/tick_labels.h"
#include "support/device_coordinates.h"
#include "documents/scale_type_names.h"

inline namespace kv_plotaxes {

namespace {

constexpr int kFormatNone = 12;
constexpr int kNumbersFont = 1;
constexpr int kNoteFont = 7;
// A box turned by 45 degrees reaches about 0.7 * (cx + cy) both across and down: a label of 60 by
// 20 takes 56 each way.
const double kTurned = static_cast<double>(0.7f);

// YSide and XSide write into the caller's margins through m_. These must start at zero, because
// Fold can raise a margin but not lower it.
class Layout {
 public:
  // plainDc: where group names are measured in its current font; none leaves them 0 by 0.
  Layout(const PlotDocument &doc, int majorTickLength, LayoutMeasure measure, HDC plainDc, LayoutMargins &m)
      : doc_(doc), tickLength_(majorTickLength), measure_(std::move(measure)), plainDc_(plainDc), m_(m) {}

  bool YSide(const double (&yFirst)[2], const double (&yLast)[2], int yCount, const double (&yStep)[2], double xFirst,
             int xCount, double xStep);
  void XSide(const double (&yFirst)[2], int yCount, const double (&yStep)[2], double xFirst, int xCount, double xStep);

 private:
  // The slot picks the number format, separators and decimals: 1 for X, 2 for Y, 3 for the second
  // X scale, 4 for the second Y scale. The font is the Numbers font for all four.
  SIZE Number(double v, double step, int slot) const {
    char text[33];
    int length = kv_FormatNumberFor(kv_DrawnNumbers(doc_), text, sizeof text - 1, v, step, kv_SlotFormat(doc_, slot),
                                    doc_.ThousandsSeparators[slot], doc_.decimalplaces[slot]);
    // The formatter is given 32 characters of the 33, and the clamp keeps the terminator inside
    // the buffer whatever length it returns.
    text[std::clamp(length, 0, 32)] = '\0';
    return measure_(text, kNumbersFont);
  }
  // Stepping leaves rounding remains where a tick should be zero: -0.3 + 3 * 0.1 gives about
  // 5.6e-17, which could be formatted as a long number. Below a hundred-thousandth of the step it
  // counts as 0.
  static double Snapped(double v, double step) { return std::fabs(v) < std::fabs(step) / 100000 ? 0.0 : v; }
  // Room beside the plot by label direction: 1 is turned, 2 stands on end so that its height
  // counts, and otherwise the width counts.
  static int Side(SIZE s, int d) {
    if (d == 1) return kv_NearestInt(kTurned * (s.cx + s.cy));
    return d == 2 ? s.cy : s.cx;
  }
  // Room below or above the plot for labels that are not level. One standing on end takes its text
  // width as depth; callers handle level labels themselves by their height.
  static int Across(SIZE s, int d) { return d == 1 ? kv_NearestInt(kTurned * (s.cx + s.cy)) : s.cx; }
  static void Fold(int32_t &margin, int value) { margin = std::max(margin, value); }
  // How far the first and last labels reach past the ends of the axis. Level and upright ones are
  // centred on their ticks and stick out by half; a turned one lies wholly to the left of its
  // tick, so the right needs nothing.
  void Overhangs(SIZE first, SIZE last, int d) {
    m_.leftOverhang = d == 1   ? kv_TruncatedPlotCoordinate(kTurned * (first.cx + first.cy))
                      : d == 2 ? first.cy / 2
                               : first.cx / 2;
    m_.rightOverhang = d == 1 ? 0 : d == 2 ? last.cy / 2 : last.cx / 2;
  }
  bool None(int slot) const { return kv_SlotFormat(doc_, slot) == kFormatNone; }
  // The labels of an X run (or, with horizontal bars, a run standing below) folded across, j = 2 the second scale.
  void FoldRun(int32_t &margin, int count, int d, bool second, auto value) {
    for (int i = 1; i <= count; ++i) {
      SIZE s = value(i);
      // For turned labels of the second scale the text's height is left out, so 60 by 20 takes 42
      // and not 56.
      if (second && d == 1) s.cy = 0;
      Fold(margin, Across(s, d));
    }
  }
  // Has to come last: several branches assign the bottom and top outright, which would discard a
  // tick length added earlier.
  void TickAdjustment() {
    if ((doc_.TickOptions & 2) == 0) return;
    if (doc_.GridType != 1) m_.bottom += tickLength_;
    if (doc_.GridType == 2) m_.top += tickLength_;
  }
  // The measure of group names: the plain text extent in the current font.
  SIZE PlainMeasure(const char *text) const {
    SIZE size{0, 0};
    int length = static_cast<int>(strnlen(text, 80));
    while (length > 0 && text[length - 1] == ' ') --length;
    // Without a context the size stays 0 by 0, so group names then claim no room.
    if (plainDc_ != nullptr) GetTextExtentPoint32A(plainDc_, text, length, &size);
    return size;
  }

  const PlotDocument &doc_;
  int tickLength_;
  LayoutMeasure measure_;
  HDC plainDc_;
  LayoutMargins &m_;
};

// Returns false when the limits of a log axis cannot be turned into digits; the margins then keep
// what was folded in up to that point.
bool Layout::YSide(const double (&yFirst)[2], const double (&yLast)[2], int yCount, const double (&yStep)[2],
                   double xFirst, int xCount, double xStep) {
  int scale = doc_.ScaleType;
  int yDir = doc_.LabelDir[2], xDir = doc_.LabelDir[1];
  switch (scale) {
    case kLinearLogScale:
    case kLogLogScale:
    case kTripartiteScale:
    case kProbabilityLogScale:
      for (int j = 0; j < 2; ++j) {
        if (j == 1 && doc_.YAxisType == 0) break;
        int slot = j == 0 ? 2 : 4;
        if (None(slot)) continue;
        // Sorting the limits lets the walk below go upward on a reversed axis too.
        double lo = std::min(yFirst[j], yLast[j]), hi = std::max(yFirst[j], yLast[j]);
        LogDigit d{}, end{};
        if (!kv_LogDigitOf(lo, false, d) || !kv_LogDigitOf(hi, true, end)) return false;
        int32_t &margin = j == 0 ? m_.left : m_.right;
        Fold(margin, Side(Number(std::fabs(lo), 0, slot), yDir));
        // Every labelled digit up to the upper limit is measured, since the widest need not be at
        // either end. The guard ends the walk after kMaxOwnTicks steps even if the limit is not
        // reached.
        for (int guard = 0; guard < kMaxOwnTicks; ++guard) {
          kv_NextLogDigit(d);
          if (kv_LogDigitBefore(end, d)) break;
          Fold(margin, Side(Number(kv_LogDigitValue(d.m, d.e), 0, slot), yDir));
        }
      }
      return true;
    case kLinearProbabilityScale:
    case kLogProbabilityScale:
    case kProbabilityProbabilityScale:
      // One long percentage stands in for all labels, and both sides get the same room whether or
      // not there is a second axis.
      if (!None(2)) m_.left = m_.right = Side(Number(99.99999, 0, 2), yDir);
      return true;
    case kPolarScale: {
      m_.left = None(2) ? 0 : Number(yFirst[0] + (yCount - 1) * yStep[0], std::fabs(yStep[0]), 2).cx;
      // The right side takes the wider of the last radius label and an angle of 270, and the left
      // is then raised to match. Without angle labels the right is 0 and the left keeps the radius
      // label's width.
      m_.right = None(1) ? 0 : std::max<int32_t>(m_.left, Number(270, 0, 1).cx);
      m_.left = std::max(m_.left, m_.right);
      if ((doc_.TickOptions & 2) != 0) m_.left += tickLength_, m_.right += tickLength_;
      return true;
    }
    case kTriangleScale: {
      char text[33];
      // The corner value 100 is formatted without separators or decimals, so Number with its slot
      // settings is not used here.
      int length = kv_FormatNumberFor(kv_DrawnNumbers(doc_), text, sizeof text - 1, 100, 0, doc_.NumberFormatY, 0, 0);
      text[std::clamp(length, 0, 32)] = '\0';
      m_.left = m_.right = measure_(text, kNumbersFont).cx;
      double H = doc_.Drawn.FontLineHeight[kNoteFont];
      double W = doc_.Drawn.PlotRect[2] - doc_.Drawn.PlotRect[0];
      auto width = [&](const char *t) { return measure_(t, kNoteFont).cx; };
      int options = doc_.TriangleOptions;
      if ((options & 8) != 0) {
        // The wider the plot, the more of the name fits beside the slanting side within the plot's
        // own rectangle, so a share of W is taken off. In the next case a name 150 wide, with H =
        // 20 and W = 800, needs 150 + 42 - 100 = 92. A negative result changes nothing, as Fold
        // keeps the larger value.
        Fold(m_.left, width("gabbro ") + kv_NearestInt(1.5 * H - static_cast<double>(0.28f) * W));
        Fold(m_.right,
             width(" troctolite") + kv_NearestInt(static_cast<double>(1.02f) * H - static_cast<double>(0.275f) * W));
      } else if ((options & 0x10) != 0) {
        Fold(m_.left, width("orthopyroxenite ") + kv_NearestInt(static_cast<double>(2.1f) * H - 0.125 * W));
        Fold(m_.right, width(" clinopyroxenite") + kv_NearestInt(3.0 * H - 0.125 * W));
      } else if ((options & 0x20) != 0) {
        SIZE s = measure_("Ab  ", kNoteFont);
        Fold(m_.left, 3 * s.cx / 2);
        Fold(m_.right, 3 * s.cx / 2);
        // This case also needs room above the plot, which XSide leaves in place for triangles that
        // have X numbers.
        Fold(m_.top, 9 * s.cy / 4);
      }
      return true;
    }
    default: break;
  }
  if (doc_.DocumentKind == kKindOneD) {
    // With the plot rotated the group names stand at the left in place of numbers. They are
    // measured in the plain context's current font, not in the Numbers font.
    if (doc_.stat_rotated != 0) {
      for (int c = 1; c <= std::min(doc_.NumCurves, kMaxCurves); ++c)
        Fold(m_.left, Side(PlainMeasure(doc_.Legend[c]), yDir));
    } else {
      for (int i = 1; i <= yCount; ++i)
        Fold(m_.left, Side(Number(Snapped(yFirst[0] + (i - 1) * yStep[0], yStep[0]), std::fabs(yStep[0]), 2), yDir));
    }
    return true;
  }
  // Horizontal bars swap the axes: the X numbers stand at the sides, with the X formats and the X
  // label direction, and the Y numbers are left to XSide.
  if (kv_HorizontalBars(doc_)) {
    for (int j = 0; j < 2; ++j) {
      if (j == 1 && doc_.XAxisMode != 1) break;
      int slot = j == 0 ? 1 : 3;
      if (None(slot)) continue;
      for (int i = 1; i <= xCount; ++i) {
        double v = xFirst + (i - 1) * xStep;
        // The second scale is linear in the first: with an offset of 32 and a factor of 1.8, a
        // tick at 100 is labelled 212.
        if (j == 1) v = doc_.X2Offset + doc_.X2Factor * v;
        SIZE s = Number(v, std::fabs(xStep), slot);
        if (j == 1 && xDir == 1) s.cy = 0;
        Fold(j == 0 ? m_.left : m_.right, Side(s, xDir));
      }
    }
    return true;
  }
  for (int j = 0; j < 2; ++j) {
    if (j == 1 && doc_.YAxisType == 0) break;
    int slot = j == 0 ? 2 : 4;
    if (None(slot)) continue;
    double first = yFirst[j], interval = yStep[j];
    int32_t count = yCount;
    // Here the second axis has ticks of its own, so its limits are computed from the first axis's
    // and a new spacing is chosen; otherwise it shares the first axis's tick count and uses its
    // own start and step from the caller.
    if (j == 1 && doc_.YAxisType == 1 && (doc_.GridType == 2 || doc_.IndependentTicks != 0)) {
      double a = doc_.YPoly2 * yFirst[0] + doc_.YPoly1;
      double b = doc_.YPoly2 * (yFirst[0] + (yCount - 1) * yStep[0]) + doc_.YPoly1;
      interval = kv_ChooseTickSpacing(doc_.TickMethod, a, b, count, doc_.NumberFormatY2);
      // Also catches NaN, for which the comparison is false. Without a usable spacing the division
      // below would fail, so the second axis claims no room.
      if (!(std::fabs(interval) > 0) || !std::isfinite(interval)) continue;
      // Starts on a multiple of the spacing, cut towards zero: from 37 with a spacing of 10 it
      // starts at 30.
      first = std::trunc(a / interval) * interval;
      count = std::min<int32_t>(count, kMaxOwnTicks);
    }
    for (int i = 1; i <= count; ++i)
      Fold(j == 0 ? m_.left : m_.right,
           Side(Number(Snapped(first + (i - 1) * interval, interval), std::fabs(interval), slot), yDir));
  }
  return true;
}

// Fills the bottom, top and overhangs. Polar plots need the left and right margins from YSide
// here, so it must run afterwards.
void Layout::XSide(const double (&yFirst)[2], int yCount, const double (&yStep)[2], double xFirst, int xCount,
                   double xStep) {
  bool x2 = doc_.XAxisMode == 1;
  int xDir = doc_.LabelDir[1], yDir = doc_.LabelDir[2];
  // The group names below a one-dimensional plot are drawn whatever the X number format. They stay under the plot,
  // broken into lines or set smaller to their slots, so they reach past neither of its sides.
  if (doc_.DocumentKind == kKindOneD && doc_.stat_rotated == 0) {
    // At least one group is measured even when the document counts no curves, and the upper bound
    // keeps the index within the legends.
    int last = std::clamp(doc_.NumCurves, 1, kMaxCurves);
    m_.leftOverhang = m_.rightOverhang = 0;
    // The X title goes below the row of group names, drawn in the Numbers font.
    for (int g = 1; g <= last; ++g) {
      const std::string name(doc_.Legend[g], strnlen(doc_.Legend[g], sizeof doc_.Legend[g]));
      Fold(m_.bottom, measure_(name.c_str(), kNumbersFont).cy);
    }
    return TickAdjustment();
  }
  // With no numbers on either X scale nothing is reserved, not even the tick length, unless a
  // non-empty text label belongs to axis 0 at no offset. In that case room is measured as if
  // numbers were drawn.
  if (None(1) && (!x2 || None(3))) {
    bool custom = false;
    for (int k = 1; k <= std::min(doc_.NumAxisTextLabels, kMaxAxisTextLabels); ++k) {
      const AxisTextLabel &label = doc_.AxisTextLabels[k];
      if (label.Text[0] != '\0' && label.Axis == 0 && label.Offset == 0) custom = true;
    }
    if (!custom) {
      m_.leftOverhang = m_.rightOverhang = m_.bottom = m_.top = 0;
      return;
    }
  }
  switch (doc_.ScaleType) {
    case kLogLinearScale:
    case kLogLogScale:
    case kTripartiteScale:
    case kGrainSizeScale:
    case kLogProbabilityScale: {
      int s = xStep < 0 ? -1 : 1;
      // Rounding the logarithm puts the first label on a whole power of ten, and a start that is
      // not positive counts as 1. With xFirst = 1000 and a negative step the labels are 1000, 100,
      // 10 and so on.
      int e = xFirst > 0 ? kv_NearestInt(std::log10(xFirst)) : 0;
      auto value = [&](int i) { return std::pow(10.0, e + (i - 1) * s); };
      SIZE last = Number(value(xCount), 0, 1);
      Overhangs(Number(value(1), 0, 1), last, xDir);
      // Level labels are equally deep, so the last one's height will do; turned or upright ones
      // depend on their length, and each has to be measured.
      if (xDir == 0) {
        m_.bottom = last.cy;
        if (x2) m_.top = last.cy;
      } else {
        FoldRun(m_.bottom, xCount, xDir, false, [&](int i) { return Number(value(i), 0, 1); });
        if (x2)
          FoldRun(m_.top, xCount, xDir, true,
                  [&](int i) { return Number(doc_.X2Offset + doc_.X2Factor * value(i), 0, 3); });
      }
      return TickAdjustment();
    }
    case kProbabilityLinearScale:
    case kProbabilityLogScale:
    case kProbabilityProbabilityScale: {
      // A fixed sample stands in for the percentages, and room is set aside above the plot as well
      // as below, whatever the axis mode.
      SIZE s = measure_("99.999", kNumbersFont);
      if (xDir == 1) {
        m_.leftOverhang = kv_TruncatedPlotCoordinate(kTurned * (s.cx + s.cy));
        m_.rightOverhang = 0;
        m_.bottom = kv_NearestInt(kTurned * (s.cx + s.cy));
        // Turned labels on the top take the width's share alone, as FoldRun does for a second
        // scale.
        m_.top = kv_NearestInt(kTurned * s.cx);
      } else if (xDir == 2) {
        m_.leftOverhang = m_.rightOverhang = s.cy / 2;
        m_.bottom = m_.top = s.cx;
      } else {
        m_.leftOverhang = m_.rightOverhang = s.cx / 2;
        m_.bottom = m_.top = s.cy;
      }
      return TickAdjustment();
    }
    case kPolarScale: {
      // The spoke labels stand outside the circle and its line: at the left "180" (pi in radians) right-aligned on
      // it, with half a character to spare for the line and half a character from the page's edge.
      const bool radians = doc_.NumberFormatX == 7 || doc_.NumberFormatX == 8;
      const int half = Number(radians ? 3.141592653589793 : 180.0, 0, 1).cx + doc_.Drawn.FontCharWidth[kNumbersFont];
      // YSide's margins are a lower bound, so the overhangs also cover the radius labels and any
      // tick length added there.
      m_.leftOverhang = std::max<int>(m_.left, half), m_.rightOverhang = std::max<int>(m_.right, half);
      m_.bottom = m_.top = doc_.Drawn.FontLineHeight[kNumbersFont];
      return;
    }
    case kTriangleScale:
      // Sets the bottom alone and includes the tick length whatever TickOptions says; the other
      // margins stay as YSide left them.
      m_.bottom = kv_TruncatedPlotCoordinate(static_cast<double>(2.598f) * doc_.Drawn.FontCharWidth[kNumbersFont] +
                                             tickLength_);
      return;
    default: break;
  }
  if (kv_HorizontalBars(doc_)) {
    // With horizontal bars the Y values run along the bottom, so the Y format, step and label
    // direction apply.
    auto label = [&](int i) {
      return Number(Snapped(yFirst[0] + (i - 1) * yStep[0], yStep[0]), std::fabs(yStep[0]), 2);
    };
    SIZE last = label(yCount);
    Overhangs(label(1), last, yDir);
    if (yDir == 0) {
      m_.bottom = last.cy;
      if (doc_.YAxisType != 0) m_.top = last.cy;
    } else {
      FoldRun(m_.bottom, yCount, yDir, false, label);
      // The second Y scale is not measured here but gets the same depth as the first.
      if (doc_.YAxisType != 0) m_.top = m_.bottom;
    }
    return TickAdjustment();
  }
  auto label = [&](int i) { return Number(Snapped(xFirst + (i - 1) * xStep, xStep), std::fabs(xStep), 1); };
  SIZE last = label(xCount);
  Overhangs(label(1), last, xDir);
  if (xDir == 0) {
    m_.bottom = last.cy;
    if (x2) m_.top = last.cy;
  } else {
    FoldRun(m_.bottom, xCount, xDir, false, label);
    if (x2)
      FoldRun(m_.top, xCount, xDir, true, [&](int i) {
        // The top labels show converted values, which can be longer than those at the bottom, so
        // they are measured separately with the format of slot 3.
        return Number(doc_.X2Offset + doc_.X2Factor * (xFirst + (i - 1) * xStep), std::fabs(xStep), 3);
      });
  }
  TickAdjustment();
}

}  // namespace

namespace {

void MeasureWith(Layout &layout, const double (&yFirst)[2], const double (&yLast)[2], int yCount,
                 const double (&yStep)[2], double xFirst, int xCount, double xStep) {
  // XSide is skipped on failure, leaving the bottom and the overhangs at zero.
  if (!layout.YSide(yFirst, yLast, yCount, yStep, xFirst, xCount, xStep)) return;
  layout.XSide(yFirst, yCount, yStep, xFirst, xCount, xStep);
}

}  // namespace

// For callers with their own way of measuring. There is no plain context here, so the group names
// of a rotated one-dimensional plot add nothing to the left margin.
void kv_MeasureLayoutTextsBy(const PlotDocument &doc, int majorTickLength, LayoutMeasure measure,
                             const double (&yFirst)[2], const double (&yLast)[2], int yCount, const double (&yStep)[2],
                             double xFirst, int xCount, double xStep, LayoutMargins &margins) {
  margins = {};
  Layout layout(doc, majorTickLength, std::move(measure), nullptr, margins);
  MeasureWith(layout, yFirst, yLast, yCount, yStep, xFirst, xCount, xStep);
}

void kv_MeasureLayoutTexts(DrawContext &context, const AxisOutput &axes, const double (&yFirst)[2],
                           const double (&yLast)[2], int yCount, const double (&yStep)[2], double xFirst, int xCount,
                           double xStep, LayoutMargins &margins) {
  margins = {};
  const PlotDocument &doc = context.doc;
  HDC reference = context.reference;
  // Measures on the reference context in the font of the given slot. It holds references to the
  // context and document, which outlast the Layout since that ends with this call.
  const auto measure = [&context, &doc, reference](const char *text, int slot) {
    SIZE size{0, 0};
    kv_DrawFormattedText(context, reference, reference, text, kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[slot]),
                         static_cast<COLORREF>(doc.FontColor[slot]), 0, 0, 0, 0, size, 0, 0);
    return size;
  };
  // The reference context also serves for plain group names, in whatever font is selected there,
  // so the caller has to select that font beforehand.
  Layout layout(doc, axes.majorTickLength, measure, reference, margins);
  MeasureWith(layout, yFirst, yLast, yCount, yStep, xFirst, xCount, xStep);
}

}  // namespace kv_plotaxes
