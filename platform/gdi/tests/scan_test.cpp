// The scan of a lone axis-aligned rectangle gives the runs the general scan gives for the same rectangle drawn with
// one more corner (a shape the general scan takes); so does the banded stroke of a wide pen along a column.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <vector>

#include "gdi/geom.h"
#include "gdi/raster.h"
#include "gdi/region.h"
#include "gdi/stroke.h"
#include "winport/gdi_dc.h"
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

// Whether the sample point (x, y) of a pixel is inside the shape, by its winding number or crossing count.
bool Inside(const Shape &shape, bool winding, double x, double y) {
  int count = 0;
  for (const Contour &c : shape)
    for (size_t i = 0; i < c.size(); ++i) {
      const PointF a = c[i], b = c[(i + 1) % c.size()];
      if ((a.y <= y) == (b.y <= y)) continue;
      const double cx = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (cx <= x) count += winding ? (b.y > a.y ? 1 : -1) : 1;
    }
  return winding ? count != 0 : (count & 1) != 0;
}

// Rows that repeat (only vertical edges crossing them) come as blocks; the pixels are those of a test of each one.
TEST(ScanShape, RowsBetweenVerticalEdgesGiveThePixelsOfAPointTest) {
  const struct {
    const char *name;
    Shape shape;
  } cases[] = {
      {"a frame: a rectangle with a hole",
       {{{2.3, 3.4}, {2.3, 40.6}, {30.7, 40.6}, {30.7, 3.4}}, {{6.2, 8.5}, {25.4, 8.5}, {25.4, 35.5}, {6.2, 35.5}}}},
      {"vertical sides starting and ending at other rows",
       {{{1.5, 1.5}, {1.5, 30.5}, {12.5, 30.5}, {12.5, 10.5}, {20.5, 10.5}, {20.5, 20.5}, {28.5, 20.5}, {28.5, 1.5}}}},
      {"a vertical side beside a sloped one", {{{3.5, 2.5}, {3.5, 38.5}, {35.2, 20.1}}}},
      {"overlapping rectangles",
       {{{2.5, 2.5}, {2.5, 20.5}, {20.5, 20.5}, {20.5, 2.5}},
        {{10.5, 10.5}, {10.5, 30.5}, {30.5, 30.5}, {30.5, 10.5}}}},
  };
  for (const auto &c : cases)
    for (bool winding : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (winding ? ", winding" : ", alternate"));
      Runs expected;
      for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 45;) {
          if (!Inside(c.shape, winding, x, y)) {
            ++x;
            continue;
          }
          const int x1 = x;
          while (x < 45 && Inside(c.shape, winding, x, y)) ++x;
          expected.runs.emplace_back(y, x1, x);
        }
      EXPECT_EQ(Scan(c.shape, winding, 0, 45).runs, expected.runs);
      Runs cut;  // the rows 12 to 30 alone
      for (const auto &r : expected.runs)
        if (std::get<0>(r) >= 12 && std::get<0>(r) < 30) cut.runs.push_back(r);
      EXPECT_EQ(Scan(c.shape, winding, 12, 30).runs, cut.runs);
    }
}

// A painter takes a block of rows as it takes them one by one, inside a clip of several bands, whatever its ink.
TEST(Painter, ABlockOfRowsPaintsWhatItsRowsPaint) {
  constexpr int kSide = 40;
  wp::gdi::Region clip = wp::gdi::Region::combine(wp::gdi::Region(RECT{0, 0, 30, 12}),
                                                  wp::gdi::Region(RECT{5, 18, 38, 36}), wp::gdi::Region::Op::Or);
  clip = wp::gdi::Region::combine(clip, wp::gdi::Region(RECT{14, 0, 17, 40}), wp::gdi::Region::Op::Diff);
  const wp::gdi::PixelRun runs[] = {{2, 4}, {8, 9}, {12, 33}, {36, 40}};
  for (int rop2 : {R2_COPYPEN, R2_XORPEN})
    for (const auto &rows : {std::pair{0, 40}, std::pair{5, 20}, std::pair{11, 19}}) {
      SCOPED_TRACE(testing::Message() << "rop2 " << rop2 << ", rows " << rows.first << " to " << rows.second);
      std::vector<uint32_t> block(kSide * kSide, 0x123456), oneByOne = block;
      const wp::gdi::Ink ink{rop2, 0xFF00FF, nullptr};
      wp::gdi::Painter blockPainter(wp::gdi::Target{reinterpret_cast<uint8_t *>(block.data()), kSide * 4}, clip, ink);
      blockPainter.rows(rows.first, rows.second, runs, std::size(runs));
      wp::gdi::Painter rowPainter(wp::gdi::Target{reinterpret_cast<uint8_t *>(oneByOne.data()), kSide * 4}, clip, ink);
      for (int y = rows.first; y < rows.second; ++y)
        for (const auto &r : runs) rowPainter.span(y, r.x1, r.x2);
      EXPECT_EQ(block, oneByOne);
      EXPECT_NE(block, std::vector<uint32_t>(kSide * kSide, 0x123456));
    }
}

// Whole rows lying end to end are set as one block, whatever its size; the rows around it keep their pixels.
TEST(Painter, ABlockOfWholeRowsSetsThemAllAndNoMore) {
  for (const int height : {3, 600}) {  // a small block and one past the size set by string stores
    SCOPED_TRACE(height);
    constexpr int kWidth = 1024;
    std::vector<uint32_t> pixels(size_t(kWidth) * size_t(height + 2), 0xABCDEF);
    const wp::gdi::Region clip(RECT{0, 0, kWidth, height + 2});
    wp::gdi::Painter painter(wp::gdi::Target{reinterpret_cast<uint8_t *>(pixels.data()), kWidth * 4}, clip,
                             wp::gdi::Ink{R2_COPYPEN, 0xFF123456, nullptr});
    const wp::gdi::PixelRun whole{0, kWidth};
    painter.rows(1, height + 1, &whole, 1);
    for (size_t i = 0; i < pixels.size(); ++i) {
      const bool inside = i >= kWidth && i < size_t(kWidth) * size_t(height + 1);
      ASSERT_EQ(pixels[i], inside ? 0x123456u : 0xABCDEFu) << i;  // the unused byte is not set
    }
  }
}

}  // namespace

// The part of a region inside a box, found from the bands the box spans, is the region's intersection with the box.
TEST(Region, WithinABoxIsTheIntersectionWithIt) {
  using wp::gdi::Region;
  Region region = Region::combine(Region(RECT{0, 0, 30, 12}), Region(RECT{5, 18, 38, 36}), Region::Op::Or);
  region = Region::combine(region, Region(RECT{14, 0, 17, 40}), Region::Op::Diff);
  const RECT boxes[] = {{0, 0, 40, 40},  {10, 5, 20, 25}, {15, 0, 16, 40},
                        {0, 12, 40, 18}, {-5, -5, 3, 3},  {20, 30, 50, 50}};
  for (const RECT &box : boxes)
    EXPECT_TRUE(region.within(box) == Region::combine(region, Region(box), Region::Op::And))
        << box.left << "," << box.top << " " << box.right << "," << box.bottom;
}
