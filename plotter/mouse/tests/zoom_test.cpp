// Zooming to a rectangle of the plot and by a factor about the middle, and stepping back through the history.
#include <cmath>
#include <vector>

#include "documents/document_table.h"
#include "mouse/zoom.h"
#include "mouse_fixture.h"
#include "support/preferences.h"
#include "documents/scale_type_names.h"

namespace {

// The data ranges equal the extents at the start, which gives stepping back past the first zoom a
// known full range to return to.
class ZoomTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    Curve(1, {0, 80}, {0, 40});
    PlotDocument &d = Doc();
    d.DataXMin = 0, d.DataXMax = 80;
    for (int k = 1; k <= 8; ++k) d.Settled.YDataLow[k] = 0, d.Settled.YDataHigh[k] = 40;
    g_AllowUndo = 0;
  }
  // Undo is a global switch, so it is turned on again for the tests that follow.
  void TearDown() override {
    g_AllowUndo = 1;
    MouseTest::TearDown();
  }
};

// The corners are passed with the upper right one first, so the ranges must not depend on the
// direction of the drag. On the reversed axis the same pixels stand for other values: pixel 200 is
// 80 - 10 = 70 and pixel 400 is 80 - 30 = 50.
TEST_F(ZoomTest, RectangleZoomSetsTheRangesAndPushesThem) {
  struct Case {
    const char *what;
    ZoomAxes axes;
    bool reversed;
    double xlo, xhi, ylo, yhi;
  } cases[] = {
      {"both", ZoomAxes::kBoth, false, 10, 30, 5, 25},
      {"X only", ZoomAxes::kXOnly, false, 10, 30, 0, 40},
      {"Y only", ZoomAxes::kYOnly, false, 0, 80, 5, 25},
      {"reversed X stays reversed", ZoomAxes::kBoth, true, 70, 50, 5, 25},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PlotDocument &d = Doc();
    // ZoomState is the number of the current history entry, with 0 for an empty history. Resetting
    // it makes each case write entry 1.
    d.ZoomState = 0;
    d.Settled.ExtentXLow = c.reversed ? 80 : 0, d.Settled.ExtentXHigh = c.reversed ? 0 : 80;
    d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 40;
    kv_ZoomToRect(1, Pixel(30, 25), Pixel(10, 5), c.axes, 1);
    EXPECT_DOUBLE_EQ(d.Settled.ExtentXLow, c.xlo);
    EXPECT_DOUBLE_EQ(d.Settled.ExtentXHigh, c.xhi);
    EXPECT_DOUBLE_EQ(d.Settled.ExtentYLow[1], c.ylo);
    EXPECT_DOUBLE_EQ(d.Settled.ExtentYHigh[1], c.yhi);
    ASSERT_EQ(d.ZoomState, 1);
    EXPECT_EQ(d.Zooms.XLow[1], d.Settled.ExtentXLow);
    EXPECT_EQ(d.Zooms.YHigh[1][1], d.Settled.ExtentYHigh[1]);
  }
}

TEST_F(ZoomTest, OtherYAxesFollowTheReferenceAxis) {
  PlotDocument &d = Doc();
  // Rows 400 and 200 lie at (500 - 400) / 400 = 0.25 and 0.75 of the height. On 100..500 that is
  // 200 and 400; on 1..10000, four decades, it is 10^1 and 10^3.
  struct Case {
    int scale;
    double lo2, hi2, want_lo2, want_hi2;
  } cases[] = {
      {1, 100, 500, 200, 400},  // linear: the same share of the range
      {2, 1, 10000, 10, 1000},  // logarithmic Y: the same share in decades
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scale);
    d.ScaleType = static_cast<uint8_t>(c.scale);
    d.ZoomState = 0;
    d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 80;
    d.Settled.ExtentYLow[1] = c.scale == kLinearLogScale ? 1 : 0,
    d.Settled.ExtentYHigh[1] = c.scale == kLinearLogScale ? 10000 : 40;
    d.Settled.ExtentYLow[2] = c.lo2, d.Settled.ExtentYHigh[2] = c.hi2;
    // A quarter to three quarters of the height.
    kv_ZoomToRect(1, {200, 400}, {600, 200}, ZoomAxes::kYOnly, 1);
    EXPECT_NEAR(d.Settled.ExtentYLow[2], c.want_lo2, 1e-9 * c.want_hi2);
    EXPECT_NEAR(d.Settled.ExtentYHigh[2], c.want_hi2, 1e-9 * c.want_hi2);
    EXPECT_EQ(d.Zooms.YLow[1][2], d.Settled.ExtentYLow[2]);
  }
}

// Each zoom cuts a strip off the left of the range then shown, so the low limit rises every time
// and identifies its entry: the first gives 1, the second 1 + 79 * 20 / 800 = 2.975.
TEST_F(ZoomTest, TheEleventhZoomDropsTheOldestEntry) {
  PlotDocument &d = Doc();
  std::vector<double> lows;
  for (int z = 1; z <= 11; ++z) {
    kv_ZoomToRect(1, {100 + 10 * z, 500}, {900, 100}, ZoomAxes::kXOnly, 1);
    lows.push_back(d.Settled.ExtentXLow);
  }
  EXPECT_EQ(d.ZoomState, 10);
  // The list counts from 0 and the history from 1, so lows[1], the second zoom, is now the oldest
  // entry, and lows[10], the eleventh, is the newest.
  EXPECT_EQ(d.Zooms.XLow[1], lows[1]);
  EXPECT_EQ(d.Zooms.XLow[10], lows[10]);
  EXPECT_LT(lows[0], lows[1]);
}

TEST_F(ZoomTest, ZoomBackStepsThroughTheHistoryToTheFullExtents) {
  PlotDocument &d = Doc();
  d.Zoomed = 1;
  kv_ZoomToRect(1, Pixel(10, 5), Pixel(70, 35), ZoomAxes::kBoth, 1);
  kv_ZoomToRect(1, Pixel(20, 10), Pixel(30, 20), ZoomAxes::kBoth, 1);
  // Stepping back drops the current entry and restores the one below it, here the ranges of the
  // first zoom.
  kv_ZoomBack(1);
  EXPECT_EQ(d.ZoomState, 1);
  EXPECT_DOUBLE_EQ(d.Settled.ExtentXLow, 10);
  EXPECT_DOUBLE_EQ(d.Settled.ExtentYHigh[1], 35);
  // With no entry left below, the ranges come from the scale settings instead: X from the data
  // range 0..80, and Y from the manual limits -5..45.
  d.ManualScaleFlags = 2;  // fixed Y, automatic X
  d.ManualYLow[1] = -5, d.ManualYHigh[1] = 45;
  kv_ZoomBack(1);
  EXPECT_EQ(d.ZoomState, 0);
  EXPECT_EQ(d.Zoomed, 0);
  EXPECT_EQ(d.Settled.ExtentXLow, 0);
  EXPECT_EQ(d.Settled.ExtentXHigh, 80);
  EXPECT_EQ(d.Settled.ExtentYLow[1], -5);
  EXPECT_EQ(d.WorkingYHigh[1], 45);
  // A value that differs from the full range, so that a reset by mistake would show.
  d.Settled.ExtentXLow = 3;
  kv_ZoomBack(1);  // an empty history changes nothing
  EXPECT_EQ(d.Settled.ExtentXLow, 3);
}

// A positive factor divides the width and a negative one multiplies it: 80 wide about 40 becomes
// 20..60 for 2 and -40..120 for -2. The logarithmic range of 8 decades shrinks to the middle four,
// 10^2 to 10^6. For N1.85 a third of the range is 26.67..53.33, widened outwards to 26..54, while
// Y keeps its fractions.
TEST_F(ZoomTest, ZoomAboutTheMiddle) {
  struct Case {
    const char *what;
    int scale, factor, keep, keys;
    double xlo, xhi, ylo, yhi;  // from X 0..80 (log: 1..1e8), Y 0..40
    int ok;
  } cases[] = {
      {"in by 2", 1, 2, 1, 0, 20, 60, 10, 30, 1},
      {"in by 4", 1, 4, 1, 0, 30, 50, 15, 25, 1},
      {"out by 2", 1, -2, 0, 0, -40, 120, -20, 60, 1},
      {"Shift leaves X", 1, 2, 1, MK_SHIFT, 0, 80, 10, 30, 1},
      {"Ctrl leaves Y", 1, 2, 1, MK_CONTROL, 20, 60, 0, 40, 1},
      {"logarithmic X in decades", 3, 2, 1, 0, 100, 1e6, 10, 30, 1},
      {"N1.85 X in whole numbers", 15, 3, 1, 0, 26, 54, 13.333333333333334, 26.666666666666664, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PlotDocument &d = Doc();
    d.ScaleType = static_cast<uint8_t>(c.scale);
    d.ZoomState = 0;
    d.Settled.ExtentXLow = c.scale == kLogLinearScale ? 1 : 0,
    d.Settled.ExtentXHigh = c.scale == kLogLinearScale ? 1e8 : 80;
    d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 40;
    // Neither of the values expected, so a call that leaves the result unset fails the check.
    int ok = -1;
    kv_ZoomAtCursor(1, c.factor, c.keep, ok, c.keys);
    EXPECT_EQ(ok, c.ok);
    EXPECT_NEAR(d.Settled.ExtentXLow, c.xlo, 1e-9 * std::abs(c.xhi));
    EXPECT_NEAR(d.Settled.ExtentXHigh, c.xhi, 1e-9 * std::abs(c.xhi));
    EXPECT_NEAR(d.Settled.ExtentYLow[1], c.ylo, 1e-9);
    EXPECT_NEAR(d.Settled.ExtentYHigh[1], c.yhi, 1e-9);
    // Holds for the case with keep at 0 as well, so zooming out also adds an entry.
    EXPECT_EQ(d.ZoomState, 1);
  }
}

// With the cursor over the plot the value under it stays where it is shown and both axes take the factor: the new
// ranges hold that value at the share of their width it had before.
TEST_F(ZoomTest, ZoomAboutTheCursorKeepsTheValueUnderIt) {
  // X 20 lies a quarter into 0..80, so the new width of 40 starts a quarter of itself, 10, below
  // it: 10..50. On the reversed axis the same pixel shows 60, and the range runs from 60 + 10 = 70
  // to 30. On the logarithmic axis it shows 10^2, and four decades starting one below give
  // 10..1e5.
  struct Case {
    const char *what;
    int scale, factor;
    bool reversed;
    POINT cursor;               // client pixel
    double xlo, xhi, ylo, yhi;  // from X 0..80 (log: 1..1e8; reversed: 80..0), Y 0..40
  } cases[] = {
      {"in by 2 at (20, 10)", 1, 2, false, Pixel(20, 10), 10, 50, 5, 25},
      {"in by 4 at (70, 35)", 1, 4, false, Pixel(70, 35), 52.5, 72.5, 26.25, 36.25},
      {"reversed X stays reversed", 1, 2, true, Pixel(20, 10), 70, 30, 5, 25},
      {"logarithmic X in decades", 3, 2, false, Pixel(20, 10), 10, 1e5, 5, 25},
  };
  // A frameless window at the screen origin makes client and screen pixels the same, so the cursor
  // can be placed with plot coordinates. Its size covers the whole plot rectangle.
  HWND window =
      CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  g_DocumentWindows[1] = window;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PlotDocument &d = Doc();
    d.ScaleType = static_cast<uint8_t>(c.scale);
    d.ZoomState = 0;
    d.Settled.ExtentXLow = c.scale == kLogLinearScale ? 1 : c.reversed ? 80 : 0;
    d.Settled.ExtentXHigh = c.scale == kLogLinearScale ? 1e8 : c.reversed ? 0 : 80;
    d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 40;
    ASSERT_TRUE(SetCursorPos(c.cursor.x, c.cursor.y));
    int ok = -1;
    kv_ZoomAtCursor(1, c.factor, 1, ok, 0);
    EXPECT_EQ(ok, 1);
    EXPECT_NEAR(d.Settled.ExtentXLow, c.xlo, 1e-9 * std::abs(c.xlo));
    EXPECT_NEAR(d.Settled.ExtentXHigh, c.xhi, 1e-9 * std::abs(c.xhi));
    EXPECT_NEAR(d.Settled.ExtentYLow[1], c.ylo, 1e-9);
    EXPECT_NEAR(d.Settled.ExtentYHigh[1], c.yhi, 1e-9);
  }
  // The table entry is cleared before the window goes, so that no later code finds a dead handle
  // there.
  g_DocumentWindows[1] = nullptr;
  DestroyWindow(window);
}

// Ranges move, keeping their widths, so that given values lie under a pixel again; the other Y axes move by the same
// share of theirs, and the current zoom entry follows. Within half a pixel nothing moves.
TEST_F(ZoomTest, RangesMoveToPutValuesBackUnderAPixel) {
  // The pixel shows (20, 10). Wanting 25 there moves X by 5, and wanting 12 moves Y by 2, which is
  // 0.05 of its range and so 20 of the 400 on axis 2. On the logarithmic axis the pixel shows 100,
  // one decade below the 1000 wanted. In the last case 0.04 of a unit is 0.4 of a pixel.
  struct Case {
    const char *what;
    int scale, keys;
    double x, y;                // wanted under the pixel of (20, 10)
    double xlo, xhi, ylo, yhi;  // from X 0..80 (log: 1..1e8), Y 0..40
    double y2lo, y2hi;          // from 100..500
    bool moved;
  } cases[] = {
      {"both", 1, 0, 25, 12, 5, 85, 2, 42, 120, 520, true},
      {"Shift: Y only", 1, MK_SHIFT, 25, 12, 0, 80, 2, 42, 120, 520, true},
      {"Ctrl: X only", 1, MK_CONTROL, 25, 12, 5, 85, 0, 40, 100, 500, true},
      {"logarithmic X by a decade", 3, 0, 1000, 10, 10, 1e9, 0, 40, 100, 500, true},
      {"within half a pixel", 1, 0, 20.04, 9.96, 0, 80, 0, 40, 100, 500, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PlotDocument &d = Doc();
    d.ScaleType = static_cast<uint8_t>(c.scale);
    // Makes entry 1 the current one, which the shift rewrites in place.
    d.ZoomState = 1;
    d.Settled.ExtentXLow = c.scale == kLogLinearScale ? 1 : 0,
    d.Settled.ExtentXHigh = c.scale == kLogLinearScale ? 1e8 : 80;
    d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 40;
    d.Settled.ExtentYLow[2] = 100, d.Settled.ExtentYHigh[2] = 500;
    const POINT p = Pixel(20, 10);
    const bool moved = kv_ShiftValueUnderPoint(1, p, c.x, c.y, c.keys);
    EXPECT_EQ(moved, c.moved);
    EXPECT_NEAR(d.Settled.ExtentXLow, c.xlo, 1e-9 * std::abs(c.xhi));
    EXPECT_NEAR(d.Settled.ExtentXHigh, c.xhi, 1e-9 * std::abs(c.xhi));
    EXPECT_NEAR(d.Settled.ExtentYLow[1], c.ylo, 1e-9);
    EXPECT_NEAR(d.Settled.ExtentYHigh[1], c.yhi, 1e-9);
    EXPECT_NEAR(d.Settled.ExtentYLow[2], c.y2lo, 1e-9);
    EXPECT_NEAR(d.Settled.ExtentYHigh[2], c.y2hi, 1e-9);
    // When nothing moved, the entry still holds the ranges of an earlier case, so there is nothing
    // to compare.
    if (c.moved) {
      EXPECT_EQ(d.Zooms.XLow[1], d.Settled.ExtentXLow);
      EXPECT_EQ(d.Zooms.YHigh[1][2], d.Settled.ExtentYHigh[2]);
    }
  }
}

// A refusal is reported through ok alone, and it leaves both the extents and the history as they
// were, so a caller has nothing to restore.
TEST_F(ZoomTest, ZoomingOutOfAHugeRangeIsRefused) {
  PlotDocument &d = Doc();
  d.Settled.ExtentXLow = -1e200, d.Settled.ExtentXHigh = 1e200;
  int ok = -1;
  kv_ZoomAtCursor(1, -2, 0, ok, 0);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(d.Settled.ExtentXHigh, 1e200);
  EXPECT_EQ(d.ZoomState, 0);
}

}  // namespace
