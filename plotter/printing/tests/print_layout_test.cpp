// The printable rectangle inside the margins, and the cells and lines of several plots on one page.
#include <gtest/gtest.h>

#include <vector>

#include "printing/print_layout.h"

namespace {

bool Same(const RECT &a, const RECT &b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PrintLayoutTest, PrintableRectKeepsTheMarginsLessThePrintersOwn) {
  // Read from index 1, in inches: at 600 dots an inch these are 600, 300, 450 and 1200 dots.
  const double margins[5] = {0, 1, 0.5, 0.75, 2};  // left, top, right, bottom
  struct Case {
    const char *name;
    RECT minimum;
    bool set;
    RECT expected;
  } cases[] = {
      {"no margins set: the whole page", {0, 0, 0, 0}, false, {0, 0, 4961, 7016}},
      {"margins from the paper's edges", {0, 0, 0, 0}, true, {600, 300, 4961 - 450, 7016 - 1200}},
      {"the printer's margins are part of them", {250, 100, 250, 100}, true, {450, 240, 4961 - 300, 7016 - 1140}},
      {"a margin below the printer's counts as none", {1500, 600, 1000, 3000}, true, {0, 0, 4961, 7016}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    PrintDevice device;
    device.dpiX = device.dpiY = 600;
    device.width = 4961;
    device.height = 7016;
    // The minimum counts in thousandths of an inch: 250 is 150 dots at 600 an inch, so a left
    // margin of 600 dots leaves 450. A difference below zero becomes 0, as with a minimum of 1500
    // against a margin of 1 inch.
    device.minimum = c.minimum;
    const RECT r = kv_PrintableRect(device, margins, c.set);
    EXPECT_TRUE(Same(r, c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

struct Line {
  int x0, y0, x1, y1;
};

// EXPECT_EQ on vectors of lines compares them through this, so the order of the lines counts as
// well as their ends.
bool operator==(const Line &a, const Line &b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

std::vector<Line> Lines(const PrintLine *lines, int n) {
  std::vector<Line> out;
  for (int k = 0; k < n; ++k) out.push_back({lines[k].from.x, lines[k].from.y, lines[k].to.x, lines[k].to.y});
  return out;
}

// Gathers the lines cell by cell, numbered from 1, so the expected lists follow the order of the
// cells.
std::vector<Line> InnerLines(const PrintCells &cells, int borders) {
  std::vector<Line> out;
  for (int i = 1; i <= cells.count; ++i) {
    // A cell adds at most one line below it and one beside it.
    PrintLine lines[2];
    const std::vector<Line> more = Lines(lines, kv_InnerLines(cells, i, borders, lines));
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

TEST(PrintLayoutTest, CellsAndInnerLinesFollowTheArrangement) {
  struct Layout {
    RECT page;
    int count, arrangement, gx, gy;
  };
  // Gaps come off before the division, which drops the remainder: three rows in 1300 with gaps of
  // 30 are (1300 - 60) / 3 = 413 high, so the third starts at 2 * 443 = 886 and ends at 1299, one
  // short of the page.
  const Layout fiveInTwoColumns{{0, 0, 1000, 1300}, 5, 2, 20, 30}, twoAbove{{100, 200, 1100, 2200}, 2, 0, 40, 40},
      threeSideBySide{{0, 0, 1000, 500}, 3, 1, 10, 10};
  struct Case {
    const char *name;
    Layout layout;
    int cell;  // the cell checked
    RECT expected;
    int borders;
    std::vector<Line> lines;
  } cases[] = {
      // Three rows, the fifth at the left of the third; lines below rows 1 and 2, one beside the first row.
      {"fifth cell and lines between rows",
       fiveInTwoColumns,
       5,
       {0, 886, 490, 1299},
       16,
       {{0, 428, 1001, 428}, {0, 871, 1001, 871}}},
      {"second cell and the line between columns", fiveInTwoColumns, 2, {510, 0, 1000, 413}, 32, {{500, 0, 500, 1301}}},
      // One line halfway in the gap; a single column has no vertical lines.
      {"two above each other", twoAbove, 1, {100, 200, 1100, 1180}, 16, {{100, 1200, 1101, 1200}}},
      {"one column", twoAbove, 2, {100, 1220, 1100, 2200}, 32, {}},
      {"three side by side", threeSideBySide, 3, {672, 0, 998, 500}, 48, {{331, 0, 331, 501}, {667, 0, 667, 501}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Layout &l = c.layout;
    const PrintCells cells = kv_LayOutCells(l.page, l.count, l.arrangement, l.gx, l.gy);
    const RECT r = kv_CellRect(cells, c.cell);
    EXPECT_TRUE(Same(r, c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    // Bit 16 asks for the lines between rows, 32 for those between columns. Each lies half a gap
    // past its cell, as 413 + 15 = 428, and runs across the whole page, so it must come up once
    // and not for every cell along it.
    EXPECT_EQ(InnerLines(cells, c.borders), c.lines);
  }
}

// Bits 1, 2, 4 and 8 are left, top, right and bottom, drawn clockwise. A GDI line leaves out its
// end point, so each goes one unit past its corner: the left one runs from 220 up to 19 to cover
// 20.
TEST(PrintLayoutTest, OuterLinesReachTheCorners) {
  const RECT page{10, 20, 110, 220};
  struct Case {
    int borders;
    std::vector<Line> lines;
  } cases[] = {
      {0, {}},
      {1 | 8, {{10, 220, 10, 19}, {110, 220, 9, 220}}},
      {2 | 4, {{10, 20, 111, 20}, {110, 20, 110, 221}}},
      {16 | 32, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.borders);
    PrintLine lines[4];
    EXPECT_EQ(Lines(lines, kv_OuterLines(page, c.borders, lines)), c.lines);
  }
}

}  // namespace
