// The text of a point label: the labelled point's values put into its template.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "annotations/point_labels.h"
#include "axes/number_format.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"

namespace {

// Fixture whose Y values name their own curve and point: Y is 1000 times the curve plus the point,
// so 2005 can only be curve 2, point 5.
class PointLabelTextTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    int result = 0;
    kv_AllocateCurves(1, 2, 6, result);
    ASSERT_NE(result, 0);
    PlotDocument &d = doc();
    d.NumCurves = 2;
    for (int k = 1; k <= 2; ++k) {
      d.NumPoints[k] = 6;
      for (int i = 1; i <= 6; ++i) kv_X(d, i, k) = i, kv_Y(d, i, k) = 1000 * k + i;
    }
    for (int slot = 1; slot <= 4; ++slot) d.decimalplaces[slot] = -1;
  }
  PlotDocument &doc() { return *g_DocTable[1]; }
  std::string Text(const char *templ, int curve, int point, int flags = 0) {
    PointLabel label{};
    kv_InitPointLabel(label);
    // The NUL is not copied, so the template ends only where the label's array already holds
    // zeros; templ must also fit into that array.
    std::memcpy(label.Template, templ, std::strlen(templ));
    label.Curve = curve, label.Point = point, label.Flags = flags;
    return kv_BuildPointLabelText(doc(), label);
  }
  std::string Number(double v, int code) {
    char text[64];
    return std::string(text, static_cast<size_t>(kv_FormatNumberFor(&doc(), text, v, 0, code, 0, -1)));
  }
};

TEST_F(PointLabelTextTest, ValuesGoIntoTheTemplate) {
  PlotDocument &d = doc();
  d.NumberFormatY = kFormatScientific;
  // The expected number comes from kv_FormatNumberFor, so this checks which value and format are
  // used, not the look of scientific notation.
  EXPECT_EQ(Text("Peak $Y", 2, 5), "Peak " + Number(2005, kFormatScientific));
  d.NumberFormatY = kFormatDefault;
  EXPECT_EQ(Text("($x, $y)", 1, 3), "(3, 1003)");
  EXPECT_EQ(Text("only", 1, 1), "only");
}

TEST_F(PointLabelTextTest, LongerVariablesAreLeftToTheTextVariables) {
  const std::string text = Text("$YMAX/$Y", 1, 4);
  EXPECT_EQ(text.substr(text.find('/')), "/1004");
  EXPECT_EQ(text.find("$YMAX"), std::string::npos);  // evaluated afterwards as a variable of its own
}

TEST_F(PointLabelTextTest, ValueOnlyAndInvalidPoints) {
  EXPECT_EQ(Text("ignored", 2, 6, 0x1), "2006");
  doc().NumberFormatY = kFormatNone;
  EXPECT_EQ(Text("", 2, 6, 0x1), "2006");
  // The fixture has curves 1 to 2 and points 1 to 6, so curve 3, point 7 and point 0 each lie just
  // outside.
  EXPECT_EQ(Text("$Y", 3, 1), "");
  EXPECT_EQ(Text("$Y", 1, 7), "");
  EXPECT_EQ(Text("$Y", 1, 0), "");
}

TEST_F(PointLabelTextTest, PolarAnglesInRadiansShowInDegrees) {
  PlotDocument &d = doc();
  d.ScaleType = 8;
  d.PolarAngleUnit = 0;
  kv_X(d, 1, 1) = 7;
  // 7 radians are about 401.07 degrees, so the expected 41.07 also shows that a full turn is taken
  // off.
  const double degrees = std::stod(Text("$X", 1, 1));
  EXPECT_NEAR(degrees, 41.07, 0.01);
}

TEST_F(PointLabelTextTest, DatesAndTimesStayOnOneLineWhereTheAxesSplitThem) {
  PlotDocument &d = doc();
  std::strcpy(d.DateFormat, "M/d/yyyy");
  std::strcpy(d.TimeFormat, "H:mm");
  d.NumberFormatX = kFormatDateTime;
  d.SplitDateTime = 1;
  // The day number 36526 is 1 January 2000, and the fraction 0.75 of 24 hours is 18:00.
  kv_X(d, 1, 1) = 36526.75;
  EXPECT_EQ(Text("$X", 1, 1), "1/1/2000 18:00");
}

}  // namespace
