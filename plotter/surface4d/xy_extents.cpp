/*
 * Works out the X and Y data extents of a document made of XY curves, along with the bar spacing,
 * the X order flags and the range of bubble and vector amplitudes. One statistics pass gathers
 * facts for each curve; the later steps mostly combine these facts and write the results into the
 * document. Curves that only supply bubble sizes, vector values or error values are marked first,
 * because the choice of the seed curve and the merging of ranges depend on those marks. The steps
 * share the object's fields, so their order in Run matters.
 */
#include <algorithm>
#include <cmath>

#include "documents/curve_visibility.h"
#include "documents/document_table.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "support/menu_state.h"
#include "surface4d/branches.h"
#include "surface4d/curve_statistics.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"
#include "surface4d/string_ids.h"
#include "documents/scale_type_names.h"

inline namespace kv_surface4d {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kPolarOpenExtent = 9.999999680285692e37;  // 1e38 held in single precision

// The N1.85 scale is not listed because it accepts X = 0; XExtents treats it separately.
bool LogX(int scale) {
  return scale == kLogLinearScale || scale == kLogLogScale || scale == kTripartiteScale || scale == kGrainSizeScale ||
         scale == kLogProbabilityScale;
}
bool LogY(int scale) {
  return scale == kLinearLogScale || scale == kLogLogScale || scale == kTripartiteScale ||
         scale == kProbabilityLogScale;
}
// On the other scales a request for independent axes is ignored and the curves share axis 1. The
// range test relies on the numeric order of the scale constants.
bool IndependentAxes(int scale) {
  return (scale >= kLinearScale && scale <= kTripartiteScale) || scale == kProbabilityLinearScale ||
         scale == kProbabilityLogScale || scale == kHydraulicScale;
}

// A low-high pair that may still be empty.
struct Extent {
  // The ends mean nothing as data until set is true, though YExtents uses the initial 0..0 for
  // axes without a curve.
  double low = 0, high = 0;
  bool set = false;
  void Seed(double l, double h) {
    low = l;
    high = h;
    set = true;
  }
  void Widen(double l, double h) {
    // The first range is taken as it is; comparing it with the initial zeros would pull 0 into
    // every extent.
    if (!set) return Seed(l, h);
    low = std::min(low, l);
    high = std::max(high, h);
  }
};

// Meant for a single Run: the bubble and vector marks are only ever switched on, so a second Run
// on the same object would start with the old ones.
class XYExtents {
 public:
  XYExtents(PlotDocument &doc, HWND owner) : doc_(doc), owner_(owner), scale_(doc.ScaleType) {}

  void Run() {
    curves_ = kv_CurveCount(doc_);
    // Has to come before the rules are filled in, or the statistics pass would use the cutoff as
    // it was before the limits.
    ForceMercatorCutoff();
    CurvePassRules rules;
    rules.fold_polar = scale_ == kPolarScale && (doc_.PolarOptions & 0x80) != 0;
    rules.fold_angle = doc_.PolarAngleUnit == 1 ? 180.0 : kPi;
    rules.cutoff = doc_.YCutoff != 0;
    rules.cutoff_low = doc_.YCutoffMin;
    rules.cutoff_high = doc_.YCutoffMax;
    rules.log_y = LogY(scale_);
    rules.signs = LogX(scale_) || scale_ == kHydraulicScale;
    kv_CurveStatistics(doc_, curves_, rules, facts_);
    // Folding shifts some angles by half a turn and so changes the X steps. The value -1 makes
    // XOrderFlags judge the spacing afresh.
    if (rules.fold_polar)
      for (int c = 1; c <= curves_; ++c) doc_.EvenXSpacing[c] = -1;

    MarkRoleCurves();
    AmplitudeRange();
    // In data-processing mode only curve 1 takes part in the X work, while the Y extents still run
    // over all curves_. Without curves the width is 0 and the loops do nothing.
    width_ = doc_.DataProcessMode != 0 ? std::min(1, curves_) : curves_;
    any_shown_ = false;
    for (int c = 1; c <= curves_; ++c) any_shown_ = any_shown_ || doc_.CurveHidden[c] == 0;
    first_ = FirstCountedCurve();
    XExtents();
    XOrderFlags();
    // Only the manual and working X limits are opened; DataXMin and DataXMax keep the measured
    // angles.
    if (scale_ == kPolarScale) {
      doc_.ManualXLow = doc_.WorkingXLow = -kPolarOpenExtent;
      doc_.ManualXHigh = doc_.WorkingXHigh = kPolarOpenExtent;
    }
    bool any_ascending = false;
    for (int c = 1; c <= width_; ++c) any_ascending = any_ascending || doc_.XSorted[c] == 1;
    if (any_ascending) kv_UpdateMenus();
    // A false result means the document is gone, so doc_ must not be touched after it.
    if (!DataProcessingCheck()) return;
    YExtents();
    kv_FinishExtents(doc_);
  }

 private:
  void ForceMercatorCutoff() {
    if (scale_ != kMercatorScale) return;
    if (doc_.YCutoff != 0) {
      if (doc_.YCutoffMin <= -85) doc_.YCutoffMin = -85;
      if (doc_.YCutoffMax >= 85) doc_.YCutoffMax = 85;
    } else {
      doc_.YCutoff = 1;
      doc_.YCutoffMin = -85;
      doc_.YCutoffMax = 85;
    }
  }

  bool InRange(int curve) const { return curve >= 1 && curve <= curves_; }

  void MarkRoleCurves() {
    // All marks are cleared before any is set, because a curve can name a source with a lower or a
    // higher number than its own.
    for (int c = 1; c <= curves_; ++c)
      doc_.HoldsErrorValues[c] = doc_.HoldsBubbleValues[c] = doc_.HoldsVectorAngles[c] = doc_.HoldsVectorMagnitudes[c] =
          0;
    for (int c = 1; c <= curves_; ++c) {
      for (int s = 0; s < 2; ++s) {
        // Only method 3 takes its error values from other curves. A source number outside the
        // range is skipped, but unlike the bubble and vector settings it is not cleared.
        if (doc_.ErrorBarType[s][c] == 0 || doc_.ErrorBarMethod[s][c] != 3) continue;
        for (int k = 1; k <= 2; ++k)
          if (InRange(doc_.ErrorBarSourceCurves[s][k][c]))
            doc_.HoldsErrorValues[doc_.ErrorBarSourceCurves[s][k][c]] = 1;
      }
      BubbleSettings &bubbles = doc_.Bubbles[c];
      if (bubbles.Symbol != 0) {
        if (!InRange(bubbles.AmplitudeCurve)) {
          bubbles.Symbol = 0;
        } else {
          doc_.HoldsBubbleValues[bubbles.AmplitudeCurve] = 1;
          bubble_curves_ = true;
        }
      }
      VectorSettings &vectors = doc_.Vectors[c];
      if (InRange(vectors.AngleCurve) && InRange(vectors.MagnitudeCurve)) {
        doc_.HoldsVectorMagnitudes[vectors.MagnitudeCurve] = 1;
        doc_.HoldsVectorAngles[vectors.AngleCurve] = 1;
        vector_curves_ = true;
      } else {
        vectors.AngleCurve = vectors.MagnitudeCurve = 0;
      }
    }
  }

  // The range of the bubble amplitudes and vector magnitudes, kept in entry 0 of the Z extents.
  void AmplitudeRange() {
    if (!bubble_curves_ && !vector_curves_) return;
    Extent range;
    for (int c = 1; c <= curves_; ++c) {
      bool supplies =
          (bubble_curves_ && doc_.HoldsBubbleValues[c]) || (vector_curves_ && doc_.HoldsVectorMagnitudes[c]);
      if (supplies && facts_[c].count > 0) range.Widen(doc_.CurveYMin[c], doc_.CurveYMax[c]);
    }
    // If no supplying curve has points, entry 0 keeps its former range.
    if (!range.set) return;
    // Vector lengths count without sign: -3..-1 becomes 1..3, and -3..2 becomes 0..3. Bubble
    // amplitudes in the same document share this range and are folded with it.
    if (vector_curves_ && range.low < 0) {
      if (range.high < 0)
        range.Seed(std::fabs(range.high), std::fabs(range.low));
      else
        range.Seed(0, std::max(std::fabs(range.low), range.high));
    }
    doc_.CurveZMin[0] = range.low;
    doc_.CurveZMax[0] = range.high;
  }

  bool SuppliesPlotData(int c) const {
    return doc_.HoldsBubbleValues[c] || doc_.HoldsVectorAngles[c] || doc_.HoldsVectorMagnitudes[c];
  }
  // The Y extents use this wider test, while the X extents use SuppliesPlotData: a curve of error
  // values still counts in X but adds nothing in Y.
  bool SuppliesAnyValues(int c) const { return SuppliesPlotData(c) || doc_.HoldsErrorValues[c]; }
  // A hidden curve is left out only when the preference is on and at least one curve is shown;
  // with all curves hidden there would be nothing left to measure.
  bool Counted(int c) const { return !(doc_.CurveHidden[c] != 0 && g_RecalcExtents != 0 && any_shown_); }

  // The curve that seeds the extents: the first counted curve that supplies no bubble or vector values and has
  // points (a curve that supplies error values may be chosen); 0 when there is none.
  int FirstCountedCurve() const {
    for (int c = 1; c <= width_; ++c)
      if (Counted(c) && !SuppliesPlotData(c) && facts_[c].count > 0) return c;
    return 0;
  }

  void XExtents() {
    Extent x;
    bool log_x = LogX(scale_), n185 = scale_ == kHydraulicScale;
    if (first_ != 0) x.Seed(doc_.CurveXMin[first_], doc_.CurveXMax[first_]);
    if (first_ != 0 && ((log_x && x.low <= 0) || (n185 && x.low < 0))) {
      // The low end takes the values in storage order until one is positive (N1.85: not negative).
      for (int c = first_; c <= width_ && (n185 ? x.low < 0 : x.low <= 0); ++c) {
        if (SuppliesPlotData(c) || facts_[c].count == 0) continue;
        if (doc_.CurveHidden[c] != 0 && (n185 || any_shown_)) continue;
        const CurveFacts &f = facts_[c];
        // A curve without a usable value leaves its last X as the low end, which keeps the loop
        // going to the next curve. For X values 0, 0, 5, 3 the low end becomes 5, and the loop
        // further down lowers it to 3.
        if (n185 ? f.has_nonnegative_x : f.has_positive_x)
          x.low = n185 ? f.first_nonnegative_x : f.first_positive_x;
        else
          x.low = f.last_x;
      }
    }
    // The spacing must be known here because the loop below adds it to the last X of each curve.
    if (scale_ == kBarChartScale) BarSpacing();
    for (int c = 1; c <= width_; ++c) {
      const CurveFacts &f = facts_[c];
      if (!Counted(c) || f.count == 0) continue;
      if (scale_ == kBarChartScale) {
        // Only the high end moves, to make room for the last bar; the low end remains that of the
        // seed curve.
        if (x.set) x.high = std::max(x.high, f.last_x + doc_.BarSpacing);
      } else if (n185) {
        if (f.has_nonnegative_x) x.Widen(f.nonnegative_x_low, f.nonnegative_x_high);
      } else if (log_x) {
        if (f.has_positive_x) x.Widen(f.positive_x_low, f.positive_x_high);
      } else if (!SuppliesPlotData(c)) {
        x.Widen(doc_.CurveXMin[c], doc_.CurveXMax[c]);
      }
    }
    // A document without a usable point keeps its former X extents.
    if (x.set) {
      doc_.DataXMin = x.low;
      doc_.DataXMax = x.high;
    }
  }

  void BarSpacing() {
    if (width_ == 1 && (doc_.BarChartOptions & 0x20) != 0) {
      doc_.BarSpacing = 0;
      return;
    }
    const CurveFacts &last = facts_[std::max(width_, 1)];
    // The search starts from the whole X span of the last curve and shrinks to the smallest step
    // of any curve. For X values 1, 2, 4 it starts at 3 and ends at 1. A curve with fewer than two
    // points has no step and limits the spacing to 1.
    double spacing = last.count > 0 ? std::fabs(last.last_x - last.first_x) : 1;
    for (int c = 1; c <= width_; ++c) {
      if (facts_[c].count < 2)
        spacing = std::min(spacing, 1.0);
      else
        spacing = std::min(spacing, facts_[c].smallest_step);
    }
    doc_.BarSpacing = spacing;
  }

  void XOrderFlags() {
    for (int c = 1; c <= width_; ++c) {
      const CurveFacts &f = facts_[c];
      // Negative flags are undecided and are settled here; 0 and 1 are kept. Order is settled
      // before spacing because a curve that is not sorted is never marked as evenly spaced.
      if (doc_.XSorted[c] < 0) doc_.XSorted[c] = f.descends ? 0 : 1;
      if (doc_.XSorted[c] == 0) doc_.EvenXSpacing[c] = 0;
      if (doc_.EvenXSpacing[c] < 0) doc_.EvenXSpacing[c] = f.count < 2 || f.evenly_spaced ? 1 : 0;
    }
  }

  // A document in data-processing mode whose source curve is not ordered in X leaves that mode with only
  // curve 1. Returns false when the document was closed while the message was shown.
  bool DataProcessingCheck() {
    if (!(doc_.DataProcessMode > 0 && doc_.XSorted[1] == 0)) return true;
    // The number is taken before the message is shown, since doc_ may no longer be valid
    // afterwards.
    const int number = kv_DocumentNumber(doc_);
    // While the message is up, other code that looks at this document finds it without curves.
    doc_.NumCurves = 0;
    kv_ShowStringMessage(owner_, kStrAbscissaNotMonotonic);
    if (kv_Document(number) != &doc_) return false;
    doc_.NumCurves = 1;
    kv_ResetCurveVisibility(doc_);
    if (g_DocumentWindows[number] != nullptr) InvalidateRect(g_DocumentWindows[number], nullptr, TRUE);
    // Restricts the Y extents that follow to curve 1.
    curves_ = std::min(curves_, 1);
    return true;
  }

  void YExtents() {
    bool log_y = LogY(scale_);
    // Bars stand on zero, so positive values of 5..7 count as 0..7. This comes before seeding and
    // merging, which both read the changed low end.
    for (int c = 1; c <= curves_; ++c)
      if (scale_ == kBarChartScale && facts_[c].y_range_low > 0) facts_[c].y_range_low = 0;

    auto contributes = [&](int c) {
      // A curve can have points and still no Y range, for instance when all its values lie outside
      // the cutoff.
      return Counted(c) && !SuppliesAnyValues(c) && facts_[c].count > 0 && facts_[c].has_y_range;
    };
    if (doc_.YAxisType == 2 && IndependentAxes(scale_)) {
      Extent axes[kMaxYAxes + 1];
      for (int c = 1; c <= curves_; ++c) {
        int k = doc_.AxisNum[c];
        // An axis number outside the array is skipped, so that curve affects no axis.
        if (k < 1 || k > kMaxYAxes || !contributes(c)) continue;
        axes[k].Widen(facts_[c].y_range_low, facts_[c].y_range_high);
      }
      // Every axis is seeded: one without a curve of its own gets 0..0.
      for (int k = 1; k <= kMaxYAxes; ++k) {
        doc_.Settled.YDataLow[k] = axes[k].low;
        doc_.Settled.YDataHigh[k] = axes[k].high;
      }
      return;
    }

    Extent y;
    // If the X seed has no Y range, the first contributing curve takes its place, searched among
    // all curves and not just the first width_.
    int seed = first_ != 0 && facts_[first_].has_y_range ? first_ : 0;
    for (int c = 1; c <= curves_ && seed == 0; ++c)
      if (contributes(c)) seed = c;
    if (seed != 0) y.Seed(facts_[seed].y_range_low, facts_[seed].y_range_high);
    if (seed != 0 && log_y && y.low <= 0) {
      for (int c = seed; c <= curves_ && y.low <= 0; ++c) {
        if (doc_.CurveHidden[c] != 0 || facts_[c].count == 0) continue;
        y.low = facts_[c].has_positive_y ? facts_[c].first_positive_y : facts_[c].last_y;
      }
    }
    bool stacked = scale_ == kBarChartScale && (doc_.BarChartOptions & 0x02) != 0 && curves_ > 1;
    if (!stacked) {
      // Starting at 2 loses nothing: if curve 1 contributes, it is already the seed. On a
      // logarithmic axis a range that reaches zero or below is left out as a whole.
      for (int c = 2; c <= curves_; ++c)
        if (contributes(c) && (!log_y || facts_[c].y_range_low > 0))
          y.Widen(facts_[c].y_range_low, facts_[c].y_range_high);
    } else {
      StackedSums(y);
    }
    if (y.set) {
      if (scale_ == kPolarScale && y.low > 0) y.low = 0;
      doc_.Settled.YDataLow[1] = y.low;
      doc_.Settled.YDataHigh[1] = y.high;
    }
    // With a single shared axis the others are reset, so no extents from an earlier setting
    // remain.
    for (int k = 2; k <= 4; ++k) doc_.Settled.YDataLow[k] = doc_.Settled.YDataHigh[k] = 0;
  }

  // Each point number's values of all counted curves summed apart by sign (zero counts as positive); each curve
  // adds only its own points.
  void StackedSums(Extent &y) {
    int longest = 0;
    CurveValues values[kMaxCurves + 1];
    for (int c = 1; c <= curves_; ++c) {
      if (!Counted(c) || SuppliesAnyValues(c)) continue;
      // Curves skipped above keep their initial entry, and the summing loop relies on its count
      // being 0 to pass over them.
      values[c] = kv_CurveValues(doc_, c);
      longest = std::max(longest, values[c].count);
    }
    for (int i = 0; i < longest; ++i) {
      double negative = 0, positive = 0;
      bool any = false;
      for (int c = 1; c <= curves_; ++c) {
        if (i >= values[c].count || !std::isfinite(values[c].y[i]) || !std::isfinite(values[c].x[i])) continue;
        (values[c].y[i] < 0 ? negative : positive) += values[c].y[i];
        any = true;
      }
      // Both sums start at 0, so the range of a point always includes zero: values 1 and 3 give
      // 0..4.
      if (any) y.Widen(negative, positive);
    }
  }

  PlotDocument &doc_;
  HWND owner_;
  int scale_;
  int curves_ = 0;
  int width_ = 0;
  int first_ = 0;
  bool any_shown_ = false;
  bool bubble_curves_ = false, vector_curves_ = false;
  CurveFacts facts_[kMaxCurves + 1];
};

}  // namespace

void kv_XYExtents(PlotDocument &doc, HWND owner) { XYExtents(doc, owner).Run(); }

}  // namespace kv_surface4d
