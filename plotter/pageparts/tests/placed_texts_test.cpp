// The runs a 3D page's texts cover: an upright or turned run's corners about its anchor, and whether two runs come
// nearer each other than a gap.
#include <gtest/gtest.h>

#include "pageparts/placed_texts.h"

namespace {

void ExpectCorners(const TextQuad &q, const POINT (&expected)[4]) {
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(q.corner[k].x, expected[k].x) << "corner " << k;
    EXPECT_EQ(q.corner[k].y, expected[k].y) << "corner " << k;
  }
}

// A run 40 long and 10 across, centred along its line on the anchor (100, 200) with its letters' tops there: upright
// it lies below the anchor; turned to read upwards its tops face left, so it lies right of the anchor; reading
// downwards it lies left of it.
TEST(PlacedTextsTest, ARunLiesAlongItsLineBelowItsLettersTops) {
  const struct {
    int escapement;
    POINT corners[4];
  } cases[] = {
      {0, {{80, 200}, {120, 200}, {120, 210}, {80, 210}}},
      {900, {{100, 220}, {100, 180}, {110, 180}, {110, 220}}},
      {2700, {{100, 180}, {100, 220}, {90, 220}, {90, 180}}},
      {1800, {{120, 200}, {80, 200}, {80, 190}, {120, 190}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.escapement);
    ExpectCorners(kv_TurnedRunQuad(POINT{100, 200}, SIZE{40, 10}, c.escapement), c.corners);
  }
  ExpectCorners(kv_BoxQuad(RECT{1, 2, 3, 4}), {{1, 2}, {3, 2}, {3, 4}, {1, 4}});
}

// Two runs meet when they overlap, or stand nearer each other than the gap; runs that only touch, or stand the gap
// apart, do not. A slanted run meets only what crosses its slanted edges, not all that its bounding box holds.
TEST(PlacedTextsTest, RunsMeetWhenNearerThanTheGap) {
  const TextQuad box = kv_BoxQuad(RECT{0, 0, 100, 20});
  // A band slanting down to the left between x + y = 140 and x + y = 180, its bounding box (0, 0)-(160, 160).
  const TextQuad slanted{{{0, 140}, {140, 0}, {160, 20}, {20, 160}}};
  const struct {
    const char *name;
    TextQuad a, b;
    double gap;
    bool meet;
  } cases[] = {
      {"overlapping", box, kv_BoxQuad(RECT{90, 10, 150, 30}), 0, true},
      {"touching", box, kv_BoxQuad(RECT{100, 0, 150, 20}), 0, false},
      {"touching, with a gap", box, kv_BoxQuad(RECT{100, 0, 150, 20}), 2, true},
      {"the gap apart", box, kv_BoxQuad(RECT{102, 0, 150, 20}), 2, false},
      {"below, nearer than the gap", box, kv_BoxQuad(RECT{0, 21, 100, 40}), 2, true},
      {"inside", box, kv_BoxQuad(RECT{10, 5, 20, 10}), 0, true},
      {"within the slanted run's bounding box, short of its edge", box, slanted, 0, false},
      {"across the slanted run's edge", kv_BoxQuad(RECT{60, 60, 90, 90}), slanted, 0, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kv_QuadsMeet(c.a, c.b, c.gap), c.meet);
    EXPECT_EQ(kv_QuadsMeet(c.b, c.a, c.gap), c.meet);
  }
}

}  // namespace
