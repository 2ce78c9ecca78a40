#include "xyplot/legend_clearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace {

std::set<std::pair<double, double>> Corners(const Outline &o) {
  std::set<std::pair<double, double>> corners;
  for (size_t k = 0; k < o.x.size(); ++k) corners.emplace(o.x[k], o.y[k]);
  return corners;
}

// Inner, repeated and collinear points fall away; the hull grows about its centre until its nearest side has moved
// out by the amount asked.
TEST(LegendClearanceTest, OutlinesAreHullsGrownAboutTheirCentre) {
  const struct Case {
    const char *name;
    std::vector<POINT> points;
    int grow;
    std::set<std::pair<double, double>> corners;
  } cases[] = {
      {"square with an inner and a repeated point",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {10, 0}},
       5,
       {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}},
      {"square with points along its sides",
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 4}},
       0,
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      // The centre (6, 3) is the corners' mean; the base, 3 away, is the nearest side (the others are 3.33 away):
      // moved out by 3 it doubles every corner's distance from the centre.
      {"triangle", {{0, 0}, {12, 0}, {6, 9}}, 3, {{-6, -3}, {18, -3}, {6, 15}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Corners(kv_OutlineAround(c.points, c.grow)), c.corners);
  }
  EXPECT_TRUE(kv_OutlineAround({}, 5).x.empty());
}

// A box on the outline slides away from the middle on its own side to the first place clear of it; one clear
// already stays; one with no clear place inside the room stays too.
TEST(LegendClearanceTest, BoxesSlideToTheNearestClearPlaceInTheRoom) {
  const Outline square = kv_OutlineAround({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, 0);
  const RECT room{0, 0, 400, 300};
  const struct Case {
    const char *name;
    RECT box, room, moved;
  } cases[] = {
      {"left of the middle", {90, 120, 130, 140}, room, {59, 120, 99, 140}},
      {"right of the middle", {170, 120, 210, 140}, room, {201, 120, 241, 140}},
      {"clear already", {10, 10, 50, 30}, room, {10, 10, 50, 30}},
      {"no room", {90, 120, 130, 140}, {80, 0, 220, 300}, {90, 120, 130, 140}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RECT box = c.box;
    kv_SlideBoxClear(box, square, c.room, 150, 120);
    EXPECT_EQ(box.left, c.moved.left);
    EXPECT_EQ(box.top, c.moved.top);
    EXPECT_EQ(box.right, c.moved.right);
    EXPECT_EQ(box.bottom, c.moved.bottom);
  }
}

// A polar legend over the circle of radius 100 slides sideways at its own height until the circle and the label
// room of 10 around it are clear: its nearest corner then lies more than 110 from the centre. One the user placed
// stays.
TEST(LegendClearanceTest, PolarLegendsSlideOffTheCircleAndItsLabels) {
  const auto doc = std::make_unique<PlotDocument>();
  doc->Drawn.PlotRect[0] = 100, doc->Drawn.PlotRect[1] = 100, doc->Drawn.PlotRect[2] = 300,
  doc->Drawn.PlotRect[3] = 300;
  doc->Drawn.NumLegendEntries = 1;
  const RECT room{0, 0, 600, 400}, over{230, 100, 290, 130};
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed by the user" : "at its own place");
    doc->LegendFlags = placed ? kLegendPlacedByUser : 0;
    LegendLayout layout;
    layout.Box = over;
    kv_KeepLegendOffCircle(*doc, room, 10, layout);
    const RECT &b = layout.Box;
    EXPECT_EQ(b.top, over.top);
    EXPECT_EQ(b.right - b.left, over.right - over.left);
    if (placed) {
      EXPECT_EQ(b.left, over.left);
    } else {
      EXPECT_GT(std::hypot(b.left - 200, b.bottom - 200), 110);
      EXPECT_LE(b.right, room.right);
    }
  }
}

}  // namespace
