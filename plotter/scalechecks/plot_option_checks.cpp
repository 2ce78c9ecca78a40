/*
 * Decides whether the data of an XY document can be drawn on its scale type, and moves the
 * document to another scale when it cannot. kv_ValidateAndRedraw stores a requested scale, resets
 * settings that do not carry over and calls kv_CheckPlotOptions, which runs a Checks object over
 * the points and turns a failure code into a message, a refusal reason and a fallback scale. The
 * checks also write to the document: they can switch manual scaling off or clear a fraction
 * option. Contour documents go through kv_CheckContourLogScales, which drops logarithmic flags
 * axis by axis and leaves the scale type alone.
 */
#include "scalechecks/plot_option_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "axes/rounding.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/grain_size_scale.h"
#include "plotaxes/tripartite_units.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "surface4d/data_extents.h"
#include "surface4d/extent_data.h"
#include "support/frame_link.h"
#include "documents/scale_type_names.h"

inline namespace kv_scalechecks {

namespace {

// Negative, so it cannot be mistaken for a failure code, which is positive, or for 0, which means
// passed.
constexpr int kRestart = -2;

// The hydraulic scale is included although it can show 0; LogXChecks treats its manual extents
// separately. Grain size is logarithmic in X but not in Y.
bool LogX(int scale) {
  return scale == kLogLinearScale || scale == kLogLogScale || scale == kTripartiteScale || scale == kGrainSizeScale ||
         scale == kLogProbabilityScale || scale == kHydraulicScale;
}
bool LogY(int scale) {
  return scale == kLinearLogScale || scale == kLogLogScale || scale == kTripartiteScale ||
         scale == kProbabilityLogScale;
}
// The double probability scale is in this test and in ProbabilityX, so Run puts it through both
// checks.
bool ProbabilityY(int scale) {
  return scale == kLinearProbabilityScale || scale == kLogProbabilityScale || scale == kProbabilityProbabilityScale;
}
bool ProbabilityX(int scale) {
  return scale == kProbabilityLinearScale || scale == kProbabilityLogScale || scale == kProbabilityProbabilityScale;
}

// Text beyond 4095 characters is cut off by snprintf. The format reaches it as a parameter, so
// callers must match the conversions to the arguments themselves.
std::string Printf(const char *format, auto... values) {
  char text[4096];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// One run of the checks; a failure leaves its code (and for code 12 its text).
class Checks {
 public:
  // Keeps a reference, so the document must outlive the object, and the checks change it in place.
  explicit Checks(PlotDocument &doc) : doc_(doc) {}
  // 0 passed, a failure code, or kRestart after a fraction option was given up.
  int Run();
  const std::string &text() const { return text_; }
  ScaleRefusal refusal() const { return refusal_; }

 private:
  // Until set is true, lo and hi hold no data, and readers must test set first.
  struct Range {
    double lo = 0, hi = 0;
    bool set = false;
    void Add(double v) {
      // The first value sets both ends; without this the initial zeros would count, and 5 and 7
      // would give 0 to 7 instead of 5 to 7.
      if (!set) lo = hi = v, set = true;
      lo = std::min(lo, v), hi = std::max(hi, v);
    }
  };
  // Curves that hold bubble values, vector angles or magnitudes carry no positions of their own.
  // Only FindRanges filters with this; AnyPoint and the point loops go through every curve.
  bool Visible(int c) const {
    return doc_.CurveHidden[c] == 0 && doc_.HoldsBubbleValues[c] == 0 && doc_.HoldsVectorAngles[c] == 0 &&
           doc_.HoldsVectorMagnitudes[c] == 0;
  }
  // Keeps the loops within the rows a curve has room for; a negative count reads as 0.
  int Points(int c) const { return std::clamp(doc_.NumPoints[c], 0, doc_.CurvePoints); }
  double X(int i, int c) const { return kv_X(doc_, i, c); }
  double Y(int i, int c) const { return kv_Y(doc_, i, c); }
  // Returns the code so that a check can end with "return Fail(...)"; kv_CheckPlotOptions takes
  // the text and the reason from here for code 12 alone.
  int Fail(ScaleRefusal refusal, const std::string &text) {
    refusal_ = refusal;
    text_ = text;
    return 12;
  }
  void ManualOff() {
    // Clears the flags of both axes, even when only one had bad extents. Resetting ExtentsState as
    // well makes a later FindRanges measure the points instead of using the settled extents.
    doc_.ManualScaleFlags = 0;
    doc_.ExtentsState = 0;
  }
  // Asks whether to give up a fraction option; on Yes clears its bit.
  static bool GiveUpFractions(const char *question, int32_t &options, int32_t bit) {
    if (!kv_AskYesNo(kv_ActiveOwner(), question, g_AppTitle)) return false;
    // The cleared bit takes effect on the next run, where Run derives P_ or T_ again; callers
    // therefore return kRestart after a Yes.
    options &= ~bit;
    return true;
  }
  // Manual extents a probability axis cannot show switch manual scaling off.
  void RepairProbabilityExtents(double lo, double hi) {
    // Both ends are exclusive, as a probability axis has no place for 0 or for the upper limit:
    // with P_ at 100, extents of 1 to 99 stay and 0 to 100 are given up.
    if (lo > 0 && lo < P_ && hi > 0 && hi < P_) return;
    kv_ShowStringMessage(kv_ActiveOwner(), 54);
    ManualOff();
  }
  // Equal neighbours do not count as going back: 1, 2, 2, 3 gives false and 1, 3, 2 gives true.
  bool GoesBack(int c) const {
    for (int i = 2; i <= Points(c); ++i)
      if (X(i, c) < X(i - 1, c)) return true;
    return false;
  }
  // Points and curves are numbered from 1. The search stops at the first match, and a document
  // without points gives false, which matters to Mercator, where a missing match is the failure.
  bool AnyPoint(auto test) const {
    for (int c = 1; c <= curves_; ++c)
      for (int i = 1; i <= Points(c); ++i)
        if (test(X(i, c), Y(i, c))) return true;
    return false;
  }
  void FindRanges();
  int Mercator();
  int LogXChecks(int scale);
  int LogYChecks();
  int Tripartite();
  int ProbabilityYChecks();
  int Triangle();
  int ProbabilityXChecks();
  int GrainSize();
  int BarChart();

  PlotDocument &doc_;
  std::string text_;
  ScaleRefusal refusal_ = ScaleRefusal::kNone;
  int curves_ = 0;
  // Upper limit of a probability and the full sum of a triangle plot, each 1 when its fraction
  // option is on and 100 otherwise.
  double P_ = 100, T_ = 100;
  Range x_;
  // Indexed by curve number, so slot 0 stays unused.
  Range xOf_[kMaxCurves + 1], yOf_[kMaxCurves + 1];
  // False when the settled extents were taken, in which case xOf_ and yOf_ were not filled and
  // must not be used.
  bool perCurve_ = false;
};

// An ExtentsState of 1 lets the settled X extents stand in for a scan of the points. Otherwise the
// visible curves are measured, each by itself and together in x_.
void Checks::FindRanges() {
  perCurve_ = doc_.ExtentsState != 1;
  if (!perCurve_) {
    // The settled extents may run from high to low, so they are put in order for the comparisons
    // that follow.
    x_ = Range{std::min(doc_.Settled.ExtentXLow, doc_.Settled.ExtentXHigh),
               std::max(doc_.Settled.ExtentXLow, doc_.Settled.ExtentXHigh), true};
    return;
  }
  for (int c = 1; c <= curves_; ++c) {
    // Reset before the visibility test, so a hidden curve ends with an unset range and is passed
    // over later.
    xOf_[c] = yOf_[c] = Range{};
    if (!Visible(c)) continue;
    for (int i = 1; i <= Points(c); ++i) {
      xOf_[c].Add(X(i, c));
      x_.Add(X(i, c));
      double y = Y(i, c);
      // The cutoff limits only the Y range. With a cutoff of 0 to 10, a point at Y = 50 still
      // widens the X range.
      if (doc_.YCutoff == 0 || (y >= doc_.YCutoffMin && y <= doc_.YCutoffMax)) yOf_[c].Add(y);
    }
  }
}

// The two directions are judged differently: one longitude beyond 360 degrees refuses the plot,
// while a single latitude within 85 degrees is enough to keep it.
int Checks::Mercator() {
  if (x_.set && (x_.lo < -360 || x_.hi > 360))
    return Fail(ScaleRefusal::kMercatorLongitudes,
                "For a Mercator Projection, x values (longitudes) must be between +/- 360 degrees.");
  if (!AnyPoint([](double, double y) { return y >= -85 && y <= 85; }))
    return Fail(ScaleRefusal::kMercatorLatitudes,
                "All latitudes are outside the range +/- 85 degrees. For a Mercator Projection at least one point "
                "must fall in that range.");
  return 0;
}

int Checks::LogXChecks(int scale) {
  // Only negative values fail here; a zero among positive values is let through, and the next test
  // deals with curves made of nothing but zeros.
  if (AnyPoint([](double x, double) { return x < 0; })) return 1;
  // With negatives already refused, a highest value of 0 means that the whole curve is 0: 0, 0, 0
  // is refused and 0, 1, 10 passes.
  if (perCurve_)
    for (int c = 1; c <= curves_; ++c)
      if (xOf_[c].set && xOf_[c].lo <= 0 && xOf_[c].hi == 0)
        return Fail(ScaleRefusal::kAllXZero,
                    "All X values are equal to 0 for one or more curves. Cannot use logarithmic or N1.85 scaling.");
  // Bit 1 marks manual X extents and bit 2 manual Y extents. Unusable extents cost the document
  // its manual scaling but not the scale, so the check still returns 0.
  if ((doc_.ManualScaleFlags & 1) != 0) {
    // Zero is a valid end on the N1.85 scale, so only negative extents are turned away; a
    // logarithmic axis refuses 0 as well.
    if (scale == kHydraulicScale) {
      if (doc_.Settled.ExtentXLow < 0 || doc_.Settled.ExtentXHigh < 0) {
        kv_ReportMessage(kv_ActiveOwner(),
                         "Manually entered plot extents on the X axis (Options>Extents/Tick Marks/Size) must be "
                         "greater than or equal to 0 for N1.85 Hydraulic scale. Turning manual scaling off.");
        ManualOff();
      }
    } else if (doc_.Settled.ExtentXLow <= 0 || doc_.Settled.ExtentXHigh <= 0) {
      kv_ShowStringMessage(kv_ActiveOwner(), 61);
      ManualOff();
    }
  }
  return 0;
}

// Works as LogXChecks does, for Y; the manual extents tested are those of Y axis 1.
int Checks::LogYChecks() {
  if (AnyPoint([](double, double y) { return y < 0; })) return 1;
  if (perCurve_)
    for (int c = 1; c <= curves_; ++c)
      if (yOf_[c].set && yOf_[c].lo <= 0 && yOf_[c].hi == 0)
        return Fail(ScaleRefusal::kAllYZero,
                    "All Y values are equal to 0 for one or more curves. Cannot use logarithmic scaling.");
  if ((doc_.ManualScaleFlags & 2) != 0 && (doc_.Settled.ExtentYLow[1] <= 0 || doc_.Settled.ExtentYHigh[1] <= 0)) {
    kv_ShowStringMessage(kv_ActiveOwner(), 62);
    ManualOff();
  }
  return 0;
}

// The diagonal scales come from sums and differences of the X and Y logarithms, shifted by the
// unit factors A and B, and must stay within 37 decades of 1. With A = B = 1, X from 0.001 to 1
// and Y from 1 to 1e36, the sum reaches 36 and passes, but the difference reaches 36 + 3 = 39 and
// gives code 5.
int Checks::Tripartite() {
  int units = doc_.PolarAngleUnit;
  double A, B;
  if (units == kTripartiteUserUnits) {
    // The factors go through log10 below, so user units that are not positive end here with code
    // 8.
    if (doc_.Settled.UnitConversion1 <= 0 || doc_.Settled.UnitConversion2 <= 0) return 8;
    A = doc_.Settled.UnitConversion1, B = doc_.Settled.UnitConversion2;
  } else {
    A = kv_TripartiteUnits(units).a, B = kv_TripartiteUnits(units).b;
  }
  kv_Compute3DDataRanges(kv_ActiveOwner(), doc_);
  const double tolerance = static_cast<double>(1.001f);
  // Data on or below zero has no decade: such a box is taken as the widest the numbers allow.
  auto low = [&](double v) {
    if (!(v > 0)) return -308;
    // Truncation goes toward zero, so values below 1 may need a step down: 0.05 gives -1, and
    // 0.05005 is below 0.1, so the decade is -2. The tolerance lets 0.9995 still count as decade
    // 0.
    int d = static_cast<int>(std::trunc(std::log10(v)));
    return v * tolerance < std::pow(10.0, d) ? d - 1 : d;
  };
  auto high = [&](double v) {
    if (!(v > 0)) return -308;
    // Rounding may land below the value: 30 gives 1, and since 30 exceeds 10 the result becomes 2.
    // A value just over a decade stays there, so 1000.5 gives 3.
    int d = kv_NearestInt(std::log10(v));
    return v / tolerance > std::pow(10.0, d) ? d + 1 : d;
  };
  int x1 = low(doc_.DataXMin), x2 = high(doc_.DataXMax), y1 = low(doc_.Settled.YDataLow[1]),
      y2 = high(doc_.Settled.YDataHigh[1]);
  if (x1 + y1 + std::log10(B) < -37 || x2 + y2 + std::log10(B) > 37) return 4;
  if (y1 - x2 + std::log10(A) < -37 || y2 - x1 + std::log10(A) > 37) return 5;
  return 0;
}

// Goes point by point so that the first bad value decides between a refusal and the question about
// fractions.
int Checks::ProbabilityYChecks() {
  for (int c = 1; c <= curves_; ++c)
    for (int i = 1; i <= Points(c); ++i) {
      double y = Y(i, c);
      if (y <= 0) return Fail(ScaleRefusal::kProbabilityNotPositive, "Probabilities must be > 0");
      if (y < P_) continue;
      // The question makes sense only if the value would fit the 0 to 100 range: with P_ at 1, a
      // value of 45 asks, while 100 is refused at once.
      if (P_ == 1 && y < 100 &&
          GiveUpFractions("For the current options, probabilities must be less than 1.0. Do you want to set the "
                          "range of the probability scale to 0<p<100?",
                          doc_.ProbabilityFlags, 4))
        return kRestart;
      return Fail(P_ == 1 ? ScaleRefusal::kProbabilityOver1 : ScaleRefusal::kProbabilityOver100,
                  Printf("Probabilities must be less than %g", P_));
    }
  if ((doc_.ManualScaleFlags & 2) != 0)
    RepairProbabilityExtents(doc_.Settled.ExtentYLow[1], doc_.Settled.ExtentYHigh[1]);
  return 0;
}

// Names the first offending point in the message, which is why it loops itself instead of using
// AnyPoint.
int Checks::Triangle() {
  for (int c = 1; c <= curves_; ++c)
    for (int i = 1; i <= Points(c); ++i) {
      double x = X(i, c), y = Y(i, c);
      if (x < 0)
        return Fail(ScaleRefusal::kTriangleNegative,
                    Printf("Point %d of curve %d has X=%g. All X and Y values for a triangle plot must be greater "
                           "than or equal to 0.",
                           i, c, x));
      if (y < 0)
        return Fail(ScaleRefusal::kTriangleNegative,
                    Printf("Point %d of curve %d has Y=%g. All X and Y values for a triangle plot must be greater "
                           "than or equal to 0.",
                           i, c, y));
      // The small margin absorbs rounding in the sum: a full sum of 100 accepts up to 100.001, and
      // a full sum of 1 up to 1.00001.
      if (x + y <= T_ * 1.00001) continue;
      // A sum such as 60 + 40 would fit the larger range and brings the question; 80 + 30 would
      // not and is refused directly.
      if (T_ == 1 && x + y <= 100.0001 &&
          GiveUpFractions("For the current options, X+Y must be less than or equal to 1.0. Do you want to set the "
                          "range of the triangle plot scale to 0<X+Y<100?",
                          doc_.TriangleOptions, 4096))
        return kRestart;
      return Fail(T_ == 1 ? ScaleRefusal::kTriangleSumOver1 : ScaleRefusal::kTriangleSumOver100,
                  Printf("Point %d of curve %d has X+Y=%.8g. All X and Y values for a triangle plot must have a "
                         "sum less than or equal to %g.",
                         i, c, x + y, T_));
    }
  return 0;
}

// Unlike the Y check this one asks no question: with the fraction option on, a value of 45 is
// simply refused.
int Checks::ProbabilityXChecks() {
  double P = P_;
  if (AnyPoint([P](double x, double) { return x <= 0 || x >= P; }))
    return Fail(P_ == 1 ? ScaleRefusal::kProbabilityXOutside1 : ScaleRefusal::kProbabilityXOutside100,
                Printf("Probabilities must be greater than 0 and less than %g", P_));
  if ((doc_.ManualScaleFlags & 1) != 0) RepairProbabilityExtents(doc_.Settled.ExtentXLow, doc_.Settled.ExtentXHigh);
  return 0;
}

int Checks::GrainSize() {
  if (AnyPoint([](double, double y) { return y < 0 || y > 100; })) return 6;
  // Unit code 127 depends on UnitConversion1, which must be positive.
  if (doc_.PolarAngleUnit == 127 && doc_.Settled.UnitConversion1 <= 0) return 9;
  return 0;
}

// Several curves need evenly spaced X values within each curve; a single curve only needs X values
// that increase without repeats.
int Checks::BarChart() {
  const double below = static_cast<double>(0.99f), above = static_cast<double>(1.01f);
  if (curves_ > 1) {
    for (int c = 1; c <= curves_; ++c) {
      if (Points(c) < 2) continue;
      // The first gap is the measure for the rest of its curve, give or take one percent: after a
      // gap of 10, a gap of 9.95 passes and 10.2 fails. A falling curve fails at once, since -10
      // is less than 0.99 times -10.
      double d1 = X(2, c) - X(1, c);
      for (int i = 2; i <= Points(c); ++i) {
        double d = X(i, c) - X(i - 1, c);
        if (d < below * d1 || d > above * d1) return 11;
      }
    }
    return 0;
  }
  // An order not yet worked out (new or added points) is found from the values.
  if (doc_.XSorted[1] == 0 || (doc_.XSorted[1] < 0 && GoesBack(1))) return 13;
  // Comparing neighbours is enough to find duplicates, because in ordered values equal ones stand
  // side by side.
  for (int i = 2; i <= Points(1); ++i)
    if (X(i, 1) == X(i - 1, 1))
      return Fail(ScaleRefusal::kEqualBars,
                  "Two or more X values in the same data set are equal. Cannot plot a bar chart.");
  return 0;
}

int Checks::Run() {
  curves_ = std::min(doc_.NumCurves, kMaxCurves);
  // Both limits are derived at the start of every run, which is how a cleared fraction option
  // reaches the checks after a restart.
  P_ = (doc_.ProbabilityFlags & 4) != 0 ? 1 : 100;
  T_ = (doc_.TriangleOptions & 4096) != 0 ? 1 : 100;
  int scale = doc_.ScaleType;
  if (scale == kLinearScale) return 0;  // linear shows every value: no ranges to find
  // The same object may run again, and without this reset the ranges of the earlier run would be
  // merged in.
  x_ = Range{};
  FindRanges();
  // The inverted axis is given up on these scales before any check, so it stays off even if the
  // scale is then refused.
  if (scale == kTripartiteScale || scale == kGrainSizeScale || scale == kPolarScale || scale == kTriangleScale ||
      scale == kMercatorScale)
    doc_.InvertAxis = 0;
  // The first failure ends the run, so the order decides which message appears. A tripartite plot
  // passes both logarithmic checks first, and negative data is reported as such before its decades
  // are computed.
  int code = 0;
  if (scale == kMercatorScale && (code = Mercator()) != 0) return code;
  if (LogX(scale) && (code = LogXChecks(scale)) != 0) return code;
  if (LogY(scale) && (code = LogYChecks()) != 0) return code;
  if (scale == kTripartiteScale && (code = Tripartite()) != 0) return code;
  if (ProbabilityY(scale) && (code = ProbabilityYChecks()) != 0) return code;
  if (scale == kTriangleScale && (code = Triangle()) != 0) return code;
  if (ProbabilityX(scale) && (code = ProbabilityXChecks()) != 0) return code;
  if (scale == kGrainSizeScale && (code = GrainSize()) != 0) return code;
  if (scale == kBarChartScale && (code = BarChart()) != 0) return code;
  return 0;
}

// The reason of a failure code that shows a string-table entry.
ScaleRefusal RefusalOfCode(int code) {
  switch (code) {
    case 1: return ScaleRefusal::kNegativeOnLog;
    case 4: return ScaleRefusal::kAccelerationRange;
    case 5: return ScaleRefusal::kDeflectionRange;
    case 6: return ScaleRefusal::kAmplitudeRange;
    case 8: return ScaleRefusal::kTripartiteUnits;
    case 9: return ScaleRefusal::kGrainSizeUnit;
    case 11: return ScaleRefusal::kUnevenBars;
    default: return ScaleRefusal::kBarsNotIncreasing;
  }
}

}  // namespace

// Returns 0 when the scale stands or there is nothing to check, and -1 when the document was moved
// to a fallback scale and the user told why.
int kv_CheckPlotOptions(int n, ScaleRefusal *refusal) {
  // Set before the early returns, so the caller reads a definite value on every path.
  if (refusal != nullptr) *refusal = ScaleRefusal::kNone;
  PlotDocument *document = kv_Document(n);
  if (document == nullptr) return 0;
  PlotDocument &doc = *document;
  if (doc.NumCurves < 1 || doc.DocumentKind != kKindXY) return 0;
  Checks checks(doc);
  int code = kRestart;
  // A Yes to a fraction question clears its option, so each question comes once and the loop ends.
  for (int run = 0; run < 3 && code == kRestart; ++run) code = checks.Run();
  if (code == 0 || code == kRestart) return 0;
  if (refusal != nullptr) *refusal = code == 12 ? checks.refusal() : RefusalOfCode(code);
  // Codes 4, 5 and 8 come from the tripartite check alone and lead to scale 4; the other failures
  // lead to scale 1.
  int fallback = code == 4 || code == 5 || code == 8 ? 4 : 1;
  if (doc.ScaleType == kGrainSizeScale) {
    doc.XAxisMode = 0;
    doc.YAxisType = 0;
    doc.NumYAxes = 1;
    doc.ManualScaleFlags = 0;
    doc.ExtentsState = 0;
  }
  doc.ScaleType = static_cast<uint8_t>(fallback);
  doc.PolarAngleUnit = 0;
  doc.Zoomed = 0;
  doc.ZoomState = 0;
  // A message box lets windows repaint while it is open. With the curve count at 0 such a repaint
  // finds no curves, and the count must be put back once the box closes.
  int curves = doc.NumCurves;
  doc.NumCurves = 0;
  // Code 12 brings its own text; the others show string entry code + 47, so code 1 shows entry 48
  // and code 11 entry 58.
  if (code == 12)
    kv_ReportMessage(kv_ActiveOwner(), checks.text().c_str());
  else
    kv_ShowStringMessage(kv_ActiveOwner(), static_cast<UINT>(code + 47));
  doc.NumCurves = curves;
  kv_UpdateMenus();
  return -1;
}

// The request packs the scale type in the low byte and the angle unit in the next: 0x0105 asks for
// type 5 with unit 1. A request equal to the present state does nothing, not even a redraw.
void kv_ValidateAndRedraw(int n, int requested) {
  PlotDocument *document = kv_Document(n);
  if (document == nullptr) return;
  PlotDocument &doc = *document;
  requested &= 0xFFFF;
  if ((doc.ScaleType | (doc.PolarAngleUnit << 8)) == requested) return;
  constexpr double kPi = 3.141592653589793;
  int old = doc.ScaleType, type = requested & 0xFF;
  if (old == kGrainSizeScale && type != kGrainSizeScale) {
    doc.NumYAxes = 1;
    doc.YAxisType = 0;
    doc.XAxisMode = 0;
    doc.ManualScaleFlags = 0;
  }
  if (old == kPolarScale && (doc.ManualScaleFlags & 1) != 0) {
    // The settled, working and manual copies are set together so that they agree on the new scale.
    doc.Settled.ExtentXLow = doc.WorkingXLow = doc.ManualXLow = doc.CurveXMin[0];
    doc.Settled.ExtentXHigh = doc.WorkingXHigh = doc.ManualXHigh = doc.CurveXMax[0];
  }
  // Turns a tick interval in radians into degrees, 0.5 becoming about 28.65. It reads the old
  // angle unit and so must come before the unit is overwritten below.
  if (old == kPolarScale && doc.PolarAngleUnit == 1 && doc.TickMethod == 2) doc.Settled.TickInterval[1] *= 180 / kPi;
  if (type == kPolarScale && (doc.PolarOptions & 0x400) != 0 && doc.TickMethod == 2)
    doc.Settled.TickInterval[1] *= kPi / 180;
  // Cleared ahead of kv_CheckPlotOptions, so its checks measure the points instead of relying on
  // extents settled for the old scale.
  doc.ExtentsState = 0;
  doc.ScaleType = static_cast<uint8_t>(type);
  doc.PolarAngleUnit = static_cast<uint8_t>(requested >> 8);
  // May replace doc.ScaleType with a fallback. From here on, type is what was asked for and
  // doc.ScaleType is what was granted.
  kv_CheckPlotOptions(n);
  doc.Zoomed = 0;
  doc.ZoomState = 0;
  auto oneOf = [type](std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
  };
  if (!oneOf({kLinearScale, kLinearLogScale, kLogLinearScale, kLogLogScale, kTripartiteScale, kLinearProbabilityScale,
              kLogProbabilityScale}))
    doc.XAxisMode = 0;
  if (doc.YAxisType == 2) {
    doc.ExtentsState = 0;
    if (!oneOf({kLinearScale, kLinearLogScale, kLogLinearScale, kLogLogScale, kTripartiteScale, kProbabilityLinearScale,
                kProbabilityLogScale})) {
      doc.NumYAxes = 1;
      doc.YAxisType = 0;
      // With one Y axis left, curves assigned to another axis are brought back to axis 1.
      for (int c = 1; c <= std::min(doc.NumCurves, kMaxCurves); ++c) doc.AxisNum[c] = 1;
    }
  }
  // Both tests are needed, since a refused grain size scale has already been replaced and must not
  // get the grain size settings.
  if (type == kGrainSizeScale && doc.ScaleType == kGrainSizeScale) {
    doc.XAxisMode = 0;
    kv_SetGrainSizeScale(doc);
  }
  if (type == kPolarScale) {
    doc.ManualScaleFlags = 0;
    doc.XAxisMode = 0;
    doc.YAxisType = 0;
    doc.NumYAxes = 1;
    // Option 0x400 selects radians whatever unit was requested, matching the interval converted
    // above.
    if ((doc.PolarOptions & 0x400) != 0) doc.PolarAngleUnit = 1;
  }
  if (g_ForceTriSymbols != 0 && doc.ScaleType == kTriangleScale) {
    for (int c = 1; c <= kMaxCurves; ++c) {
      doc.LineType[c] = 0;
      // Curves that already have a symbol keep it; the others cycle through nine, curve 1 getting
      // 261, curve 9 getting 269 and curve 10 getting 261 again.
      if (doc.SymbolType[c] == 0) doc.SymbolType[c] = 261 + (c - 1) % 9;
    }
  }
  kv_UpdateMenus();
  doc.Changed = 1;
  kv_RefreshDocument(n);
  if (g_DocumentWindows[n] != nullptr) UpdateWindow(g_DocumentWindows[n]);
}

// Each axis is judged by itself: one that holds a value of 0 or less is reported and loses its
// flag, and the others stay logarithmic.
void kv_CheckContourLogScales(HWND owner, int document) {
  PlotDocument *found = kv_Document(document);
  if (found == nullptr) return;
  PlotDocument &doc = *found;
  if ((doc.LogFlags3D & 0xF00) == 0) return;
  auto report = [&](const char *text) { kv_ReportMessage(owner, text, "Contour Options"); };
  if (doc.DocumentKind == kKindGrid) {
    // The nodes of a grid lie between its extents, so testing the extents is enough for X and Y; Z
    // needs the scan of values below.
    if ((doc.LogFlags3D & 0x100) != 0 && (doc.GridXMin <= 0 || doc.GridXMax <= 0)) {
      report("One or both X extents are less than or equal to 0. Logarithmic scaling on X will be turned off.");
      doc.LogFlags3D &= ~0x100;
    }
    if ((doc.LogFlags3D & 0x200) != 0 && (doc.GridYMin <= 0 || doc.GridYMax <= 0)) {
      report("One or both Y extents are less than or equal to 0. Logarithmic scaling on Y will be turned off.");
      doc.LogFlags3D &= ~0x200;
    }
    double *grid = kv_GridValues(doc);
    if ((doc.LogFlags3D & 0x400) == 0 || grid == nullptr) return;
    const double missing = static_cast<double>(-1.0e37f);
    // A grid has one more node than cells each way, so 10 by 20 cells have 11 * 21 = 231 nodes.
    // The cast makes the product 64 bits wide.
    long long nodes = static_cast<long long>(doc.GridNx + 1) * (doc.GridNy + 1);
    for (long long k = 0; k < nodes; ++k) {
      // Values at or below about -1e37 mark missing nodes and are passed over, while 0 or -5 turns
      // the scaling off.
      if (grid[k] > missing && grid[k] <= 0) {
        report("At least one Z value is less than or equal to 0. Logarithmic scaling on Z will be turned off.");
        doc.LogFlags3D &= ~0x400;
        return;
      }
    }
    return;
  }
  // The point block, or each data set of it.
  std::vector<PointRows> blocks;
  if (kv_KindTraits(doc.DocumentKind).dataSets) {
    for (int set = 1; set <= kv_CurveCount(doc); ++set) blocks.push_back(kv_SetRows(doc, set));
  } else {
    blocks.push_back(kv_PointRows(doc));
    // Rows beyond NumNodes are not counted as data, and a negative count reads as none.
    blocks.back().rows = std::min<long long>(blocks.back().rows, std::max(doc.NumNodes, 0));
  }
  static const char *const kTexts[3] = {
      "At least one X value is less than or equal to 0. Logarithmic scaling on X will be turned off.",
      "At least one Y value is less than or equal to 0. Logarithmic scaling on Y will be turned off.",
      "At least one Z value is less than or equal to 0. Logarithmic scaling on Z will be turned off."};
  for (int axis = 0; axis < 3; ++axis) {
    // Gives 0x100 for X, 0x200 for Y and 0x400 for Z, the same bits as in the grid branch and the
    // same order as kTexts.
    int bit = 0x100 << axis;
    if ((doc.LogFlags3D & bit) == 0) continue;
    // Declared inside the loop so that each axis starts afresh; it hides the document pointer of
    // the same name. Once true it also ends the scan of the remaining blocks.
    bool found = false;
    for (const PointRows &rows : blocks)
      for (long long node = 0; node < rows.rows && !found; ++node) found = rows.Row(node)[axis] <= 0;
    if (found) {
      report(kTexts[axis]);
      doc.LogFlags3D &= ~bit;
    }
  }
}

}  // namespace kv_scalechecks
