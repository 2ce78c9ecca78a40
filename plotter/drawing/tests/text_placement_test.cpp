/*
 * Checks the rectangle arithmetic of text placement against boxes worked out by hand. One table
 * drives level, turned and diagonal alignment from mostly the same anchor and size, so the effect
 * of a flag or mode can be read by comparing rows; a second test covers bounding rectangles.
 */
#include <gtest/gtest.h>

#include "drawing/text_placement.h"

namespace {

struct AlignCase {
  POINT anchor;
  SIZE size;
  int flags, mode;
  RECT expected;
};

TEST(TextPlacementTest, AlignTextRectPlacesLevelTurnedAndDiagonalBoxes) {
  const AlignCase cases[] = {
      {{50, 50}, {100, 20}, 0, 0, {50, 50, 150, 70}},      // left, top
      {{50, 50}, {100, 20}, 6, 0, {0, 50, 100, 70}},       // centred
      {{50, 50}, {100, 20}, 2 + 8, 0, {-50, 30, 50, 50}},  // right, bottom
      {{50, 50}, {100, 20}, 4, 0, {50, 50, 150, 70}},      // 4 alone counts as left
      {{50, 50}, {100, 20}, 0, 2, {50, -50, 70, 50}},      // turned: the length runs upward from the anchor
      {{50, 50}, {100, 20}, 6, 2, {50, 0, 70, 100}},
      {{50, 50}, {100, 20}, 2, 2, {50, 50, 70, 150}},
      {{50, 50}, {100, 20}, 8, 2, {30, -50, 50, 50}},
      {{0, 0}, {100, 20}, 0, 1, {0, -14, 85, 71}},            // side round(120 x 0.707), moved up by round(14.14)
      {{0, 0}, {100, 20}, 6, 1, {-42 + 14, 0, 43 + 14, 85}},  // centred: moved right instead
  };
  for (const AlignCase &c : cases) {
    RECT r{};
    kv_AlignTextRect(c.anchor, c.size, c.flags, c.mode, r);
    // Names the failing row, since the four edge checks below look alike for each case.
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " mode " << c.mode);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

TEST(TextPlacementTest, BoundingRectIncludesItsEdgePoints) {
  const POINT points[] = {{5, 7}, {1, 9}, {3, 2}};
  RECT r{};
  kv_BoundingRectOfPoints(3, points, r);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 5);
  EXPECT_EQ(r.bottom, 9);
  // r still holds the previous result here, so this also shows that the rectangle is started
  // afresh from the first point and not grown.
  kv_BoundingRectOfPoints(1, points, r);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 5);
  EXPECT_EQ(r.top, 7);
  EXPECT_EQ(r.bottom, 7);
}

}  // namespace
