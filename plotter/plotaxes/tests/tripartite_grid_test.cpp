/*
 * Checks the labels, unit factors and diagonal lines of the tripartite grid on a logarithmic plot
 * with X from 1 to 100 and Y from 0.1 to 10. Computing the labels also writes the unit factors and
 * names into the document through a DrawResult, so a test calls Labels() before it reads
 * doc().Settled. The last test draws on a canvas and looks for ink instead.
 */
#include "plotaxes/tripartite_grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "axis_test_fixture.h"
#include "drawing/document_fonts.h"
#include "pixel_canvas.h"

namespace {

class TripartiteGrid : public AxisDrawTest {
 protected:
  void SetUp() override {
    AxisDrawTest::SetUp();
    doc().ScaleType = 5;
    doc().PolarAngleUnit = 10;  // outside 1..9: unit set 0
    SetExtents(1, 100, 0.1, 10);
  }
  std::vector<TripartiteLabel> Labels() {
    DrawResult result(doc());
    return kv_TripartiteLabels(doc(), result, 3, 3);
  }
  std::vector<TripartiteLabel> Family(int family) {
    std::vector<TripartiteLabel> all = Labels(), some;
    for (const TripartiteLabel &label : all)
      if (label.family == family) some.push_back(label);
    return some;
  }
};

TEST_F(TripartiteGrid, UnitSetIsWrittenIntoTheDocument) {
  Labels();
  // This is 1 / (2 pi), the factor c in Z1 = c * Y / X.
  EXPECT_DOUBLE_EQ(doc().Settled.UnitConversion1, 0.15915494309189535);
  EXPECT_DOUBLE_EQ(doc().Settled.UnitConversion2, 0.016273972014617357);
  EXPECT_STREQ(doc().Settled.UnitLabel1, "in.");
  EXPECT_STREQ(doc().Settled.UnitLabel2, "g");
  doc().PolarAngleUnit = 6;  // the families turn round
  Labels();
  EXPECT_STREQ(doc().Settled.UnitLabel1, "g");
  EXPECT_STREQ(doc().Settled.UnitLabel2, "ft.");
}

TEST_F(TripartiteGrid, LabelsWalkAlongTheGuides) {
  std::vector<TripartiteLabel> labels = Family(45);
  ASSERT_EQ(labels.size(), 3u);
  const char *texts[3] = {"0.1 in.", "0.01 in.", "0.001 in."};
  // Each point lies on Z2 = 0.1, as 0.016274 * 3.127 * 1.965 = 0.1, and its text gives its Z1:
  // 0.159155 * 1.965 / 3.127 = 0.1 for the first.
  const double xs[3] = {3.127, 9.889, 31.27}, ys[3] = {1.965, 0.6214, 0.1965};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(labels[i].text, texts[i]);
    EXPECT_NEAR(labels[i].x, xs[i], 0.001 * xs[i]);
    EXPECT_NEAR(labels[i].y, ys[i], 0.001 * ys[i]);
  }
  // The 135-degree labels stand on Z1 = 0.1; that of 10 lies above the plot and is left out.
  for (const TripartiteLabel &label : Family(135)) {
    EXPECT_NEAR(0.15915494309189535 * label.y / label.x, 0.1, 1e-9) << label.text;
    // On Z1 = 0.1 the value 10 would need X 31.27 and Y 19.65, beyond the Y limit of 10.
    EXPECT_NE(std::string(label.text), "10 g");
  }
  // The loop above would also pass on an empty family, so this makes sure it had something to
  // check.
  EXPECT_FALSE(Family(135).empty());
  doc().NumberFormatX = 12;
  EXPECT_TRUE(Labels().empty());
}

TEST_F(TripartiteGrid, HalfLabelsWithIntermediateLines) {
  doc().TripartiteOptions = 1;
  std::vector<std::string> texts;
  for (const TripartiteLabel &label : Family(45)) texts.push_back(label.text);
  // 0.05 is never offered: its decade is that of the line where the 135-degree labels start.
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "0.05 in."), texts.end());
  // rfind(prefix, 0) == 0 tests how a text starts; such half labels must be anchored between the
  // frame's edges, x 100 and 600.
  for (const TripartiteLabel &label : Family(45))
    if (std::string(label.text).rfind("0.5", 0) == 0 || std::string(label.text).rfind("0.005", 0) == 0) {
      EXPECT_GE(label.ax, 100);
      EXPECT_LE(label.ax, 600);
    }
}

TEST_F(TripartiteGrid, DiagonalsReachThePixels) {
  PixelCanvas canvas(700, 600);
  RECT area{0, 0, 700, 600};
  // The document fonts are made before the grid call and deleted after it.
  kv_MakeFonts(Context(canvas.dc()), canvas.dc(), canvas.dc(), area);
  doc().GridColor = RGB(0, 0, 0);
  doc().Drawn.LinePixelWidths[3] = 1;
  doc().MajorGridLineType = 1;
  const double ySteps[2] = {1, 0};
  kv_DrawTripartiteGrid(Context(canvas.dc()), axes_, 1, ySteps, 3, 3);
  kv_DeleteDocumentFonts(Context(canvas.dc()), canvas.dc(), canvas.dc());
  // Z1 = 1 runs from the left edge at Y = 2 pi (y 140) to the top edge at X = 10 / (2 pi) (x 150).
  bool inked = false;
  // (125, 120) is the midpoint of that line; the window of 5 by 5 pixels allows for rounding.
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) inked = inked || canvas.red(125 + dx, 120 + dy) < 255;
  EXPECT_TRUE(inked);
}

}  // namespace
