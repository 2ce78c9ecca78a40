/*
 * Exercises the anti-aliased drawing routines on small white canvases and reads the pixels back.
 * Lines, polygons, dots and ellipses are checked by exact colour, by the count of inked pixels and
 * by symmetry, with small tolerances where two pixels share the ink. Thick lines are compared with
 * thin ones at narrow widths and probed for half-covered edge rows at a wide one. The last tests
 * cover a two-step route: a mask at three times the resolution becomes a map of counts from 0 to
 * 9, and such maps are then blended at a list of points.
 */
#include "drawing/antialias.h"
#include "pixel_canvas.h"
#include "program_fixture.h"

#include <cstring>
#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Both ends belong to the line, so x = 5 to 15 makes 11 pixels. The total count then shows that
// rows 9 and 11 got no ink.
TEST(AALine, HorizontalLineSetsItsPixelsInFullColourOnly) {
  PixelCanvas c(32, 32);
  kv_DrawAALine(c.dc(), 5, 10, 15, 10, kBlack);
  for (int x = 5; x <= 15; ++x) EXPECT_EQ(c.at(x, 10), kBlack) << x;
  EXPECT_EQ(c.inked(), 11);
}

TEST(AALine, DiagonalLinesSetBothEndsWhateverTheirDirection) {
  PixelCanvas down(32, 32), up(32, 32);
  kv_DrawAALine(down.dc(), 5, 5, 15, 15, kBlack);
  kv_DrawAALine(up.dc(), 15, 15, 5, 5, kBlack);
  for (int i = 5; i <= 15; ++i) EXPECT_EQ(down.at(i, i), kBlack) << i;
  EXPECT_EQ(down.inked(), 11);
  // Swapping the end points must not move a single pixel.
  EXPECT_TRUE(down.samePixels(up));
}

TEST(AALine, ShallowLineSplitsEachColumnBetweenTwoPixels) {
  PixelCanvas c(40, 20);
  kv_DrawAALine(c.dc(), 2, 3, 32, 13, kBlack);  // slope 1/3
  EXPECT_EQ(c.at(2, 3), kBlack);
  EXPECT_EQ(c.at(32, 13), kBlack);
  // The two end columns are left out because each end is one fully black pixel. In between, the
  // darkness of a column must add up to one whole pixel, give or take the rounding of its two
  // parts.
  for (int x = 3; x < 32; ++x) {
    int ink = 0, touched = 0;
    for (int y = 0; y < 20; ++y) {
      ink += 255 - c.red(x, y);
      touched += c.red(x, y) != 255;
    }
    EXPECT_NEAR(ink, 255, 2) << x;
    EXPECT_LE(touched, 2) << x;
  }
  // At x = 4 the line stands at 3 + 2/3: a third of the ink on row 3, two thirds on row 4.
  EXPECT_NEAR(c.red(4, 3), 170, 2);
  EXPECT_NEAR(c.red(4, 4), 85, 2);
}

TEST(AALine, PolygonClosesBackToItsFirstPoint) {
  PixelCanvas c(32, 32);
  const POINT triangle[] = {{4, 4}, {24, 4}, {24, 20}};
  // Three points are passed and the first is not repeated, so the edge from (24,20) back to (4,4)
  // has to come from the routine.
  kv_DrawAAPolygon(c.dc(), triangle, 3, kBlack);
  EXPECT_EQ(c.at(14, 4), kBlack);
  EXPECT_EQ(c.at(24, 12), kBlack);
  EXPECT_NE(c.at(14, 12), kWhite);  // on the closing diagonal from (4,4) to (24,20)
}

// The width selects the shape: 1 is a single pixel, -1 a centre with four faint neighbours and
// white corners, 2 a 3 x 3 block with lighter corners, and 5 a disc.
TEST(AADot, KernelsByWidth) {
  PixelCanvas one(16, 16), faint(16, 16), two(16, 16), five(16, 16);
  kv_DrawAADot(one.dc(), 8, 8, kBlack, 1);
  EXPECT_EQ(one.inked(), 1);
  EXPECT_EQ(one.at(8, 8), kBlack);

  kv_DrawAADot(faint.dc(), 8, 8, kBlack, -1);
  EXPECT_EQ(faint.inked(), 5);
  EXPECT_EQ(faint.red(8, 7), 211);  // (1 - 0.17) * 255 truncated
  EXPECT_EQ(faint.red(9, 9), 255);

  kv_DrawAADot(two.dc(), 8, 8, kBlack, 2);
  EXPECT_EQ(two.inked(), 9);
  EXPECT_EQ(two.red(9, 8), 7);    // 0.03 * 255
  EXPECT_EQ(two.red(9, 9), 114);  // 0.45 * 255

  kv_DrawAADot(five.dc(), 8, 8, kBlack, 5);
  int across = 0;
  // Counts fully black pixels on the centre row, so softened rim pixels do not add to the width.
  for (int x = 0; x < 16; ++x) across += five.at(x, 8) == kBlack;
  EXPECT_GE(across, 6);
  EXPECT_LE(across, 7);
  EXPECT_EQ(five.at(8, 8), kBlack);
  EXPECT_EQ(five.at(8 - 4, 8), kWhite);
}

TEST(AAEllipse, CircleIsSymmetricInBothAxes) {
  PixelCanvas c(48, 48);
  // The corners (10,10) and (30,30) put the centre at (20,20) with a radius of 10, and the outline
  // passes through x = 30 and y = 10 exactly.
  kv_DrawAAEllipse(c.dc(), 10, 10, 30, 30, kBlack);
  EXPECT_EQ(c.at(30, 20), kBlack);
  EXPECT_EQ(c.at(20, 10), kBlack);
  EXPECT_EQ(c.at(20, 20), kWhite);
  // A reach of 12 goes two pixels beyond the radius, which brings the soft outer rim into the
  // comparison. ASSERT stops at the first unequal pair instead of reporting hundreds.
  for (int dy = -12; dy <= 12; ++dy)
    for (int dx = -12; dx <= 12; ++dx) {
      ASSERT_EQ(c.at(20 + dx, 20 + dy), c.at(20 - dx, 20 + dy)) << dx << "," << dy;
      ASSERT_EQ(c.at(20 + dx, 20 + dy), c.at(20 + dx, 20 - dy)) << dx << "," << dy;
    }
}

TEST(AAEllipse, FlatBoxesGiveStraightLinesAndAnEmptyBoxNothing) {
  PixelCanvas flat(48, 48), thin(48, 48), none(48, 48);
  kv_DrawAAEllipse(flat.dc(), 10, 20, 30, 20, kBlack);
  for (int x = 10; x <= 30; ++x) EXPECT_EQ(flat.at(x, 20), kBlack) << x;
  EXPECT_EQ(flat.inked(), 21);
  kv_DrawAAEllipse(thin.dc(), 20, 10, 20, 30, kBlack);
  for (int y = 10; y <= 30; ++y) EXPECT_EQ(thin.at(20, y), kBlack) << y;
  EXPECT_EQ(thin.inked(), 21);
  // A box without width and height leaves no mark, not even one pixel.
  kv_DrawAAEllipse(none.dc(), 20, 20, 20, 20, kBlack);
  EXPECT_EQ(none.inked(), 0);
}

TEST(AAThickLine, NarrowWidthsAreTheOnePixelLine) {
  PixelCanvas thin(40, 40), zero(40, 40), one(40, 40);
  kv_DrawAALine(thin.dc(), 3, 5, 30, 20, kBlack);
  kv_DrawAAThickLine(zero.dc(), 3, 5, 30, 20, kBlack, 0);
  kv_DrawAAThickLine(one.dc(), 3, 5, 30, 20, kBlack, 1);
  EXPECT_TRUE(thin.samePixels(zero));
  EXPECT_TRUE(thin.samePixels(one));

  PixelCanvas dots(16, 16), dot(16, 16);
  // One diagonal step consists of its two end pixels alone, with no soft neighbours.
  kv_DrawAAThickLine(dots.dc(), 5, 5, 6, 6, kBlack, 1);
  EXPECT_EQ(dots.inked(), 2);
  // A line of no length still leaves a mark at width 2: nine pixels, as many as the dot of width 2
  // inks.
  kv_DrawAAThickLine(dot.dc(), 5, 5, 5, 5, kBlack, 2);
  EXPECT_EQ(dot.inked(), 9);
}

TEST(AAThickLine, WideLineGetsSoftLongEdges) {
  PixelCanvas c(64, 40);
  HPEN pen = CreatePen(PS_SOLID, 5, kBlack);
  HGDIOBJ old = SelectObject(c.dc(), pen);
  kv_DrawAAThickLine(c.dc(), 10, 20, 50, 20, kBlack, 5);
  // The pen goes out of the DC before it is deleted, since GDI must not delete a pen that is still
  // selected.
  SelectObject(c.dc(), old);
  DeleteObject(pen);
  EXPECT_EQ(c.at(30, 20), kBlack);
  // The edges stand at y = 17.5 and 22.5: rows 17 and 23 take half ink, rows 15 and 25 none.
  EXPECT_NEAR(c.red(30, 17), 127, 2);
  EXPECT_NEAR(c.red(30, 23), 127, 2);
  EXPECT_EQ(c.at(30, 15), kWhite);
  EXPECT_EQ(c.at(30, 25), kWhite);
}

class CoverageTest : public ProgramTest {};

TEST_F(CoverageTest, MaskCountsCoveredSubpixels) {
  // Two by one output pixels: 6 x 3 mask bits, rows padded to 4 bytes. The first block all set, the second one bit.
  BYTE mask[3 * 4] = {};
  // The leftmost pixel is the highest bit: 0xE0 is 1110 0000, columns 0 to 2. Rows start 4 bytes
  // apart.
  for (int r = 0; r < 3; ++r) mask[r * 4] = 0xE0;  // columns 0..2
  // 0x08 is 0000 1000, column 4, which falls into the second block of columns 3 to 5.
  mask[1 * 4] |= 0x08;                             // row 1, column 4
  // The map comes back as a global memory handle that the caller locks, unlocks and frees.
  HGLOBAL block = kv_CoverageFromMask(mask, 2, 1);
  ASSERT_NE(block, nullptr);
  auto *map = static_cast<BYTE *>(GlobalLock(block));
  EXPECT_EQ(map[0], 9);
  EXPECT_EQ(map[1], 1);
  GlobalUnlock(block);
  GlobalFree(block);

  // Nine mask columns need 2 bytes, padded to 4, for nine rows. The padding bits are set here too
  // and must not raise a count above 9.
  std::vector<BYTE> full(9 * 4, 0xFF);
  block = kv_CoverageFromMask(full.data(), 3, 3);
  map = static_cast<BYTE *>(GlobalLock(block));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(map[i], 9);
  GlobalUnlock(block);
  GlobalFree(block);

  EXPECT_EQ(kv_CoverageFromMask(nullptr, 3, 3), nullptr);
  EXPECT_EQ(beeps_, 0);  // drawing never beeps: the program's log says it
  EXPECT_NE(LayerLog().find("No symbol mask to make a coverage map of"), std::string::npos);
}

TEST_F(CoverageTest, BlendsMapsAtPointsBottomRowFirst) {
  PixelCanvas c(40, 40);
  // 3 x 3 map: the bottom row fully covered, the middle row 4 of 9 sub-pixels, the top row empty.
  const BYTE fill[9] = {9, 9, 9, 4, 4, 4, 0, 0, 0};
  const POINT points[] = {{10, 10}, {30, 30}};
  RECT clip = {0, 0, 20, 20};
  // The 3 x 3 box is centred on its point, so (10,10) covers rows 9 to 11. The last argument is
  // the opacity in percent.
  kv_BlendCoverageAtPoints(fill, nullptr, 3, 3, c.dc(), points, 2, RGB(255, 0, 0), kBlack, &clip, 100);
  EXPECT_EQ(c.at(10, 11), RGB(255, 0, 0));      // bottom row of the box
  EXPECT_EQ(c.at(10, 9), kWhite);               // top row
  EXPECT_EQ(c.at(10, 10), RGB(255, 141, 141));  // alpha 113.3 leaves 141.7 of 255
  EXPECT_EQ(c.at(30, 31), kWhite);              // outside the clip rectangle

  PixelCanvas half(40, 40);
  const BYTE outline[9] = {0, 0, 0, 0, 0, 0, 9, 9, 9};
  // A point count of 1 leaves out (30,30). At 50 percent a fully covered pixel keeps half of the
  // white: 127 of 255. The outline map colours the top row in the same way.
  kv_BlendCoverageAtPoints(fill, outline, 3, 3, half.dc(), points, 1, RGB(255, 0, 0), kBlack, nullptr, 50);
  EXPECT_EQ(half.at(10, 11), RGB(255, 127, 127));
  EXPECT_EQ(half.at(10, 9), RGB(127, 127, 127));
}

TEST_F(CoverageTest, MissingFillMapIsLoggedAndDrawsNothing) {
  PixelCanvas c(16, 16);
  const POINT p = {8, 8};
  kv_BlendCoverageAtPoints(nullptr, nullptr, 3, 3, c.dc(), &p, 1, kBlack, kBlack, nullptr, 100);
  EXPECT_EQ(beeps_, 0);
  EXPECT_NE(LayerLog().find("No coverage map of the symbol to blend"), std::string::npos);
  EXPECT_EQ(c.inked(), 0);
}

}  // namespace
