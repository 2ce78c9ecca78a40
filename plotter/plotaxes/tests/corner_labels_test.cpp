// Labels turned along a triangle's sides: when two of them crowd each other, and how far one moves to stand clear.
#include <gtest/gtest.h>

#include "plotaxes/corner_labels.h"

namespace {

// A label of 30 x 10 units at the anchor, turned and aligned as given.
TurnedLabel Label(int x, int y, int turn = 0, int hAlign = 0, int vAlign = 0) {
  return TurnedLabel{POINT{x, y}, SIZE{30, 10}, turn, hAlign, vAlign};
}

TEST(CornerLabels, LabelsCrowdWhenTheirTurnedBoxesComeCloserThanTheGap) {
  const TurnedLabel plain = Label(0, 0);  // x 0..30, y 0..10
  const struct Case {
    const char *name;
    TurnedLabel other;
    int gap;
    bool crowd;
  } cases[] = {
      {"five units to the right", Label(35, 0), 5, false},
      {"five units to the right, six asked", Label(35, 0), 6, true},
      {"overlapping", Label(20, 4), 1, true},
      {"right-aligned, ending five units to the left", Label(-5, 0, 0, 2), 5, false},
      {"bottom-aligned, standing on the top edge", Label(0, 0, 0, 0, 8), 1, true},
      // Turned a quarter counter-clockwise, top-aligned: it rises from (45, 20) and hangs to the right, x 45..55.
      {"turned upright fifteen units to the right", Label(45, 20, 900), 15, false},
      {"turned upright, sixteen asked", Label(45, 20, 900), 16, true},
      // Turned 60 degrees clockwise and right-aligned at (12, 30): it runs up to the left into the plain label.
      {"turned down, running into it", Label(12, 30, -600, 2, 8), 1, true},
      {"turned down, far below", Label(12, 80, -600, 2, 8), 1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kv_LabelsCrowd(plain, c.other, c.gap), c.crowd);
    EXPECT_EQ(kv_LabelsCrowd(c.other, plain, c.gap), c.crowd);
  }
}

TEST(CornerLabels, ALabelMovesAlongItsDirectionUntilItStandsClearOrHasGoneItsReach) {
  const TurnedLabel fixed = Label(0, 0);
  TurnedLabel moving = Label(20, 0);
  kv_MoveLabelClear(fixed, moving, POINT{4, 0}, 2, 100);
  EXPECT_EQ(moving.anchor.x, 32);  // two units clear of the right edge at 30
  EXPECT_EQ(moving.anchor.y, 0);
  moving = Label(20, 0);
  kv_MoveLabelClear(fixed, moving, POINT{1, 0}, 2, 5);
  EXPECT_EQ(moving.anchor.x, 25);  // stopped at its reach
  moving = Label(40, 0);
  kv_MoveLabelClear(fixed, moving, POINT{1, 0}, 2, 100);
  EXPECT_EQ(moving.anchor.x, 40);  // already clear: stays
  moving = Label(10, 5);
  kv_MoveLabelClear(fixed, moving, POINT{0, 3}, 1, 100);
  EXPECT_EQ(moving.anchor.x, 10);
  EXPECT_EQ(moving.anchor.y, 11);  // straight down until one unit below the bottom edge at 10
}

}  // namespace
