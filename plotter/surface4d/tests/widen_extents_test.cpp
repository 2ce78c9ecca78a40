/*
 * Checks that an extent whose two ends coincide is widened by the rule of its scale, and that
 * other extents are kept. SetCurves gives the document its points and ScaleType picks the rule;
 * one call then computes the extents and widens them in place. ExtentsState tells afterwards
 * whether anything was widened.
 */
#include "documents/document_table.h"
#include "extents_fixture.h"
#include "surface4d/widen_extents.h"

namespace {

using WidenExtents = ExtentsTest;

TEST_F(WidenExtents, SingleValuesWidenByScale) {
  struct Case {
    int scale;
    double x, y;
    double x0, x1, y0, y1;
  } cases[] = {
      {1, 5, 5, 2.5, 7.5, 2.5, 7.5}, {1, -4, 0, -6, -2, -1, 1},
      {3, 5, 5, 0.5, 50, 2.5, 7.5},  {3, -2, 5, 0.1, 10, 2.5, 7.5},
      {4, 2, 20, 0.2, 20, 2, 200},   {11, 5, 5, 0.009999999776482582, 99.98999786376953, 2.5, 7.5},
      {7, 3, 3, 0.3, 30, 0, 100},    {6, 0, 50, -1, 1, 0.009999999776482582, 99.98999786376953},
  };
  // A single point makes the X and the Y extent equal at once, so each case tests two rules: on
  // scale 3 the X value 5 becomes 0.5..50, while the Y value 5 becomes 2.5..7.5.
  for (const Case &c : cases) {
    SetCurves({{{c.x, c.y}}});
    Doc().ScaleType = c.scale;
    Doc().ExtentsState = 0;
    kv_WidenEqualExtents(1);
    EXPECT_DOUBLE_EQ(Doc().DataXMin, c.x0) << c.scale;
    EXPECT_DOUBLE_EQ(Doc().DataXMax, c.x1) << c.scale;
    EXPECT_DOUBLE_EQ(Doc().Settled.YDataLow[1], c.y0) << c.scale;
    EXPECT_DOUBLE_EQ(Doc().Settled.YDataHigh[1], c.y1) << c.scale;
    EXPECT_EQ(Doc().ExtentsState, -1);
  }
}

TEST_F(WidenExtents, SettledWhenNothingIsEqual) {
  SetCurves({{{0, 1}, {1, 2}}});
  Doc().ExtentsState = 0;
  kv_WidenEqualExtents(1);
  EXPECT_EQ(Doc().ExtentsState, 1);
  EXPECT_EQ(Doc().DataXMax, 1);
}

TEST_F(WidenExtents, SecondIndependentAxis) {
  // Curve 1 keeps axis 1 at 1..2, so only the constant 4 of curve 2 needs widening: 4 / 10 and 100
  // times that.
  SetCurves({{{0, 1}, {1, 2}}, {{0, 4}, {1, 4}}});
  Doc().YAxisType = 2;
  Doc().AxisNum[1] = 1;
  Doc().AxisNum[2] = 2;
  Doc().ScaleType = 2;
  kv_WidenEqualExtents(1);
  EXPECT_DOUBLE_EQ(Doc().Settled.YDataLow[2], 0.4);
  EXPECT_DOUBLE_EQ(Doc().Settled.YDataHigh[2], 40);
}

TEST_F(WidenExtents, WorksOnTheDocumentItIsGiven) {
  SetCurves({{{3, 3}}});
  kv_WidenEqualExtents(1);
  EXPECT_DOUBLE_EQ(Doc().DataXMin, 1.5);
  kv_WidenEqualExtents(0);
  kv_WidenEqualExtents(40);
}

}  // namespace
