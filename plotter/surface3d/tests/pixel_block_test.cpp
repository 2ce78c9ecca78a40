#include <gtest/gtest.h>

#include "pixel_canvas.h"
#include "surface3d/pixel_block.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

void Fill(COLORREF *row, std::initializer_list<COLORREF> colours) {
  for (COLORREF c : colours) *row++ = c;
}

// Rows wait for paint(); where two overlap the later wins except where it leaves a pixel alone.
TEST(PixelBlock, PaintsGatheredRowsLaterWinning) {
  PixelCanvas canvas(12, 8);
  PixelBlock block(canvas.dc());
  Fill(block.row(1, 2, 4), {kRed, kRed, kRed, kRed});
  Fill(block.row(3, 2, 3), {CLR_INVALID, kBlue, kBlue});
  Fill(block.row(2, 3, 1), {kBlue});
  EXPECT_EQ(canvas.inked(), 0);
  block.paint();
  const struct {
    int x, y;
    COLORREF colour;
  } expected[] = {{0, 2, kWhite}, {1, 2, kRed},   {3, 2, kRed},  {4, 2, kBlue},
                  {5, 2, kBlue},  {6, 2, kWhite}, {2, 3, kBlue}, {1, 3, kWhite}};
  for (const auto &e : expected) EXPECT_EQ(canvas.at(e.x, e.y), e.colour) << e.x << "," << e.y;
  EXPECT_EQ(canvas.inked(), 6);
}

// A row far from those gathered paints them first rather than growing a mostly empty block; what is left is
// painted when the block goes.
TEST(PixelBlock, FarRowPaintsThoseBeforeIt) {
  PixelCanvas canvas(64, 64);
  {
    PixelBlock block(canvas.dc());
    Fill(block.row(0, 0, 2), {kRed, kRed});
    Fill(block.row(60, 60, 2), {kBlue, kBlue});
    EXPECT_EQ(canvas.at(1, 0), kRed);
    EXPECT_EQ(canvas.at(60, 60), kWhite);
  }
  EXPECT_EQ(canvas.at(61, 60), kBlue);
  EXPECT_EQ(canvas.inked(), 4);
}

}  // namespace
