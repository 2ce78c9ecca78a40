/*
 * Runs the X and Y extent computation on small hand-made curves and checks what it leaves in the
 * document: data ranges, cutoffs, bar spacing, curve roles and X order flags. Each test fills the
 * document with SetCurves, changes the settings it needs, calls Run and reads the results back.
 * The computation also writes to its input, as with folded polar points or cleared settings, so
 * several tests set their curves again before a second Run.
 */
#include <cmath>

#include "support/preferences.h"
#include "extents_fixture.h"

namespace {

using XYExtents = ExtentsTest;

TEST_F(XYExtents, TinyValuesBecomeZero) {
  // Both values are too small for a normal double. The negative one has to become plain zero,
  // since a negative zero would compare equal and only signbit shows the difference.
  SetCurves({{{1e-310, 2}, {3, -1e-310}}});
  Run();
  EXPECT_EQ(X(1, 1), 0.0);
  EXPECT_EQ(Y(2, 1), 0.0);
  EXPECT_FALSE(std::signbit(Y(2, 1)));
  EXPECT_EQ(Doc().DataXMin, 0);
  EXPECT_EQ(Doc().DataXMax, 3);
  EXPECT_EQ(Doc().Settled.YDataLow[1], 0);
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 2);
}

TEST_F(XYExtents, PolarFoldAndOpenManualExtents) {
  for (int degrees : {1, 0}) {
    // The radius -2 at angle 30 is the same point as radius 2 half a turn further on, so the angle
    // grows by 180 or by pi, depending on the unit.
    SetCurves({{{30, -2}, {40, 3}}});
    Doc().ScaleType = 8;
    Doc().PolarOptions = 0x80;
    Doc().PolarAngleUnit = degrees;
    Run();
    EXPECT_DOUBLE_EQ(X(1, 1), degrees ? 210 : 30 + 3.141592653589793);
    EXPECT_EQ(Y(1, 1), 2);
    EXPECT_EQ(Doc().Settled.YDataLow[1], 0);  // polar radii start at 0
    EXPECT_EQ(Doc().Settled.YDataHigh[1], 3);
    EXPECT_EQ(Doc().ManualXLow, -9.999999680285692e37);
    EXPECT_EQ(Doc().ManualXHigh, 9.999999680285692e37);
    EXPECT_EQ(Doc().WorkingXHigh, 9.999999680285692e37);
  }
}

TEST_F(XYExtents, MercatorCutoffIsForced) {
  SetCurves({{{0, -89}, {1, 10}, {2, 89}}});
  Doc().ScaleType = 16;
  Run();
  EXPECT_EQ(Doc().YCutoff, 1);
  EXPECT_EQ(Doc().YCutoffMin, -85);
  EXPECT_EQ(Doc().YCutoffMax, 85);
  EXPECT_EQ(Doc().Settled.YDataLow[1], 10);  // only Y inside the cutoff
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 10);
  // With a cutoff already in force each end is limited separately: -90 is pulled in to -85, while
  // 60 is narrower than the limit and stays.
  SetCurves({{{0, -89}, {1, 10}, {2, 89}}});
  Doc().ScaleType = 16;
  Doc().YCutoff = 1;
  Doc().YCutoffMin = -90;
  Doc().YCutoffMax = 60;
  Run();
  EXPECT_EQ(Doc().YCutoffMin, -85);
  EXPECT_EQ(Doc().YCutoffMax, 60);
}

TEST_F(XYExtents, LogarithmicX) {
  // The low end first moves from 0 to 5, the first positive X in storage order; the range of the
  // positive values then brings it down to 3.
  SetCurves({{{0, 1}, {0, 2}, {5, 3}, {3, 4}}});
  Doc().ScaleType = 3;
  Run();
  EXPECT_EQ(Doc().DataXMin, 3);
  EXPECT_EQ(Doc().DataXMax, 5);
  // N1.85 keeps zero.
  SetCurves({{{-1, 1}, {0, 2}, {5, 3}}});
  Doc().ScaleType = 15;
  Run();
  EXPECT_EQ(Doc().DataXMin, 0);
}

TEST_F(XYExtents, LogarithmicYTakesPositiveValues) {
  // The low end comes from curve 2, whose 0.5 is the smallest positive value of both curves; the
  // zero and the negative values have no place on this axis.
  SetCurves({{{0, -1}, {1, 0}, {2, 4}, {3, 2}}, {{0, 0.5}, {1, -3}}});
  Doc().ScaleType = 2;
  Run();
  EXPECT_EQ(Doc().Settled.YDataLow[1], 0.5);
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 4);
}

TEST_F(XYExtents, BarCharts) {
  // The X steps are 1 and 2. The smaller one becomes the spacing and is added to the last X, which
  // gives 4 + 1 = 5.
  SetCurves({{{1, 5}, {2, 6}, {4, 7}}});
  Doc().ScaleType = 9;
  Run();
  EXPECT_EQ(Doc().BarSpacing, 1);
  EXPECT_EQ(Doc().DataXMax, 5);
  EXPECT_EQ(Doc().Settled.YDataLow[1], 0);  // bars stand on 0
  SetCurves({{{1, 5}, {2, 6}, {4, 7}}});
  Doc().ScaleType = 9;
  // For a single curve this option sets the spacing to 0, so the X extent ends at the last point.
  Doc().BarChartOptions = 0x20;
  Run();
  EXPECT_EQ(Doc().BarSpacing, 0);
  EXPECT_EQ(Doc().DataXMax, 4);
}

TEST_F(XYExtents, StackedBarsSumEachCurvesOwnPoints) {
  SetCurves({{{1, 1}, {2, -2}}, {{1, 3}, {2, -1}}});
  Doc().ScaleType = 9;
  Run();
  EXPECT_EQ(Doc().Settled.YDataLow[1], -2);
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 3);
  // Stacking adds values of like sign at each point number: 1 + 3 = 4 at the first point and -2 -
  // 1 = -3 at the second.
  SetCurves({{{1, 1}, {2, -2}}, {{1, 3}, {2, -1}}});
  Doc().ScaleType = 9;
  Doc().BarChartOptions = 0x02;
  Run();
  EXPECT_EQ(Doc().Settled.YDataLow[1], -3);
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 4);
  // A shorter curve adds nothing beyond its last point, whatever its storage holds there.
  SetCurves({{{1, 1}, {2, 1}, {3, 1}}, {{1, 1}, {2, 1}, {3, 100}}});
  // The third point of curve 2 is still stored but no longer counted. Including it would give 1 +
  // 100 = 101 instead of 2.
  Doc().NumPoints[2] = 2;
  Doc().ScaleType = 9;
  Doc().BarChartOptions = 0x02;
  Run();
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 2);
}

TEST_F(XYExtents, BubbleAndVectorCurves) {
  SetCurves({{{0, 1}, {1, 2}}, {{0, 100}, {1, 500}}});
  Doc().Bubbles[1].Symbol = 1;
  Doc().Bubbles[1].AmplitudeCurve = 2;
  Run();
  EXPECT_EQ(Doc().HoldsBubbleValues[2], 1);
  EXPECT_EQ(Doc().CurveZMin[0], 100);
  EXPECT_EQ(Doc().CurveZMax[0], 500);
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 2);  // the amplitude curve is not in the Y extents

  // Magnitudes count by absolute value. A range of -3..2 contains zero, so it turns into 0..3.
  SetCurves({{{0, 1}, {1, 2}}, {{0, -3}, {1, 2}}, {{0, 0}, {1, 1}}});
  Doc().Vectors[1].AngleCurve = 3;
  Doc().Vectors[1].MagnitudeCurve = 2;
  Run();
  EXPECT_EQ(Doc().CurveZMin[0], 0);
  EXPECT_EQ(Doc().CurveZMax[0], 3);
  EXPECT_EQ(Doc().HoldsVectorAngles[3], 1);
  EXPECT_EQ(Doc().HoldsVectorMagnitudes[2], 1);

  // When all magnitudes are negative the ends change places: -3..-1 turns into 1..3.
  SetCurves({{{0, 1}, {1, 2}}, {{0, -3}, {1, -1}}, {{0, 0}, {1, 1}}});
  Doc().Vectors[1].AngleCurve = 3;
  Doc().Vectors[1].MagnitudeCurve = 2;
  Run();
  EXPECT_EQ(Doc().CurveZMin[0], 1);
  EXPECT_EQ(Doc().CurveZMax[0], 3);

  // Settings naming curves that do not exist are switched off.
  SetCurves({{{0, 1}}, {{0, 1}}});
  Doc().Bubbles[1].Symbol = 1;
  Doc().Bubbles[1].AmplitudeCurve = 7;
  // The angle curve exists but the magnitude curve does not. A vector needs both, so both numbers
  // are cleared.
  Doc().Vectors[2].AngleCurve = 1;
  Doc().Vectors[2].MagnitudeCurve = 9;
  Run();
  EXPECT_EQ(Doc().Bubbles[1].Symbol, 0);
  EXPECT_EQ(Doc().Vectors[2].AngleCurve, 0);
  EXPECT_EQ(Doc().Vectors[2].MagnitudeCurve, 0);
}

TEST_F(XYExtents, AnAmplitudeCurveNeverSeedsTheExtents) {
  // Curve 1 supplies the bubble sizes of curve 2; with the recalculation preference off it still does not seed.
  SetCurves({{{-100, 1000}, {-50, 2000}}, {{1, 5}, {2, 6}}});
  Doc().Bubbles[2].Symbol = 1;
  Doc().Bubbles[2].AmplitudeCurve = 1;
  Run();
  // Had curve 1 seeded the extents, the low X would be -100 and the high Y 2000.
  EXPECT_EQ(Doc().DataXMin, 1);
  EXPECT_EQ(Doc().DataXMax, 2);
  EXPECT_EQ(Doc().Settled.YDataLow[1], 5);
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 6);
}

TEST_F(XYExtents, IndependentYAxes) {
  SetCurves({{{0, 1}, {1, 2}}, {{0, 10}, {1, 20}}, {{0, 3}, {1, -4}}});
  Doc().YAxisType = 2;
  // Curves 1 and 3 share axis 1, so their ranges 1..2 and -4..3 merge into -4..3. Axis 3 has no
  // curve, and the 77 placed there must not survive.
  Doc().AxisNum[1] = 1;
  Doc().AxisNum[2] = 2;
  Doc().AxisNum[3] = 1;
  Doc().Settled.YDataLow[3] = Doc().Settled.YDataHigh[3] = 77;
  Run();
  EXPECT_EQ(Doc().Settled.YDataLow[1], -4);
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 3);
  EXPECT_EQ(Doc().Settled.YDataLow[2], 10);
  EXPECT_EQ(Doc().Settled.YDataHigh[2], 20);
  EXPECT_EQ(Doc().Settled.YDataLow[3], 0);
  EXPECT_EQ(Doc().Settled.YDataHigh[3], 0);
}

TEST_F(XYExtents, HiddenCurvesWithTheRecalculationPreference) {
  SetCurves({{{-10, -10}, {0, 0}}, {{1, 1}, {2, 2}}});
  Doc().CurveHidden[1] = 1;
  g_RecalcExtents = 1;
  Run();
  EXPECT_EQ(Doc().DataXMin, 1);
  EXPECT_EQ(Doc().Settled.YDataLow[1], 1);
  Doc().CurveHidden[2] = 1;  // every curve hidden: all count
  Run();
  EXPECT_EQ(Doc().DataXMin, -10);
  EXPECT_EQ(Doc().Settled.YDataLow[1], -10);
  // Without the preference a hidden curve counts like a shown one, so curve 1 brings the low X
  // back to -10 although curve 2 is visible.
  g_RecalcExtents = 0;
  Doc().CurveHidden[2] = 0;
  Run();
  EXPECT_EQ(Doc().DataXMin, -10);
}

TEST_F(XYExtents, XOrderFlags) {
  // One curve for each case: even steps, a repeated X, a descent, a single point, and two uneven
  // steps on either side of the tolerance. A single point counts as evenly spaced.
  SetCurves({{{0, 1}, {1, 1}, {2, 1}},
             {{0, 1}, {1, 1}, {1, 1}, {3, 1}},
             {{0, 1}, {2, 1}, {1, 1}},
             {{5, 1}},
             {{0, 1}, {1, 1}, {2.004, 1}},    // steps within 0.5 % of the first
             {{0, 1}, {1, 1}, {2.006, 1}}});  // 0.6 % off
  Run();
  PlotDocument &d = Doc();
  EXPECT_EQ(d.XSorted[1], 1);
  EXPECT_EQ(d.EvenXSpacing[1], 1);
  EXPECT_EQ(d.XSorted[2], 1);  // equal neighbours count as ascending
  EXPECT_EQ(d.EvenXSpacing[2], 0);
  EXPECT_EQ(d.XSorted[3], 0);
  EXPECT_EQ(d.EvenXSpacing[3], 0);
  EXPECT_EQ(d.EvenXSpacing[4], 1);
  EXPECT_EQ(d.EvenXSpacing[5], 1);
  EXPECT_EQ(d.EvenXSpacing[6], 0);
  // Known flags are kept.
  d.XSorted[3] = 1;
  d.EvenXSpacing[3] = 1;
  Run();
  EXPECT_EQ(d.XSorted[3], 1);
}

TEST_F(XYExtents, DataProcessingNeedsAscendingX) {
  // Curve 1 goes back from 2 to 1, which ends data processing and drops curve 2. That is why the
  // high Y is 3 and not 9.
  SetCurves({{{0, 1}, {2, 2}, {1, 3}}, {{0, 9}, {1, 9}}});
  Doc().DataProcessMode = 1;
  Doc().AxisNum[2] = 2;
  Doc().NumYAxes = 2;
  Run();
  EXPECT_EQ(Doc().NumCurves, 1);
  EXPECT_EQ(Doc().DataProcessMode, 0);
  EXPECT_EQ(Doc().AxisNum[2], 1);
  EXPECT_EQ(Doc().NumYAxes, 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Abscissa must be monotonically increasing for this operation.");
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 3);  // the branch goes on with curve 1 only

  boxes_.clear();
  // A repeated X is no descent, so the mode stays on and no message appears.
  SetCurves({{{0, 1}, {1, 2}, {1, 3}, {2, 4}}});
  Doc().DataProcessMode = 1;
  Run();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Doc().DataProcessMode, 1);
}

TEST_F(XYExtents, CurvesWithoutPointsInsideTheCutoffAreLeftOut) {
  SetCurves({{{0, 1}, {1, 2}}, {{0, 50}, {1, 60}}});
  Doc().YCutoff = 1;
  Doc().YCutoffMin = 0;
  Doc().YCutoffMax = 10;
  // A leftover low end that would show at once if the new extent were merged with the old one
  // instead of replacing it.
  Doc().Settled.YDataLow[1] = -999;
  Run();
  EXPECT_EQ(Doc().Settled.YDataLow[1], 1);
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 2);
}

}  // namespace
