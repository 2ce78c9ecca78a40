// A drawing of a gridded 3D page works with its own values where the user's cannot be drawn as they stand (an
// azimuth past a whole turn, a tick step too fine for the box, custom levels that span nothing, an overlaid page on
// its base's plot area) and leaves the user's settings in the record, for the dialogs, the saved files and the next
// drawing.
#include <gtest/gtest.h>

#include "axes/number_format.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "surface_fixture.h"

namespace {

class ViewSettingsTest : public SurfaceTest {
 protected:
  // The grid drawn as style (0 surface, 2 waterfall, 4 bars) with its box and ticks.
  static void Page(int style) {
    Grid(3, 3, 6, 6, [](double x, double y) { return 1 + x + 0.5 * y; });
    doc().ContourMethod = style;
    doc().Contour3DAxes = 1;
    doc().Elevation = 30;
  }

  // Where two canvases differ: the first differing pixel, or (-1, -1).
  static POINT FirstDifference(const PixelCanvas &a, const PixelCanvas &b) {
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.at(x, y) != b.at(x, y)) return POINT{x, y};
    return POINT{-1, -1};
  }
};

TEST_F(ViewSettingsTest, AnAzimuthPastAWholeTurnStaysAndDrawsAsItsTurn) {
  for (int style : {0, 2, 4}) {
    for (int stored : {760, -320}) {
      SCOPED_TRACE(testing::Message() << "style " << style << ", azimuth " << stored);
      Page(style);
      doc().Azimuth = 40;
      PixelCanvas turn(320, 240);
      ASSERT_TRUE(Paint(turn));
      Page(style);
      doc().Azimuth = stored;
      PixelCanvas drawn(320, 240);
      ASSERT_TRUE(Paint(drawn));
      EXPECT_EQ(doc().Azimuth, stored);
      const POINT p = FirstDifference(turn, drawn);
      EXPECT_EQ(p.x, -1) << "first difference at " << p.x << ", " << p.y;
    }
  }
}

// More than 1000 steps on an axis: the drawing takes automatic ticks, the user's tick method and steps stay, and the
// next drawing falls back again.
TEST_F(ViewSettingsTest, ATooFineTickStepDrawsAutomaticTicksAndStays) {
  for (int style : {0, 2, 4}) {
    SCOPED_TRACE(style);
    Page(style);
    doc().Azimuth = 30;
    PixelCanvas automatic(320, 240);
    ASSERT_TRUE(Paint(automatic));
    Page(style);
    doc().Azimuth = 30;
    doc().TickMethod = 2;
    for (int a = 1; a <= 3; ++a) doc().Settled.TickInterval[a] = 1e-4;
    for (int drawing = 1; drawing <= 2; ++drawing) {
      SCOPED_TRACE(testing::Message() << "drawing " << drawing);
      PixelCanvas drawn(320, 240);
      ASSERT_TRUE(Paint(drawn));
      EXPECT_EQ(doc().TickMethod, 2);
      for (int a = 1; a <= 3; ++a) EXPECT_EQ(doc().Settled.TickInterval[a], 1e-4) << "axis " << a;
      const POINT p = FirstDifference(automatic, drawn);
      EXPECT_EQ(p.x, -1) << "first difference at " << p.x << ", " << p.y;
    }
  }
}

// A step of a date axis longer than 30 days is drawn as its calendar step (100 days as 60, 200 as 180), at every
// drawing; the record keeps the user's step.
TEST_F(ViewSettingsTest, ADateStepDrawsAsItsCalendarStepAndStays) {
  const struct { double given, calendar; } cases[] = {{100, 60}, {200, 180}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.given);
    PixelCanvas calendar(320, 240);
    for (double step : {c.calendar, c.given}) {
      Page(0);
      Grid(3, 3, 400, 6, [](double, double y) { return 1 + y; });
      PlotDocument &d = doc();
      d.Azimuth = 30, d.NumberFormatX = kFormatDate, d.TickMethod = 2;
      d.Settled.TickInterval[1] = step, d.Settled.TickInterval[2] = d.Settled.TickInterval[3] = 1;
      if (step == c.calendar) { ASSERT_TRUE(Paint(calendar)); }
    }
    for (int drawing = 1; drawing <= 2; ++drawing) {
      SCOPED_TRACE(testing::Message() << "drawing " << drawing);
      PixelCanvas drawn(320, 240);
      ASSERT_TRUE(Paint(drawn));
      EXPECT_EQ(doc().Settled.TickInterval[1], c.given);
      const POINT p = FirstDifference(calendar, drawn);
      EXPECT_EQ(p.x, -1) << "first difference at " << p.x << ", " << p.y;
    }
  }
}

// Counts below 1 are drawn as 8 intervals; the record keeps the user's counts.
TEST_F(ViewSettingsTest, CountsBelowOneDrawAsEightAndStay) {
  PixelCanvas eight(320, 240), drawn(320, 240);
  for (int32_t count : {8, 0}) {
    Page(0);
    doc().Azimuth = 30;
    doc().TickMethod = 1;
    for (int a = 1; a <= 3; ++a) doc().Settled.NumTicks[a] = count;
    ASSERT_TRUE(Paint(count == 8 ? eight : drawn));
  }
  EXPECT_EQ(doc().TickMethod, 1);
  for (int a = 1; a <= 3; ++a) EXPECT_EQ(doc().Settled.NumTicks[a], 0) << "axis " << a;
  const POINT p = FirstDifference(eight, drawn);
  EXPECT_EQ(p.x, -1) << "first difference at " << p.x << ", " << p.y;
}

// Custom levels of one value span nothing: each drawing widens them to even levels and draws the same picture, and
// the user's custom levels stay.
TEST_F(ViewSettingsTest, CustomLevelsSpanningNothingStay) {
  for (int style : {0, 4}) {
    SCOPED_TRACE(style);
    Page(style);
    PlotDocument &d = doc();
    d.Azimuth = 30;
    d.CustomLevels = 1;
    d.NumLevels = 2;
    d.ContourLevelValue[1] = d.ContourLevelValue[2] = 5;
    d.Settled.ContourLow = d.Settled.ContourHigh = 5;
    d.ResetExtents = 0;
    PixelCanvas first(320, 240), second(320, 240);
    ASSERT_TRUE(Paint(first));
    EXPECT_EQ(d.CustomLevels, 1);
    ASSERT_TRUE(Paint(second));
    EXPECT_EQ(d.CustomLevels, 1);
    const POINT p = FirstDifference(first, second);
    EXPECT_EQ(p.x, -1) << "first difference at " << p.x << ", " << p.y;
  }
}

// Automatic levels over a range the user gave that spans nothing (5 to 5) are drawn over 4..6, as if the user had
// given that range, at every drawing; the record keeps the user's range.
TEST_F(ViewSettingsTest, ALevelRangeSpanningNothingIsWidenedForTheDrawingAlone) {
  for (int style : {0, 4}) {
    SCOPED_TRACE(style);
    PixelCanvas widened(320, 240);
    for (double low : {4.0, 5.0}) {
      Page(style);
      PlotDocument &d = doc();
      d.Azimuth = 30, d.NumLevels = 2, d.CustomLevels = 0, d.ResetExtents = 0;
      d.Settled.ContourLow = low, d.Settled.ContourHigh = 10 - low;
      if (low == 4.0) { ASSERT_TRUE(Paint(widened)); }
    }
    for (int drawing = 1; drawing <= 2; ++drawing) {
      SCOPED_TRACE(testing::Message() << "drawing " << drawing);
      PixelCanvas drawn(320, 240);
      ASSERT_TRUE(Paint(drawn));
      EXPECT_EQ(doc().Settled.ContourLow, 5);
      EXPECT_EQ(doc().Settled.ContourHigh, 5);
      const POINT p = FirstDifference(widened, drawn);
      EXPECT_EQ(p.x, -1) << "first difference at " << p.x << ", " << p.y;
    }
  }
}

// A page overlaid on another is drawn on the base's plot area and keeps its own fixed plot size.
TEST_F(ViewSettingsTest, AnOverlaidPageKeepsItsOwnPlotSize) {
  Page(0);
  doc().Azimuth = 30;
  doc().UserSize = 1, doc().PlotWidth = 3, doc().PlotHeight = 2;
  doc().NumCurves = 1;  // the first slot counts as taken while the second is opened
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  doc().NumCurves = 0;
  ASSERT_GT(second, 1);
  PlotDocument &over = *g_DocTable[second];
  over.DocumentKind = kKindGrid;
  over.GridNx = over.GridNy = 2;
  over.GridXMin = over.GridYMin = 0, over.GridXMax = over.GridYMax = 6;
  int result = 0;
  kv_AllocGridArray(second, result);
  ASSERT_EQ(result, 0);
  for (int k = 0; k < 9; ++k) over.GridData[k] = k;
  over.DataMin = 0, over.DataMax = 8;
  SetPlainSurface(over, {RGB(0, 0, 255)}, kMesh);
  over.Azimuth = 30, over.Elevation = 30;
  over.UserSize = 1, over.PlotWidth = 1.5, over.PlotHeight = 1;
  doc().OverlayDocument = second, doc().OverlayOpacity = 0;
  PixelCanvas canvas(320, 240);
  ASSERT_TRUE(Paint(canvas));
  EXPECT_EQ(over.PlotWidth, 1.5);
  EXPECT_EQ(over.PlotHeight, 1);
}

}  // namespace
