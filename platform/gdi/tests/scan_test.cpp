// The scan of a lone axis-aligned rectangle gives the runs the general scan gives for the same rectangle drawn with
// one more corner (a shape the general scan takes); so does the banded stroke of a wide pen along a column.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "gdi/geom.h"
#include "gdi/stroke.h"
#include "winport/gdi_objects.h"

namespace {

using wp::gdi::Contour;
using wp::gdi::PointF;
using wp::gdi::Shape;

struct Runs : wp::gdi::SpanSink {
  std::vector<std::tuple<int, int, int>> runs;
  void span(int y, int x1, int x2) override { runs.emplace_back(y, x1, x2); }
};

Runs Scan(const Shape &shape, bool winding, int top, int bottom) {
  Runs r;
  wp::gdi::scanShape(shape, winding, top, bottom, r);
  return r;
}

TEST(ScanShape, ARectangleGivesTheRunsOfTheGeneralScan) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char *name;
    double l, t, r, b;
    int top, bottom;
  } cases[] = {
      {"whole pixels", 2, 3, 10, 8, 0, 100},
      {"fractional edges", 2.5, 3.2, 9.5, 7.8, 0, 100},
      {"corners given right to left, bottom to top", 10, 8, 2, 3, 0, 100},
      {"cut by the rows", 0, -5, 4, 50, 2, 20},
      {"above the rows", 0, -9, 4, -2, 0, 100},
      {"below the rows", 0, 120, 4, 130, 0, 100},
      {"no width", 4, 1, 4, 9, 0, 100},
      {"less than a pixel wide", 4.2, 1, 4.8, 9, 0, 100},
      {"less than a row high", 1, 5.2, 9, 5.8, 0, 100},
      {"negative places", -30.5, -20, -2, -1, -50, 50},
      {"far beyond the int range", -1e12, 1, 1e12, 3, 0, 100},
      {"not finite", 0, 1, inf, 3, 0, 100},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    for (bool winding : {false, true}) {
      // Both corner orders: the first edge vertical, and the first edge horizontal.
      const Contour vertical{{c.l, c.t}, {c.l, c.b}, {c.r, c.b}, {c.r, c.t}};
      const Contour horizontal{{c.l, c.t}, {c.r, c.t}, {c.r, c.b}, {c.l, c.b}};
      for (const Contour &rect : {vertical, horizontal}) {
        Contour fifth = rect;
        fifth.insert(fifth.begin() + 1, PointF{(rect[0].x + rect[1].x) / 2, (rect[0].y + rect[1].y) / 2});
        const Runs expected = Scan({fifth}, winding, c.top, c.bottom);
        EXPECT_EQ(Scan({rect}, winding, c.top, c.bottom).runs, expected.runs);
      }
    }
  }
  // A whole-pixel rectangle covers exactly its pixels, its right and bottom edges left out.
  const Runs whole = Scan({{{2, 3}, {2, 8}, {10, 8}, {10, 3}}}, false, 0, 100);
  ASSERT_EQ(whole.runs.size(), 5u);
  EXPECT_EQ(whole.runs.front(), std::make_tuple(3, 2, 10));
  EXPECT_EQ(whole.runs.back(), std::make_tuple(7, 2, 10));
}

TEST(ScanShape, AFourCornerShapeThatIsNoRectangleTakesTheGeneralScan) {
  // A rhombus: rows narrow towards the top and bottom corners.
  // Row 0 is the top corner alone and has no run.
  const Runs r = Scan({{{10, 0}, {20, 10}, {10, 20}, {0, 10}}}, false, 0, 100);
  ASSERT_EQ(r.runs.size(), 19u);
  EXPECT_EQ(r.runs[0], std::make_tuple(1, 9, 11));
  EXPECT_EQ(r.runs[9], std::make_tuple(10, 0, 20));
  EXPECT_EQ(r.runs[18], std::make_tuple(19, 9, 11));
}

TEST(ScanShape, AColumnStrokeGivesTheRunsOfTheGeneralScan) {
  const struct {
    const char *name;
    double x, y0, y1;
    int top, bottom;
  } lines[] = {
      {"downwards", 10, 5, 40, 0, 100},
      {"upwards", 10, 40, 5, 0, 100},
      {"one row long", 7, 20, 21, 0, 100},
      {"cut by the rows", 12, -30, 130, 10, 60},
      {"rows inside the band", 12, -30, 130, 0, 2},
      {"caps cut by the rows", 30, 3, 95, 0, 100},
      {"above the rows", 5, -40, -20, 0, 100},
      {"negative places", -15, -8, -60, -80, 0},
  };
  const double widths[] = {1, 1.5, 2, 3, 4, 7, 10.5, 25};
  const unsigned caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
  for (const auto &l : lines)
    for (double width : widths)
      for (unsigned cap : caps) {
        SCOPED_TRACE(testing::Message() << l.name << ", width " << width << ", cap " << cap);
        const wp::gdi::StrokeStyle style{width, cap, PS_JOIN_ROUND, 10};
        const Contour figure{{l.x, l.y0}, {l.x, l.y1}};
        Shape shape;
        wp::gdi::strokePolyline(figure, false, style, shape);
        Runs banded;
        ASSERT_TRUE(wp::gdi::scanColumnStroke(shape, figure, width, l.top, l.bottom, banded));
        EXPECT_EQ(banded.runs, Scan(shape, true, l.top, l.bottom).runs);
      }
  // A figure that is no column is left to the general scan.
  const Contour others[] = {{{1, 2}, {3, 9}}, {{1, 2}, {8, 2}}, {{4, 4}, {4, 4}}, {{1, 2}, {1, 6}, {1, 9}}};
  for (const Contour &figure : others) {
    Runs none;
    EXPECT_FALSE(wp::gdi::scanColumnStroke({figure}, figure, 3, 0, 100, none));
    EXPECT_TRUE(none.runs.empty());
  }
}

}  // namespace
