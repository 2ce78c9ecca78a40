/*
 * Checks dash patterns, line and polygon clipping, filled shapes, arrowheads and anti-aliased
 * lines by drawing on a PixelCanvas and reading the pixels back. LineTest fixes the drawing state
 * so that one pattern step is 3 pixels, which makes the expected runs easy to count. A pattern
 * test selects a mask, starts the pattern with kv_PatternMoveTo and extends it with
 * kv_PatternLineTo, while phase and counter live on in the shared Drawing() between calls.
 * PolygonTest adds an open document whose plot rectangle bounds the clipping. PixelWalk is a
 * second, pixel-by-pixel implementation that random polylines are compared with.
 */
#include "documents/document_table.h"
#include "drawing_fixture.h"
#include "drawing/antialias.h"
#include "drawing/clipping.h"
#include "drawing/dash_lines.h"
#include "drawing/line_state.h"
#include "drawing/shapes.h"
#include "pixel_canvas.h"
#include "support/output_kind.h"
#include "drawing/draw_context.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>
#include <string>

namespace {

class LineTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Drawing().clip = 0;
    Drawing().antiAlias = 0;
    Drawing().lines.patternLengthMM = 48;
    Drawing().device.metrics = {100, 100.0};  // one pixel per millimetre: a 48-pixel pattern, step 3
    kv_SetDashScale(Drawing());
  }

  // "#" for each pixel of row y from x0 to x1 (inclusive) that is not white, "." for white.
  static std::string Row(const PixelCanvas &c, int y, int x0, int x1) {
    std::string s;
    // Keep x0 to x1 on the canvas: GetPixel returns CLR_INVALID outside the bitmap, which differs
    // from white and would show as "#".
    for (int x = x0; x <= x1; ++x) s += c.at(x, y) == kWhite ? '.' : '#';
    return s;
  }
  static std::string Run(char c, int n) { return std::string(n, c); }
};

TEST_F(LineTest, DashStepFollowsTheDevice) {
  EXPECT_EQ(Drawing().lines.dash.Step, 3);
  // The step is a sixteenth of the pattern length in device pixels, cut to a whole number and at
  // least 1. On the display, 9 mm at 96 pixels per 25.4 mm is about 34 pixels, and 34 / 16 gives
  // 2; a pattern of 5 pixels would give less than one, so the step is 1.
  struct {
    int kind;
    int pixels;
    double mm, pattern;
    int step;
  } cases[] = {
      {kOutputDisplay, 96, 25.4, 9, 2},   {kOutputDisplay, 100, 100, 5, 1},
      {kOutputMetafile, 96, 25.4, 9, 56}, {kOutputDisplay, 96, 0, 9, 1},  // no finite length: the shortest pattern
      {kOutputDisplay, 0, 0, 9, 1},
  };
  for (const auto &c : cases) {
    Drawing().device.kind = c.kind;
    Drawing().device.metrics = {c.pixels, c.mm};
    Drawing().lines.patternLengthMM = c.pattern;
    EXPECT_EQ(kv_SetDashScale(Drawing()), 1);
    EXPECT_EQ(Drawing().lines.dash.Step, c.step) << c.pixels << " px " << c.mm << " mm";
  }
}

TEST_F(LineTest, MaskIndexRules) {
  EXPECT_EQ(kv_SelectDashMask(Drawing(), 9), 1);
  EXPECT_EQ(Drawing().lines.dash.Mask, 0xFFFFFFFFu);
  // Asked for straight after the solid mask, so the zero below shows that a rejected index clears
  // the mask instead of keeping the previous one. Index 0 gives the same empty mask but returns 1;
  // only the return value tells the two apart.
  EXPECT_EQ(kv_SelectDashMask(Drawing(), -1), 0);
  EXPECT_EQ(Drawing().lines.dash.Mask, 0u);
  EXPECT_EQ(kv_SelectDashMask(Drawing(), 0), 1);
  EXPECT_EQ(Drawing().lines.dash.Mask, 0u);
  EXPECT_EQ(kv_SelectDashMask(Drawing(), 7), 1);
  // Both 16-bit halves are equal, so the pattern repeats after 16 steps. Read from the lowest bit,
  // as PixelWalk does, 0x249F is five steps on, two off, then three times one on and two off.
  EXPECT_EQ(Drawing().lines.dash.Mask, 0x249F249Fu);
}

TEST_F(LineTest, LongDashRunsTwelveStepsOnAndFourOff) {
  PixelCanvas c(120, 10);
  kv_SelectDashMask(Drawing(), 2);
  kv_PatternMoveTo(Drawing(), c.dc(), 0, 5);
  kv_PatternLineTo(Drawing(), c.dc(), 100, 5);
  // At 3 pixels a step, 12 steps on make 36 pixels and 4 off make 12. Two periods take 96 of the
  // 100 pixels and leave 4 for the third dash; pixel 100 stays white because the line leaves out
  // its end point.
  EXPECT_EQ(Row(c, 5, 0, 101), Run('#', 36) + Run('.', 12) + Run('#', 36) + Run('.', 12) + Run('#', 4) + "..");
  EXPECT_EQ(c.inked(), 76);
}

TEST_F(LineTest, PatternRunsOnThroughVerticesAndRestartsOnMove) {
  PixelCanvas straight(120, 10), bent(120, 10), restarted(120, 10);
  kv_SelectDashMask(Drawing(), 2);
  kv_PatternMoveTo(Drawing(), straight.dc(), 0, 5);
  kv_PatternLineTo(Drawing(), straight.dc(), 100, 5);
  kv_PatternMoveTo(Drawing(), bent.dc(), 0, 5);
  // The vertex at 20 falls inside a step, as 20 = 6 x 3 + 2. The pixels match the straight line
  // only if the partly used step is carried over along with the phase.
  kv_PatternLineTo(Drawing(), bent.dc(), 20, 5);
  kv_PatternLineTo(Drawing(), bent.dc(), 100, 5);
  EXPECT_TRUE(straight.samePixels(bent));

  kv_PatternMoveTo(Drawing(), restarted.dc(), 0, 5);
  kv_PatternLineTo(Drawing(), restarted.dc(), 20, 5);
  kv_PatternMoveTo(Drawing(), restarted.dc(), 20, 5);
  kv_PatternLineTo(Drawing(), restarted.dc(), 100, 5);
  // The second move starts a new 36-pixel dash at 20, so ink runs without a break to 55. The gap
  // covers 56 to 67, and pixel 68 opens the next dash.
  EXPECT_EQ(Row(restarted, 5, 0, 68), Run('#', 56) + Run('.', 12) + "#");
}

TEST_F(LineTest, SolidAndEmptyMasksAndZeroLength) {
  PixelCanvas solid(60, 10), none(60, 10);
  kv_SelectDashMask(Drawing(), 1);
  kv_PatternMoveTo(Drawing(), solid.dc(), 0, 5);
  kv_PatternLineTo(Drawing(), solid.dc(), 50, 5);
  EXPECT_EQ(Row(solid, 5, 0, 50), Run('#', 50) + ".");
  kv_SelectDashMask(Drawing(), 0);
  kv_PatternMoveTo(Drawing(), none.dc(), 0, 5);
  kv_PatternLineTo(Drawing(), none.dc(), 50, 5);
  EXPECT_EQ(none.inked(), 0);

  kv_SelectDashMask(Drawing(), 2);
  kv_PatternMoveTo(Drawing(), none.dc(), 5, 5);
  // Seven pixels are no multiple of the 3-pixel step, so the walk stops part-way through one. The
  // repeated call to the same point must then leave both the phase and the counter as they were.
  kv_PatternLineTo(Drawing(), none.dc(), 12, 5);
  int phase = Drawing().lines.dash.Phase, counter = Drawing().lines.dash.Counter;
  kv_PatternLineTo(Drawing(), none.dc(), 12, 5);
  EXPECT_EQ(Drawing().lines.dash.Phase, phase);
  EXPECT_EQ(Drawing().lines.dash.Counter, counter);
}

TEST_F(LineTest, DottedMasksSetTheSymbolOfTheDots) {
  PixelCanvas c(20, 10);
  Drawing().lines.penWidth = 3;
  Drawing().lines.penColour = kRed;
  // Cleared first, so that the 6 expected below, twice the pen width, can only come from the calls
  // that follow.
  Drawing().lines.symbolSize = 0;
  kv_SelectDashMask(Drawing(), 3);
  kv_PatternMoveTo(Drawing(), c.dc(), 0, 5);
  kv_PatternLineTo(Drawing(), c.dc(), 10, 5);
  EXPECT_EQ(Drawing().lines.symbolSize, 6);
  EXPECT_EQ(Drawing().lines.symbolColour, kRed);
  Drawing().lines.penWidth = 1;
}

TEST_F(LineTest, ClippedSegmentsRestartTheirPatternAtTheEdge) {
  PixelCanvas c(120, 20);
  Drawing().clip = 1;
  Drawing().lines.clipRect = {10, 0, 110, 10};
  kv_SelectDashMask(Drawing(), 2);
  kv_PatternMoveTo(Drawing(), c.dc(), 0, 5);
  kv_PatternLineTo(Drawing(), c.dc(), 100, 5);
  // The pattern starts at the clip edge, not at the hidden start of the line: a full 36-pixel dash
  // covers 10 to 45, the gap 46 to 57, and the next dash begins at 58. Had the hidden 10 pixels
  // counted, the first dash would end at 35.
  EXPECT_EQ(Row(c, 5, 0, 60), Run('.', 10) + Run('#', 36) + Run('.', 12) + "###");

  PixelCanvas outside(120, 20);
  // Row 15 lies below the clip rectangle, so nothing is drawn, yet the pen must still move to the
  // end point, because the next segment starts from there.
  kv_PatternMoveTo(Drawing(), outside.dc(), 0, 15);
  kv_PatternLineTo(Drawing(), outside.dc(), 100, 15);
  EXPECT_EQ(outside.inked(), 0);
  EXPECT_EQ(Drawing().lines.dash.Pen.x, 100);
  EXPECT_EQ(Drawing().lines.dash.Pen.y, 15);
}

// One segment and what clipping makes of it. The result is 0 when neither end moves, 1 when only
// p0 does, 2 when only p1 does, 3 when both do, and -1 when no part of the segment is inside.
struct ClipCase {
  POINT p0, p1;
  int result;
  POINT q0, q1;
};

// The right and bottom edges of the rectangle count as outside, so an end at x = 30 moves to 19,
// not 20, and a start at exactly 20 has to move as well.
const ClipCase kClipCases[] = {
    {{12, 12}, {18, 18}, 0, {12, 12}, {18, 18}}, {{0, 15}, {15, 15}, 1, {10, 15}, {15, 15}},
    {{15, 15}, {30, 15}, 2, {15, 15}, {19, 15}}, {{0, 15}, {30, 15}, 3, {10, 15}, {19, 15}},
    {{15, 0}, {15, 30}, 3, {15, 10}, {15, 19}},  {{0, 0}, {30, 30}, 3, {10, 10}, {19, 19}},
    {{20, 15}, {15, 15}, 1, {19, 15}, {15, 15}}, {{15, 20}, {15, 12}, 1, {15, 19}, {15, 12}},
    {{0, 0}, {5, 30}, -1, {0, 0}, {5, 30}},      {{0, 5}, {30, 5}, -1, {0, 5}, {30, 5}},
    {{5, 5}, {5, 5}, -1, {5, 5}, {5, 5}},
};

TEST(ClipLineToRect, MovesEndsOntoTheLastInsideRowOrColumn) {
  const RECT rect = {10, 10, 20, 20};
  for (const ClipCase &c : kClipCases) {
    SCOPED_TRACE(std::to_string(c.p0.x) + "," + std::to_string(c.p0.y) + " " + std::to_string(c.p1.x) + "," +
                 std::to_string(c.p1.y));
    POINT p0 = c.p0, p1 = c.p1;
    // 99 is none of the possible results, so a call that leaves the variable unset fails the
    // check.
    int result = 99;
    kv_ClipLineToRect(p0, p1, rect, result);
    EXPECT_EQ(result, c.result);
    // For a segment that misses the rectangle only the result is checked; the test fixes nothing
    // about where the points end up.
    if (c.result != -1) {
      EXPECT_EQ(p0.x, c.q0.x);
      EXPECT_EQ(p0.y, c.q0.y);
      EXPECT_EQ(p1.x, c.q1.x);
      EXPECT_EQ(p1.y, c.q1.y);
    }
  }
}

TEST(SegmentsIntersect, CrossingsTouchingAndParallels) {
  EXPECT_EQ(kv_SegmentsIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0}), 1);
  EXPECT_EQ(kv_SegmentsIntersect({0, 0}, {10, 0}, {0, 5}, {10, 5}), 0);
  // The lines through these segments do meet, at (10, 10), but the first segment already ends at
  // (4, 4).
  EXPECT_EQ(kv_SegmentsIntersect({0, 0}, {4, 4}, {5, 0}, {10, 10}), 0);
  EXPECT_EQ(kv_SegmentsIntersect({0, 0}, {10, 0}, {5, 0}, {5, 10}), 1);  // touching at an end
  EXPECT_EQ(kv_SegmentOrientation({0, 0}, {10, 0}, {5, 5}), 1);
  EXPECT_EQ(kv_SegmentOrientation({0, 0}, {10, 0}, {5, -5}), -1);
  // A point on the same line but past the second end counts as -1, not as a neutral zero.
  EXPECT_EQ(kv_SegmentOrientation({0, 0}, {10, 0}, {20, 0}), -1);
}

class PolygonTest : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    // A fatal failure here leaves SetUp before g_DocTable[1] is used, and GoogleTest then skips
    // the test body.
    ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 1);
    PlotDocument &d = *g_DocTable[1];
    d.Drawn.PlotRect[0] = 10, d.Drawn.PlotRect[1] = 50, d.Drawn.PlotRect[2] = 50, d.Drawn.PlotRect[3] = 10;
  }
};

TEST_F(PolygonTest, ClipsToThePlotRectangle) {
  // The polygon is clipped in place and can gain points, so the arrays have more room than the
  // count passed in.
  POINT inside[6] = {{20, 20}, {30, 20}, {30, 30}};
  int count = 3;
  kv_ClipPolygonToPlotRect(*g_DocTable[1], count, inside);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(inside[2].x, 30);

  POINT outside[6] = {{60, 20}, {70, 20}, {70, 30}};
  count = 3;
  kv_ClipPolygonToPlotRect(*g_DocTable[1], count, outside);
  ASSERT_EQ(count, 3);
  // A triangle wholly to the right of the plot is not dropped: its points are pushed onto the edge
  // at x = 51 and it collapses to a line there and back, still with a count of 3.
  const POINT clamped[3] = {{51, 20}, {51, 30}, {51, 20}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(outside[i].x, clamped[i].x) << i;
    EXPECT_EQ(outside[i].y, clamped[i].y) << i;
  }

  POINT across[8] = {{0, 20}, {30, 20}, {30, 30}, {0, 30}};
  count = 4;
  kv_ClipPolygonToPlotRect(*g_DocTable[1], count, across);
  ASSERT_EQ(count, 5);
  // The two corners at x = 0 move to the left edge at 10, and the first point is repeated to close
  // the outline, which takes the count from 4 to 5. The triangle that lay wholly inside gained no
  // such point.
  const POINT expected[5] = {{10, 20}, {30, 20}, {30, 30}, {10, 30}, {10, 20}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(across[i].x, expected[i].x) << i;
    EXPECT_EQ(across[i].y, expected[i].y) << i;
  }

  count = 0;
  kv_ClipPolygonToPlotRect(*g_DocTable[1], count, across);
  EXPECT_EQ(count, 0);
}

TEST_F(PolygonTest, ClippedFillPaintsOnlyInsideWithoutOutline) {
  PixelCanvas c(30, 30);
  HBRUSH brush = CreateSolidBrush(kBlack);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HGDIOBJ oldBrush = SelectObject(c.dc(), brush), oldPen = SelectObject(c.dc(), pen);
  Drawing().clip = 1;
  Drawing().lines.clipRect = {0, 0, 10, 10};
  const POINT square[4] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
  kv_FillClippedPolygon(Drawing(), c.dc(), square, 4);
  EXPECT_EQ(c.at(7, 7), kBlack);
  EXPECT_EQ(c.at(9, 9), kBlack);
  // The square reaches to 15, but the clip rectangle leaves out its right edge at 10, so column 9
  // is the last one painted.
  EXPECT_EQ(c.at(10, 7), kWhite);
  EXPECT_EQ(c.at(12, 12), kWhite);
  EXPECT_EQ(c.at(5, 5), kBlack);  // the corner is brush, not pen
  Drawing().lines.clipRect = {20, 20, 30, 30};
  kv_FillClippedPolygon(Drawing(), c.dc(), square, 4);  // no overlap: nothing
  EXPECT_EQ(c.at(16, 16), kWhite);
  // The old objects go back first, since GDI does not delete a pen or brush that is still selected
  // into a device context.
  SelectObject(c.dc(), oldBrush);
  SelectObject(c.dc(), oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

TEST_F(PolygonTest, FilledRectangleTakesTheStyleOfTheStyleContext) {
  PixelCanvas c(40, 40);
  HBRUSH brush = CreateSolidBrush(kBlack);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HGDIOBJ oldBrush = SelectObject(c.dc(), brush), oldPen = SelectObject(c.dc(), pen);
  // The corners are passed with the larger coordinates first; the drawn rectangle must still cover
  // 5 to 19, with 20 left out.
  kv_DrawFilledRect(Drawing(), c.dc(), c.dc(), 20, 20, 5, 5, 0);
  EXPECT_EQ(c.at(12, 12), kBlack);
  EXPECT_EQ(c.at(5, 12), kRed);
  EXPECT_EQ(c.at(19, 12), kRed);
  EXPECT_EQ(c.at(12, 19), kRed);
  EXPECT_EQ(c.at(20, 12), kWhite);
  // The caller's brush and pen must still be selected after the call.
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), pen);

  PixelCanvas clipped(80, 80);
  // The first canvas gets its own objects back before oldBrush and oldPen are reused for the
  // second one.
  SelectObject(c.dc(), oldBrush);
  SelectObject(c.dc(), oldPen);
  oldBrush = SelectObject(clipped.dc(), brush);
  oldPen = SelectObject(clipped.dc(), GetStockObject(NULL_PEN));
  kv_DrawFilledRect(Drawing(), clipped.dc(), clipped.dc(), 0, 0, 70, 30, 1);  // plot rectangle 10..51 x 10..51
  EXPECT_EQ(clipped.at(10, 10), kBlack);
  EXPECT_EQ(clipped.at(50, 29), kBlack);
  EXPECT_EQ(clipped.at(9, 20), kWhite);
  EXPECT_EQ(clipped.at(51, 20), kWhite);
  kv_DrawFilledRect(Drawing(), clipped.dc(), clipped.dc(), 60, 60, 70, 70, 1);  // outside: nothing
  EXPECT_EQ(clipped.at(65, 65), kWhite);
  EXPECT_EQ(GetCurrentObject(clipped.dc(), OBJ_BRUSH), brush);
  SelectObject(clipped.dc(), oldBrush);
  SelectObject(clipped.dc(), oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

TEST_F(LineTest, ShadedBarIsDarkAtItsEdgesAndFullInTheMiddle) {
  // The expected edge values fit 15 bands for width 30, as 255 x 0.16 = 40.8 gives 40, and 50
  // bands for width 200, as 255 x 0.118 = 30.09 gives 30.
  struct {
    int width;
    int edgeRed;  // 255 x (0.1 + 0.9 / bands)
  } cases[] = {{30, 40}, {200, 30}};
  for (const auto &bar : cases) {
    PixelCanvas c(bar.width + 20, 40);
    Drawing().lines.clipRect = {0, 0, bar.width + 20, 40};
    HBRUSH brush = CreateSolidBrush(kRed);
    HGDIOBJ oldBrush = SelectObject(c.dc(), brush);
    HGDIOBJ oldPen = SelectObject(c.dc(), GetStockObject(NULL_PEN));
    kv_DrawShadedBar(Drawing(), c.dc(), c.dc(), 10, 5, 10 + bar.width, 35, 0);
    EXPECT_EQ(c.at(10, 20), RGB(bar.edgeRed, 0, 0)) << bar.width;
    EXPECT_EQ(c.at(10 + bar.width - 1, 20), RGB(bar.edgeRed, 0, 0)) << bar.width;
    EXPECT_EQ(c.at(10 + bar.width / 2, 20), kRed) << bar.width;
    EXPECT_EQ(c.at(9, 20), kWhite);
    EXPECT_EQ(c.at(10 + bar.width / 2, 4), kWhite);
    // Neighbouring columns may be equal because a band can be wider than one pixel; the red must
    // only never fall on the way to the middle.
    for (int x = 10; x < 10 + bar.width / 2; ++x) EXPECT_LE(c.red(x, 20), c.red(x + 1, 20)) << x;
    SelectObject(c.dc(), oldBrush);
    SelectObject(c.dc(), oldPen);
    DeleteObject(brush);
  }
}

TEST_F(LineTest, ArrowheadPointsAlongTheLine) {
  PixelCanvas c(80, 40);
  HBRUSH brush = CreateSolidBrush(kBlack);
  HGDIOBJ oldBrush = SelectObject(c.dc(), brush);
  const POINT leftward[2] = {{10, 20}, {60, 20}};
  // The head sits at the first point, so its tip is at x = 10 and its base 10 pixels along the
  // line, at x = 20.
  kv_DrawArrowPolyline(Drawing(), c.dc(), 10, 0, 2, leftward, kBlack, 1);
  EXPECT_EQ(c.at(10, 20), kBlack);  // the tip
  EXPECT_EQ(c.at(20, 18), kBlack);  // the base, 5 pixels wide
  EXPECT_EQ(c.at(20, 22), kBlack);
  EXPECT_EQ(c.at(20, 17), kWhite);
  EXPECT_EQ(c.at(20, 23), kWhite);
  EXPECT_EQ(c.at(8, 20), kWhite);
  EXPECT_EQ(c.at(40, 20), kBlack);  // the line
  EXPECT_EQ(c.at(40, 21), kWhite);
  SelectObject(c.dc(), oldBrush);
  DeleteObject(brush);

  PixelCanvas dot(20, 20);
  // Coinciding points give the line no direction and no length, but one pixel must still mark the
  // place.
  const POINT same[2] = {{5, 5}, {5, 5}};
  kv_DrawArrowPolyline(Drawing(), dot.dc(), 0, 0, 2, same, kRed, 1);
  EXPECT_EQ(dot.inked(), 1);
  EXPECT_EQ(dot.at(5, 5), kRed);
}

TEST_F(LineTest, ClippedAntiAliasedLineStaysInsideTheClipRectangle) {
  PixelCanvas c(60, 20);
  Drawing().lines.clipRect = {10, 0, 30, 20};
  kv_DrawClippedAAThickLine(Drawing(), c.dc(), 0, 10, 50, 10, kBlack, 1);
  // Columns 10 to 29 are inked, 20 in all: the left edge of the clip rectangle is included and the
  // right edge at 30 is not.
  EXPECT_EQ(Row(c, 10, 0, 40), Run('.', 10) + Run('#', 20) + Run('.', 11));
  PixelCanvas none(60, 20);
  kv_DrawClippedAAThickLine(Drawing(), none.dc(), 0, 30, 50, 30, kBlack, 1);
  EXPECT_EQ(none.inked(), 0);
}

TEST_F(LineTest, AntiAliasedDashesDrawEachRunFromItsStart) {
  PixelCanvas c(120, 10);
  Drawing().antiAlias = 1;
  Drawing().lines.penColour = kBlack;
  Drawing().lines.penWidth = 1;
  kv_SelectDashMask(Drawing(), 2);
  kv_PatternMoveTo(Drawing(), c.dc(), 0, 5);
  kv_PatternLineTo(Drawing(), c.dc(), 100, 5);
  // Each run is an anti-aliased line that includes both its ends.
  EXPECT_EQ(Row(c, 5, 0, 100), Run('#', 37) + Run('.', 11) + Run('#', 37) + Run('.', 11) + Run('#', 5));
}

}  // namespace

namespace {

// The pattern walk stepped literally, one pixel at a time: Bresenham's line with the error term, the phase advanced
// every Step pixels, a run drawn from where the bit came on to where it went off. Unclipped, not anti-aliased.
class PixelWalk {
 public:
  PixelWalk(HDC dc, uint32_t mask, int step, POINT at) : dc_(dc), mask_(mask), step_(step), pen_(at) {
    // Keeps down_ equal to the mask bit of the current phase, so a pattern that begins with a gap
    // leaves the pen up.
    down_ = bit(0);
    MoveToEx(dc_, at.x, at.y, nullptr);
  }
  void lineTo(POINT end) {
    const int adx = std::abs(end.x - pen_.x), ady = std::abs(end.y - pen_.y);
    // A zero-length segment uses up no part of the pattern, so phase and counter stay put.
    if (adx == 0 && ady == 0) return;
    const int sx = pen_.x <= end.x ? 1 : -1, sy = pen_.y <= end.y ? 1 : -1;
    const bool xMajor = adx >= ady;
    const int major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    // The longer axis moves on each pass and the shorter one when the error is not negative. For 4
    // across and 2 down the error starts at 0 and the walk visits (1,1), (2,1), (3,2) and (4,2).
    int x = pen_.x, y = pen_.y, error = 2 * minor - major;
    on_ = bit(phase_);
    for (int i = 0; i < major; ++i) {
      (xMajor ? x : y) += xMajor ? sx : sy;
      if (error < 0) {
        error += 2 * minor;
      } else {
        (xMajor ? y : x) += xMajor ? sy : sx;
        error += 2 * minor - 2 * major;
      }
      // The counter outlives the call, so a step begun on one segment is finished on the next.
      if (++counter_ < step_) continue;
      counter_ = 0;
      phase_ = (phase_ + 1) % 32;
      on_ = bit(phase_);
      // LineTo leaves out its end pixel, so the pixel where the bit goes off stays blank. The walk
      // only finds the ends of a run; GDI picks the pixels between them.
      if (down_ && !on_) LineTo(dc_, x, y);
      if (!down_ && on_) MoveToEx(dc_, x, y, nullptr);
      down_ = on_;
    }
    // Draws the run still open at the vertex and leaves the GDI position there for the next
    // segment. In a gap nothing is needed, as MoveToEx sets the position when the bit comes on
    // again.
    if (down_ && on_) LineTo(dc_, end.x, end.y);
    pen_ = end;
  }

 private:
  bool bit(int phase) const { return (mask_ >> phase) & 1u; }
  HDC dc_;
  uint32_t mask_;
  int step_, counter_ = 0, phase_ = 0;
  bool down_, on_ = true;
  POINT pen_;
};

TEST_F(LineTest, PatternWalkMatchesThePixelByPixelWalk) {
  // The fixed seed repeats the same polylines on each run, so a reported round can be reproduced.
  std::mt19937 random(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int round = 0; round < 200; ++round) {
    const int mask = pick(0, 9), step = pick(1, 5);
    // Set directly, replacing the step that SetUp worked out, so that steps from 1 to 5 are
    // covered.
    Drawing().lines.dash.Step = step;
    kv_SelectDashMask(Drawing(), mask);
    PixelCanvas walked(96, 80), model(96, 80);
    // At least two points, because points[1] is changed below without a check.
    std::vector<POINT> points(pick(2, 6));
    for (POINT &p : points) p = {pick(0, 95), pick(0, 79)};
    if (round % 4 == 0) points[1].y = points[0].y;  // axis-parallel segments, as grid lines are
    if (round % 4 == 1) points[1].x = points[0].x;
    kv_PatternMoveTo(Drawing(), walked.dc(), points[0].x, points[0].y);
    PixelWalk reference(model.dc(), Drawing().lines.dash.Mask, step, points[0]);
    for (size_t k = 1; k < points.size(); ++k) {
      kv_PatternLineTo(Drawing(), walked.dc(), points[k].x, points[k].y);
      reference.lineTo(points[k]);
    }
    ASSERT_TRUE(walked.samePixels(model)) << "round " << round << " mask " << mask << " step " << step;
  }
}

}  // namespace
