/*
 * Runs the scale checks against an XY document held in memory and compares what they return, the
 * scale type they leave behind and the text of the message box. The fixture allocates document 1
 * once per test, and the tests then overwrite its fields and curve points directly before each
 * call. Since a rejected scale type is replaced in the document itself, a test that goes on after
 * a refusal has to set ScaleType again. The later tests go through the contour checks and through
 * the full scale change, which calls the same checks.
 */
#include "scalechecks/plot_option_checks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/preferences.h"

namespace {

struct Point {
  double x, y;
};

// The curve arrays must exist before SetCurves writes through kv_X and kv_Y, hence the ASSERT in
// SetUp. This allocator reports success as 1, while kv_AllocGridArray in the gridded test reports
// it as 0.
class OptionChecks : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    int result = 0;
    kv_AllocateCurves(1, 4, 16, result);
    ASSERT_EQ(result, 1);
    doc().DocumentKind = kKindXY;
  }
  PlotDocument &doc() { return *kv_Document(1); }
  // Replaces the curves by these; curve c of the list is curve c + 1.
  void SetCurves(const std::vector<std::vector<Point>> &curves) {
    // Only the counts and the points are replaced. Hidden flags, ExtentsState and XSorted keep
    // what an earlier call left, so a test that reuses the document resets those it depends on.
    doc().NumCurves = static_cast<int>(curves.size());
    for (size_t c = 0; c < curves.size(); ++c) {
      int k = static_cast<int>(c) + 1;
      doc().NumPoints[k] = static_cast<int>(curves[c].size());
      for (size_t i = 0; i < curves[c].size(); ++i) {
        kv_X(doc(), static_cast<int>(i) + 1, k) = curves[c][i].x;
        kv_Y(doc(), static_cast<int>(i) + 1, k) = curves[c][i].y;
      }
    }
  }
  std::string LastBox() const { return boxes_.empty() ? "" : boxes_.back(); }

  // The context points to the button to return. The hook keeps that pointer, so the integer must
  // outlive it; the test using a local variable removes the hook before it ends.
  static int Answer(const WINPORT_MESSAGEBOX *, void *context) { return *static_cast<int *>(context); }
};

struct Case {
  const char *name;
  int scale;
  std::vector<std::vector<Point>> curves;
  int result;
  int scaleAfter;
  const char *message;  // shown text; empty: no box
};

TEST_F(OptionChecks, BadDataGivesItsMessageAndFallback) {
  // Several rows sit on either side of a limit. For the triangle, 60 + 40.0005 = 100.0005 passes
  // as rounding while 60 + 41 = 101 is refused. For bars, steps of 1 and 1.005 differ by half a
  // percent and pass, while 1 and 1.5 do not. Grain size accepts 0 and 100 themselves, and a
  // single X of 0 passes a log axis as long as the curve has another value.
  const Case cases[] = {
      {"linear takes anything", 1, {{{-5, -5}, {1e300, 2}}}, 0, 1, ""},
      {"negative X on log X", 3, {{{1, 1}, {-1, 2}}}, -1, 1, "You cannot plot negative values on a log scale."},
      {"zero X passes log X", 3, {{{0, 1}, {10, 2}}}, 0, 3, ""},
      {"all X zero",
       3,
       {{{0, 1}, {0, 2}}},
       -1,
       1,
       "All X values are equal to 0 for one or more curves. Cannot use logarithmic or N1.85 scaling."},
      {"negative Y on log Y", 2, {{{1, 1}, {2, -1}}}, -1, 1, "You cannot plot negative values on a log scale."},
      {"all Y zero",
       4,
       {{{1, 0}, {2, 0}}},
       -1,
       1,
       "All Y values are equal to 0 for one or more curves. Cannot use logarithmic scaling."},
      {"probability 0", 6, {{{1, 0}, {2, 50}}}, -1, 1, "Probabilities must be > 0"},
      {"probability 100 in percent", 6, {{{1, 10}, {2, 100}}}, -1, 1, "Probabilities must be less than 100"},
      {"probability X", 11, {{{0, 10}, {2, 50}}}, -1, 1, "Probabilities must be greater than 0 and less than 100"},
      {"triangle within tolerance", 14, {{{60, 40.0005}}}, 0, 14, ""},
      {"triangle sum",
       14,
       {{{10, 10}}, {{60, 41}}},
       -1,
       1,
       "Point 1 of curve 2 has X+Y=101. All X and Y values for a triangle plot must have a sum less than or equal "
       "to 100."},
      {"triangle negative",
       14,
       {{{10, 10}, {-2, 1}}},
       -1,
       1,
       "Point 2 of curve 1 has X=-2. All X and Y values for a triangle plot must be greater than or equal to 0."},
      {"grain size 0 and 100", 7, {{{1, 0}, {2, 100}}}, 0, 7, ""},
      {"grain size 100.01",
       7,
       {{{1, 0}, {2, 100.01}}},
       -1,
       1,
       "Amplitudes must be in the range 0 < Y < 100, inclusive."},
      {"mercator longitudes",
       16,
       {{{-360, 0}, {361, 10}}},
       -1,
       1,
       "For a Mercator Projection, x values (longitudes) must be between +/- 360 degrees."},
      {"mercator latitudes",
       16,
       {{{0, 86}, {10, -90}}},
       -1,
       1,
       "All latitudes are outside the range +/- 85 degrees. For a Mercator Projection at least one point must fall "
       "in that range."},
      {"bar steps within 1 %", 9, {{{0, 1}, {1, 2}, {2.005, 3}}, {{0, 1}, {2, 1}}}, 0, 9, ""},
      {"bar uneven steps",
       9,
       {{{0, 1}, {1, 2}, {2.5, 3}}, {{0, 1}, {2, 1}}},
       -1,
       1,
       "The abscissa on a bar chart with multiple data sets must be evenly spaced."},
      {"bar equal X",
       9,
       {{{0, 1}, {1, 2}, {1, 3}}},
       -1,
       1,
       "Two or more X values in the same data set are equal. Cannot plot a bar chart."},
  };
  for (const Case &c : cases) {
    boxes_.clear();
    doc().ScaleType = static_cast<uint8_t>(c.scale);
    // The previous row may have left extents marked as current, and current extents skip the
    // per-curve tests, so this row's points would not be looked at.
    doc().ExtentsState = 0;
    doc().XSorted[1] = -1;
    SetCurves(c.curves);
    EXPECT_EQ(kv_CheckPlotOptions(1), c.result) << c.name;
    EXPECT_EQ(doc().ScaleType, c.scaleAfter) << c.name;
    EXPECT_EQ(LastBox(), c.message) << c.name;
    // A refusal may change the scale type but must leave the curves themselves in place.
    EXPECT_EQ(doc().NumCurves, static_cast<int>(c.curves.size())) << c.name;
  }
}

TEST_F(OptionChecks, HiddenCurvesCountForSignsButNotForRanges) {
  doc().ScaleType = 3;
  SetCurves({{{1, 1}, {2, 2}}, {{-1, 1}}});
  // Curve 2 stays hidden through the next SetCurves as well. Its -1 still rejects the log axis,
  // but its all-zero X values do not.
  doc().CurveHidden[2] = 1;
  EXPECT_EQ(kv_CheckPlotOptions(1), -1);
  SetCurves({{{1, 1}, {2, 2}}, {{0, 1}, {0, 2}}});
  // The refusal above replaced the scale type, so the log scale is requested again.
  doc().ScaleType = 3;
  EXPECT_EQ(kv_CheckPlotOptions(1), 0);
  // Current extents skip the per-curve test.
  doc().CurveHidden[2] = 0;
  // Curve 2 is visible again and still all zero in X, so a result of 0 here shows that the
  // per-curve test did not run.
  doc().ExtentsState = 1;
  EXPECT_EQ(kv_CheckPlotOptions(1), 0);
}

TEST_F(OptionChecks, ManualExtentsAreRepaired) {
  SetCurves({{{1, 1}, {2, 2}}});
  doc().ManualScaleFlags = 3;
  // The low extent of 0 is the value under test. The N1.85 check comes first because the
  // logarithmic one switches the manual extents off.
  doc().Settled.ExtentXLow = 0;
  doc().Settled.ExtentXHigh = 10;
  doc().ExtentsState = 1;
  // N1.85 accepts a manual X extent of 0; a logarithmic X axis does not.
  doc().ScaleType = 15;
  EXPECT_EQ(kv_CheckPlotOptions(1), 0);
  EXPECT_EQ(doc().ManualScaleFlags, 3);
  doc().ScaleType = 3;
  // The result is 0 although a message appears: giving up the manual extents is a repair, and
  // scale type 3 stands.
  EXPECT_EQ(kv_CheckPlotOptions(1), 0);
  EXPECT_EQ(doc().ScaleType, 3);
  EXPECT_EQ(doc().ManualScaleFlags, 0);
  EXPECT_EQ(doc().ExtentsState, 0);
  EXPECT_NE(LastBox().find("not consistent with logarithmic scaling"), std::string::npos);
}

TEST_F(OptionChecks, FractionQuestionsGiveUpTheOptionOnYes) {
  doc().ScaleType = 6;
  doc().ProbabilityFlags = 4;
  // As a fraction 50 is above 1, but as a percentage both 0.5 and 50 are valid, so giving up the
  // option is enough to keep the scale.
  SetCurves({{{1, 0.5}, {2, 50}}});
  EXPECT_EQ(kv_CheckPlotOptions(1), 0);  // the default answer, Yes
  EXPECT_EQ(doc().ProbabilityFlags & 4, 0);
  EXPECT_EQ(doc().ScaleType, 6);
  int no = IDNO;
  winport_set_message_box_hook(&OptionChecks::Answer, &no);
  // The Yes above cleared the flag, so it is set again. With No the flag survives and the scale
  // type is rejected instead.
  doc().ProbabilityFlags = 4;
  EXPECT_EQ(kv_CheckPlotOptions(1), -1);
  EXPECT_EQ(doc().ProbabilityFlags & 4, 4);
  // In fractions 150 is refused without a question.
  int before = static_cast<int>(boxes_.size());
  doc().ScaleType = 6;
  // 150 is too large in percent as well, so dropping the fraction option could not rescue the
  // scale.
  SetCurves({{{1, 150}}});
  EXPECT_EQ(kv_CheckPlotOptions(1), -1);
  winport_set_message_box_hook(nullptr, nullptr);
  EXPECT_EQ(static_cast<int>(boxes_.size()), before);
  doc().ScaleType = 14;
  doc().TriangleOptions = 4096;
  // Y = 60 is no fraction, but 0.5 + 60 = 60.5 stays under 100 in percent, so the triangle scale
  // stands once the option is cleared.
  SetCurves({{{0.5, 60}}});
  EXPECT_EQ(kv_CheckPlotOptions(1), 0);
  EXPECT_EQ(doc().TriangleOptions & 4096, 0);
}

TEST_F(OptionChecks, TripartiteUserUnitsFallBackToLogLog) {
  doc().ScaleType = 5;
  doc().PolarAngleUnit = 127;
  // One factor of 0 is enough for the refusal, although the other is valid. The fallback is scale
  // type 4 here, not the linear type 1 of the table above.
  doc().Settled.UnitConversion1 = 0;
  doc().Settled.UnitConversion2 = 1;
  SetCurves({{{1, 1}, {10, 10}}});
  EXPECT_EQ(kv_CheckPlotOptions(1), -1);
  EXPECT_EQ(doc().ScaleType, 4);
  EXPECT_EQ(LastBox(), "User-defined unit conversions for a tripartite grid MUST be greater than 0.");
}

TEST_F(OptionChecks, NothingToCheck) {
  doc().ScaleType = 3;
  doc().NumCurves = 0;
  EXPECT_EQ(kv_CheckPlotOptions(1), 0);
  // The negative X would be refused on this log axis in an XY document; the grid kind set next
  // makes the check return before looking at it.
  SetCurves({{{-1, 1}}});
  doc().DocumentKind = kKindGrid;
  EXPECT_EQ(kv_CheckPlotOptions(1), 0);
  EXPECT_EQ(doc().ScaleType, 3);
}

TEST_F(OptionChecks, ContourLogFlagsOfGriddedDocuments) {
  doc().DocumentKind = kKindGrid;
  // These count intervals, not nodes: 1 by 1 gives (1 + 1) * (1 + 1) = 4 values.
  doc().GridNx = 1;
  doc().GridNy = 1;
  int result = 0;
  kv_AllocGridArray(1, result);
  ASSERT_EQ(result, 0);
  double values[4] = {1, 2, -1e38, 3};  // the non-positive node is a missing value
  std::memcpy(doc().GridData, values, sizeof values);
  doc().GridXMin = -1, doc().GridXMax = 5, doc().GridYMin = 1, doc().GridYMax = 5;
  doc().LogFlags3D = 0x700;
  kv_CheckContourLogScales(nullptr, 1);
  // X starts at -1, so 0x100 goes: 0x700 becomes 0x600. The flag for the values, 0x400, stays
  // because the missing node is not counted.
  EXPECT_EQ(doc().LogFlags3D, 0x600);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0],
            "One or both X extents are less than or equal to 0. Logarithmic scaling on X will be turned off.");
  // A 0 is a real value, unlike the missing node, so 0x400 goes too and only the flag for Y,
  // 0x200, is left.
  doc().GridData[1] = 0;
  kv_CheckContourLogScales(nullptr, 1);
  EXPECT_EQ(doc().LogFlags3D, 0x200);
}

TEST_F(OptionChecks, ScaleChangeRunsTheChecksAndSetsUpTheNewScale) {
  SetCurves({{{-1, 1}, {2, 2}}});
  doc().ScaleType = 1;
  kv_ValidateAndRedraw(1, 1);
  EXPECT_EQ(doc().Changed, 0);  // the same scale: nothing happens
  kv_ValidateAndRedraw(1, 3);
  EXPECT_EQ(doc().ScaleType, 1);  // refused: a negative X
  EXPECT_EQ(LastBox(), "You cannot plot negative values on a log scale.");
  // The document counts as changed even though the refusal brought it back to the type it had.
  EXPECT_EQ(doc().Changed, 1);
  // An independent second Y axis stays on log scales and goes on a bar chart.
  SetCurves({{{1, 1}, {2, 2}}, {{1, 1}, {2, 3}}});
  doc().YAxisType = 2;
  doc().NumYAxes = 2;
  // Curve 2 is put on the second axis, so dropping that axis for the bar chart must also move the
  // curve back to axis 1.
  doc().AxisNum[2] = 2;
  kv_ValidateAndRedraw(1, 4);
  EXPECT_EQ(doc().ScaleType, 4);
  EXPECT_EQ(doc().YAxisType, 2);
  kv_ValidateAndRedraw(1, 9);
  EXPECT_EQ(doc().YAxisType, 0);
  EXPECT_EQ(doc().NumYAxes, 1);
  EXPECT_EQ(doc().AxisNum[2], 1);
  // Polar: manual extents off, angles in degrees by the polar options.
  doc().ManualScaleFlags = 3;
  doc().PolarOptions = 0x400;
  // The units byte of the request is 0, so the angle unit expected below comes from PolarOptions.
  kv_ValidateAndRedraw(1, 8);
  EXPECT_EQ(doc().ScaleType, 8);
  EXPECT_EQ(doc().ManualScaleFlags, 0);
  EXPECT_EQ(doc().PolarAngleUnit, 1);
}

TEST_F(OptionChecks, TriangleSymbolsByPreference) {
  SetCurves({{{10, 10}}});
  doc().LineType[1] = 1;
  // A symbol already chosen must survive, while empty slots are filled, even slot 10, which lies
  // beyond the single curve.
  doc().SymbolType[2] = 5;
  g_ForceTriSymbols = 1;
  kv_ValidateAndRedraw(1, 14);
  // The preference is global, so it is reset at once to keep it from reaching other tests.
  g_ForceTriSymbols = 0;
  EXPECT_EQ(doc().ScaleType, 14);
  EXPECT_EQ(doc().LineType[1], 0);
  EXPECT_EQ(doc().SymbolType[1], 261);
  EXPECT_EQ(doc().SymbolType[2], 5);
  EXPECT_EQ(doc().SymbolType[10], 261);
}

}  // namespace
