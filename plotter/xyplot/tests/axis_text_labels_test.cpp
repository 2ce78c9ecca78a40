/*
 * Checks the three passes over custom axis labels: measuring moves the plot rectangle's edges
 * inward, placing widens an extent and leaves the rectangle alone, and drawing inks the text and
 * records its hit rectangle. The fixture makes real fonts for an off-screen canvas, and the
 * expected numbers are built from sizes measured with those same fonts, so they do not depend on
 * one font's metrics. The passes work on the shared document, whose plot rectangle has to be put
 * back before another measurement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "axes/scale_transforms.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/draw_context.h"
#include "pixel_canvas.h"
#include "support/output_kind.h"
#include "xyplot/axis_text_labels.h"

namespace {

// Document 1 with an X extent 0..10 and Y extent 0..100 in a plot rectangle 100..500 by 80..380 of a 640 x 480
// output, and one custom label to try.
class AxisTextLabelsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    PlotDocument &d = doc();
    fonts_ = std::make_unique<DrawContext>(canvas_.windowRequest(bounds_), d);
    // The fonts must exist before a test calls Size or reads FontLineHeight, since both take their
    // values from the document's Drawn part.
    kv_MakeFonts(*fonts_, canvas_.dc(), canvas_.dc(), bounds_);
    d.ScaleType = 1;
    d.DocumentKind = 0;
    d.Drawn.AxesSwapped = 0;
    d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 100;
    d.LabelDir[1] = d.LabelDir[2] = 0;
    Reset();
  }
  // Runs in the reverse order of SetUp: the fonts go while the document and its context are still
  // there.
  void TearDown() override {
    kv_DeleteDocumentFonts(*fonts_, canvas_.dc(), canvas_.dc());
    DocumentTest::TearDown();
  }
  PlotDocument &doc() { return *g_DocTable[1]; }
  void Reset() {
    PlotDocument &d = doc();
    // PlotRect runs left, bottom, right, top, unlike a RECT, so the bottom edge 380 comes before
    // the right edge 500.
    d.Drawn.PlotRect[0] = 100, d.Drawn.PlotRect[1] = 380, d.Drawn.PlotRect[2] = 500, d.Drawn.PlotRect[3] = 80;
  }
  // Gets the size by running the text routine at the origin. The drawing test counts the canvas's
  // ink after calling this, so the call must leave no ink behind.
  SIZE Size(const char *text) {
    SIZE size{0, 0};
    kv_DrawFormattedText(context(), canvas_.dc(), canvas_.dc(), text,
                         kv_HandleFrom<HFONT>(doc().Drawn.FontHandle[kFontNumbers]), 0, 0, 0, kAlignStart, kAlignTop,
                         size, 0, 0);
    return size;
  }

  // The drawing into the canvas on a display 1000 units over 10 inches: a thousandth of an inch is 0.1.
  DrawContext &context() {
    // Built on first use and then kept for the rest of the test, so calls within one test share a
    // context.
    if (context_ == nullptr) {
      DrawRequest request;
      request.document = 1;
      request.target = request.reference = canvas_.dc();
      request.rect = bounds_;
      request.device.kind = kOutputDisplay;
      // 1000 units over 254 mm give 100 units an inch, so a label offset of 100 thousandths
      // becomes 10 pixels, the 10 added or taken off in the measuring cases.
      request.device.metrics = {1000, 254.0, 100, 100};
      context_ = std::make_unique<DrawContext>(request, doc());
    }
    return *context_;
  }

  // Declared before the contexts so that it is destroyed after them; they hold its device context.
  PixelCanvas canvas_{640, 480};
  const RECT bounds_{0, 0, 639, 479};
  std::unique_ptr<DrawContext> context_;
  std::unique_ptr<DrawContext> fonts_;  // the document window's drawing the fonts are made for
};

TEST_F(AxisTextLabelsTest, MeasuringReservesRoomOnTheLabelsSide) {
  PlotDocument &d = doc();
  const int lh = d.Drawn.FontLineHeight[kFontNumbers];
  const SIZE s = Size("Label");
  // The room is the text's extent across the axis plus one line height. At 45 degrees it is 0.7 of
  // width, height and line height together, cut to a whole number. An offset of 5000 would be 500
  // pixels and is ignored altogether, not clipped to some largest value.
  struct {
    const char *name;
    // Sides are 0 bottom, 1 top, 2 left and 3 right, a different numbering from that of the edges
    // below. Directions are 0 level, 1 at 45 degrees and 2 at 90.
    int side, dir, offset;
    double value;
    const char *text;
    int edge;  // the PlotRect edge moved: 0 left, 1 bottom, 2 right, 3 top
    int room;
  } cases[] = {
      {"bottom", 0, 0, 0, 5, "Label", 1, static_cast<int>(s.cy + lh)},
      {"bottom, turned 90 degrees", 0, 2, 0, 5, "Label", 1, static_cast<int>(s.cx + lh)},
      {"bottom at 45 degrees", 0, 1, 0, 5, "Label", 1, static_cast<int>(0.7f * static_cast<float>(s.cx + s.cy + lh))},
      {"left", 2, 0, 0, 50, "Label", 0, static_cast<int>(s.cx + lh)},
      {"right, an offset of 100", 3, 0, 100, 50, "Label", 2, static_cast<int>(s.cx + lh + 10)},
      {"top, an offset of -100", 1, 0, -100, 5, "Label", 3, static_cast<int>(s.cy + lh - 10)},
      {"an offset of 5000 reserves nothing more", 0, 0, 5000, 5, "Label", 1, static_cast<int>(s.cy + lh)},
      {"just beyond the maximum still counts", 0, 0, 0, 10.5, "Label", 1, static_cast<int>(s.cy + lh)},
      {"beyond the slack", 0, 0, 0, 11.5, "Label", -1, 0},
      {"an empty text", 0, 0, 0, 5, "", -1, 0},
      {"side 4", 4, 0, 0, 5, "Label", -1, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Measuring moves an edge of the plot rectangle, so without this the moves of earlier cases
    // would add up.
    Reset();
    d.NumAxisTextLabels = 1;
    // Labels are stored from index 1, so a count of 1 means this element.
    AxisTextLabel &label = d.AxisTextLabels[1];
    label = {};
    label.Value = c.value, label.Axis = c.side, label.Offset = c.offset;
    std::strcpy(label.Text, c.text);
    // Both directions are set because the cases cover X sides and Y sides.
    d.LabelDir[1] = d.LabelDir[2] = c.dir;
    // An output whose edges touch the plot rectangle, so any room moves an edge.
    const RECT tight{100, 80, 500, 380};
    LabelSides margins{0, 0, 0, 0};
    kv_MeasureXYLabels(context(), tight, margins);
    // Room moves the left and top edges up in value and the right and bottom edges down, so the
    // rectangle shrinks. An edge of -1 leaves all four values as they were.
    const double want[4] = {c.edge == 0 ? 100.0 + c.room : 100, c.edge == 1 ? 380.0 - c.room : 380,
                            c.edge == 2 ? 500.0 - c.room : 500, c.edge == 3 ? 80.0 + c.room : 80};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(d.Drawn.PlotRect[k], want[k]) << k;
    // Translates the edge into the order of LabelSides, which is left, top, right, bottom: edge 1,
    // the bottom, becomes side 3. An edge of -1 would come out as side 1, which is why the check
    // below also tests for it.
    const int side = c.edge == 0 ? 0 : c.edge == 1 ? 3 : c.edge == 2 ? 2 : 1;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(margins[k], c.edge >= 0 && k == side ? c.room : 0) << k;
  }
}

TEST_F(AxisTextLabelsTest, TheExtentTakesInTheLabelsUpToTheBounds) {
  PlotDocument &d = doc();
  const int lh = d.Drawn.FontLineHeight[kFontNumbers];
  const SIZE s = Size("Label");
  d.NumAxisTextLabels = 2;
  d.AxisTextLabels[1] = {};
  d.AxisTextLabels[1].Value = 5, d.AxisTextLabels[1].Axis = 0;
  std::strcpy(d.AxisTextLabels[1].Text, "Label");
  d.AxisTextLabels[2] = {};
  d.AxisTextLabels[2].Value = 50, d.AxisTextLabels[2].Axis = 2;
  std::strcpy(d.AxisTextLabels[2].Text, "Label");
  // The extent starts as the plot rectangle itself, in left, top, right, bottom order, so whatever
  // it gains comes from the labels.
  LabelSides extent{100, 80, 500, 380};
  kv_PlaceXYLabels(context(), RECT{0, 0, 639, 479}, extent);
  EXPECT_EQ(extent[3], 380 + s.cy + lh);
  EXPECT_EQ(extent[0], 100 - (s.cx + lh));
  EXPECT_EQ(extent[1], 80);
  EXPECT_EQ(extent[2], 500);
  EXPECT_EQ(d.Drawn.PlotRect[0], 100);  // the plot rectangle stays
  LabelSides bounded{100, 80, 500, 380};
  // These bounds leave 5 pixels to the left of the plot and 5 below it, less than either label
  // needs, so the extent stops at 95 and 385.
  kv_PlaceXYLabels(context(), RECT{95, 0, 639, 385}, bounded);
  EXPECT_EQ(bounded[3], 385);
  EXPECT_EQ(bounded[0], 95);
}

TEST_F(AxisTextLabelsTest, ALeftLabelIsDrawnBesideTheAxisAtItsValue) {
  PlotDocument &d = doc();
  d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 100;
  d.NumAxisTextLabels = 2;
  d.AxisTextLabels[1] = {};
  d.AxisTextLabels[1].Value = 50, d.AxisTextLabels[1].Axis = 2;
  std::strcpy(d.AxisTextLabels[1].Text, "Half");
  d.AxisTextLabels[2] = {};
  d.AxisTextLabels[2].Value = 10.5, d.AxisTextLabels[2].Axis = 0;  // reserves room but is not drawn
  std::strcpy(d.AxisTextLabels[2].Text, "Beyond");
  // An impossible rectangle as a marker: if it is still there after drawing, the second label
  // recorded no hit area.
  d.Drawn.AxisLabelHitRects[2] = {-1, -1, -1, -1};
  kv_DrawXYLabels(context());
  const int lh = d.Drawn.FontLineHeight[kFontNumbers], cw = d.Drawn.FontCharWidth[kFontNumbers];
  const SIZE s = Size("Half");
  // The label ends one digit width left of the axis at 100. Its top lies half a line above the
  // value's position, which centres the line on it.
  const int x = 100 - cw, y = kv_DataToPlotY(d, 1, 50) - lh / 2;  // right-aligned, half a line up
  const RECT &r = d.Drawn.AxisLabelHitRects[1];
  EXPECT_EQ(r.right, x);
  EXPECT_EQ(r.left, x - s.cx);
  EXPECT_EQ(r.top, y);
  EXPECT_EQ(d.Drawn.AxisLabelHitRects[2].left, -1);
  // All ink lies in the label's rectangle (glyph edges may reach a pixel or two beyond it).
  int ink = 0;
  for (int px = r.left - 2; px < r.right + 2; ++px)
    for (int py = r.top - 2; py < r.bottom + 2; ++py) ink += canvas_.at(px, py) != RGB(255, 255, 255);
  EXPECT_GT(ink, s.cx);
  // The whole canvas holds no more ink than the label's surroundings, so the label beyond the
  // maximum drew nothing either.
  EXPECT_EQ(canvas_.inked(), ink);
}

}  // namespace
