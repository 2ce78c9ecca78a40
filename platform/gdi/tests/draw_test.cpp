/*
 * Checks, mostly pixel by pixel, what GDI calls for lines, shapes, brushes, raster operations,
 * clipping, regions, palettes, mapping modes, paths and bitmaps produce, and also the
 * winport_set_pixel_block call. A typical test walks a table of cases, makes a new Canvas for each
 * so that no DC state carries over, draws, and reads the pixels back from the DIB memory. The
 * expected picture comes from written-out numbers, from a formula, or from a second canvas drawn
 * by simpler calls. Pens and brushes are taken out of the DC before they are deleted, because GDI
 * keeps selected ones in use.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "canvas.h"

using gdi_test::Canvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

// The cases run right, left, down and up, along both diagonals, and along one shallow and one
// steep slope, so the rule for the end pixel is tested in both directions of the major axis.
TEST(GdiLines, LineToLeavesOutTheEndPixel) {
  const struct {
    POINT from, to;
  } cases[] = {{{5, 5}, {20, 5}},  {{20, 7}, {5, 7}},   {{8, 2}, {8, 30}},   {{9, 30}, {9, 2}},
               {{2, 2}, {22, 22}}, {{30, 3}, {10, 23}}, {{3, 10}, {40, 17}}, {{40, 30}, {35, 10}}};
  for (const auto &c : cases) {
    Canvas canvas(48, 40);
    MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
    ASSERT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
    // The start pixel counts and the end pixel does not, so the larger distance is the number of
    // pixels: from (3, 10) to (40, 17) it is max(37, 7) = 37.
    const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
    EXPECT_EQ(canvas.at(c.from.x, c.from.y), kBlack);
    EXPECT_EQ(canvas.at(c.to.x, c.to.y), kWhite) << "end pixel drawn";
    EXPECT_EQ(canvas.count(kBlack), steps) << "one pixel per step along the major axis";
    // The current position moves to the end point even though that pixel is not drawn, so a
    // following LineTo starts there and paints it.
    POINT cp;
    GetCurrentPositionEx(canvas.dc(), &cp);
    EXPECT_EQ(cp.x, c.to.x);
    EXPECT_EQ(cp.y, c.to.y);
  }
}

// PolyPolyline draws each chain as a Polyline call of its own would: styles restart with each chain, and a pixel
// two chains cross is painted twice (visible with XOR).
TEST(GdiLines, PolyPolylineDrawsEachChainAsPolylineDoes) {
  // Chain three runs down x = 20 and crosses chain one at (20, 3) and chain four at (20, 20),
  // which gives the XOR cases pixels that are painted twice.
  const POINT chains[] = {{2, 3},   {40, 3}, {40, 30}, {4, 10}, {44, 26}, {20, 1},
                          {20, 35}, {5, 20}, {30, 20}, {6, 33}, {46, 8}};
  // The counts must add up to the number of points: 3 + 2 + 2 + 2 + 2 = 11.
  const DWORD counts[] = {3, 2, 2, 2, 2};
  const struct {
    int style, width, rop;
    bool mapped, holeClip;
  } cases[] = {{PS_SOLID, 0, R2_COPYPEN, false, false},  {PS_DOT, 0, R2_COPYPEN, false, false},
               {PS_DASHDOT, 0, R2_XORPEN, false, false}, {PS_SOLID, 0, R2_XORPEN, false, true},
               {PS_SOLID, 3, R2_XORPEN, false, false},   {PS_DASH, 0, R2_COPYPEN, true, true}};
  for (const auto &c : cases) {
    // Both canvases get the same pen, raster mode, mapping and clip; they differ just in the call
    // that draws the chains.
    Canvas one(48, 40), each(48, 40);
    for (Canvas *canvas : {&one, &each}) {
      HDC dc = canvas->dc();
      SelectObject(dc, CreatePen(c.style, c.width, kRed));
      SetROP2(dc, c.rop);
      if (c.mapped) {
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, 48, 40, nullptr);
        SetViewportExtEx(dc, 40, 36, nullptr);
        SetViewportOrgEx(dc, 3, 2, nullptr);
      }
      if (c.holeClip) {
        // Clip regions are in device pixels, so the hole covers columns 15 to 24 and rows 12 to 21
        // in the mapped case too. It cuts through several chains.
        HRGN clip = CreateRectRgn(0, 0, 48, 40), hole = CreateRectRgn(15, 12, 25, 22);
        CombineRgn(clip, clip, hole, RGN_DIFF);
        SelectClipRgn(dc, clip);
        DeleteObject(clip);
        DeleteObject(hole);
      }
    }
    ASSERT_TRUE(PolyPolyline(one.dc(), chains, counts, 5));
    const POINT *chain = chains;
    for (DWORD n : counts) {
      ASSERT_TRUE(Polyline(each.dc(), chain, static_cast<int>(n)));
      chain += n;
    }
    // Under R2_XORPEN red on white gives RGB(0, 255, 255), and a second pass over the same pixel
    // gives white again, so a crossing is not counted as drawn.
    int drawn = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 48; ++x) {
        ASSERT_EQ(one.at(x, y), each.at(x, y)) << "style " << c.style << " rop " << c.rop << " at " << x << "," << y;
        drawn += one.at(x, y) != kWhite;
      }
    // Two blank canvases would also compare equal; this makes sure that something was drawn.
    EXPECT_GT(drawn, 40) << "style " << c.style;
    // SelectObject returns the pen it replaces, which is the one created above, so that pen is out
    // of the DC by the time DeleteObject gets it.
    for (Canvas *canvas : {&one, &each}) DeleteObject(SelectObject(canvas->dc(), GetStockObject(BLACK_PEN)));
  }
}

// The box 2, 3, 12, 9 ends before column 12 and row 9. With a pen, the outline lies on columns 2
// and 11 and rows 3 and 8, leaving 8 x 4 pixels for the brush. With NULL_PEN the fill takes over
// the left and top edges but not the right and bottom ones, so it is 9 x 5.
TEST(GdiShapes, RectangleCoversItsBoxWithoutRightAndBottomEdges) {
  const struct {
    int pen;
    RECT ink;       // bounding box of everything drawn
    RECT interior;  // the brush's pixels
  } cases[] = {{BLACK_PEN, {2, 3, 12, 9}, {3, 4, 11, 8}}, {NULL_PEN, {2, 3, 11, 8}, {2, 3, 11, 8}}};
  for (const auto &c : cases) {
    Canvas canvas(20, 14);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(canvas.dc(), GetStockObject(c.pen));
    HGDIOBJ old = SelectObject(canvas.dc(), red);
    Rectangle(canvas.dc(), 2, 3, 12, 9);
    const RECT ink = canvas.inkBox();
    EXPECT_EQ(ink.left, c.ink.left);
    EXPECT_EQ(ink.top, c.ink.top);
    EXPECT_EQ(ink.right, c.ink.right);
    EXPECT_EQ(ink.bottom, c.ink.bottom);
    const int area = (c.interior.right - c.interior.left) * (c.interior.bottom - c.interior.top);
    EXPECT_EQ(canvas.count(kRed, c.interior), area);
    // The same count over the whole canvas shows that no brush pixel falls outside the interior.
    EXPECT_EQ(canvas.count(kRed), area);
    // The outline is 10 wide and 6 high: two full rows of 10, then the 4 rows between them at both
    // sides, 28 pixels in all.
    if (c.pen == BLACK_PEN) { EXPECT_EQ(canvas.count(kBlack), 2 * 10 + 2 * 4); }
    SelectObject(canvas.dc(), old);
    DeleteObject(red);
  }
}

TEST(GdiShapes, FillRectFrameRectAndSystemColourBrushes) {
  Canvas canvas(20, 20);
  RECT r{3, 4, 9, 15};
  // FillRect accepts a system colour index plus one in place of a brush handle; the added one
  // keeps index 0 from looking like a null handle. The box is 6 x 11 because right and bottom are
  // left out.
  FillRect(canvas.dc(), &r, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
  EXPECT_EQ(canvas.count(GetSysColor(COLOR_HIGHLIGHT)), 6 * 11);
  EXPECT_EQ(canvas.count(GetSysColor(COLOR_HIGHLIGHT), r), 6 * 11);
  RECT f{10, 10, 15, 14};
  FrameRect(canvas.dc(), &f, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The frame is one pixel thick and lies inside the 5 x 4 box: two rows of 5 and two columns of
  // the 2 rows between them, 14 pixels. The middle stays as it was.
  EXPECT_EQ(canvas.count(kBlack), 2 * 5 + 2 * 2);
  EXPECT_EQ(canvas.at(12, 12), kWhite);
}

TEST(GdiShapes, EllipseFitsItsBoxAndIsSymmetric) {
  Canvas canvas(48, 32);
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  // The box is 31 pixels wide and 21 high. Both are odd, so column 19 and row 16 are the axes of
  // symmetry.
  ASSERT_TRUE(Ellipse(canvas.dc(), 4, 6, 35, 27));
  const RECT ink = canvas.inkBox();
  EXPECT_EQ(ink.left, 4);
  EXPECT_EQ(ink.top, 6);
  EXPECT_EQ(ink.right, 35);
  EXPECT_EQ(ink.bottom, 27);
  for (int y = 6; y < 27; ++y)
    for (int x = 4; x < 35; ++x) {
      // The mirror of column x is 4 + 34 - x, so 4 pairs with 34, the last column inside the box;
      // rows pair 6 with 26 in the same way.
      EXPECT_EQ(canvas.at(x, y), canvas.at(4 + 34 - x, y)) << x << "," << y;
      EXPECT_EQ(canvas.at(x, y), canvas.at(x, 6 + 26 - y)) << x << "," << y;
    }
  // An ellipse fills pi / 4 of its box, here about 511 pixels. The 8 % margin, about 41 pixels,
  // leaves room for how the curved edge is rounded to whole pixels.
  const double area = 3.14159265 * 31 * 21 / 4;
  EXPECT_NEAR(canvas.count(kBlack), area, area * 0.08);
  EXPECT_EQ(canvas.at(4, 6), kWhite);  // corners stay empty
}

TEST(GdiShapes, PenWidthsAndInsideFrame) {
  for (int width : {1, 2, 3, 6}) {
    Canvas canvas(40, 30);
    HPEN pen = CreatePen(PS_SOLID, width, kBlack);
    SelectObject(canvas.dc(), pen);
    MoveToEx(canvas.dc(), 10, 15, nullptr);
    LineTo(canvas.dc(), 30, 15);
    int thickness = 0;
    // Column 20 is halfway along the line, away from the round ends of the wider pens, so the
    // black pixels in it are the thickness of the stroke.
    for (int y = 0; y < 30; ++y) thickness += canvas.at(20, y) == kBlack;
    EXPECT_EQ(thickness, width) << "width " << width;
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
  Canvas canvas(40, 30);
  // A plain wide pen is centred on the edge and would spill out of the rectangle. PS_INSIDEFRAME
  // draws the whole 5 pixels inwards, so the ink box is the same as the box passed to Rectangle.
  HPEN frame = CreatePen(PS_INSIDEFRAME, 5, kBlack);
  SelectObject(canvas.dc(), frame);
  // Without a fill the row checked below shows the two sides of the frame and a white interior.
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(canvas.dc(), 5, 5, 30, 25);
  const RECT ink = canvas.inkBox();
  EXPECT_EQ(ink.left, 5);
  EXPECT_EQ(ink.top, 5);
  EXPECT_EQ(ink.right, 30);
  EXPECT_EQ(ink.bottom, 25);
  // The string starts at column 4: one white pixel, frame on 5 to 9, fifteen white, frame on 25 to
  // 29, and white again at column 30.
  EXPECT_EQ(canvas.row(15, 4, 31), ".#####...............#####.");
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(frame);
}

// A geometric line is an area around its path, so here the end point is a true edge and not a
// left-out pixel. Flat caps stop at 10 and 30. Square and round caps add half the pen width of 6,
// reaching 7 and 33. Across the line the same half width gives rows 7 to 12, with 13 as the
// exclusive bottom.
TEST(GdiShapes, GeometricPenCaps) {
  const struct {
    DWORD cap;
    int left, right;
  } cases[] = {{PS_ENDCAP_FLAT, 10, 30}, {PS_ENDCAP_SQUARE, 7, 33}, {PS_ENDCAP_ROUND, 7, 33}};
  for (const auto &c : cases) {
    Canvas canvas(40, 20);
    LOGBRUSH lb{BS_SOLID, kBlack, 0};
    // An extended pen takes its colour from the LOGBRUSH, and a geometric one has its width in
    // logical units, which are pixels in the default mapping.
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | c.cap, 6, &lb, 0, nullptr);
    SelectObject(canvas.dc(), pen);
    MoveToEx(canvas.dc(), 10, 10, nullptr);
    LineTo(canvas.dc(), 30, 10);
    const RECT ink = canvas.inkBox();
    EXPECT_EQ(ink.left, c.left) << c.cap;
    EXPECT_EQ(ink.right, c.right) << c.cap;
    EXPECT_EQ(ink.top, 7) << c.cap;
    EXPECT_EQ(ink.bottom, 13) << c.cap;
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
}

// The patterns are built from units of three pixels: a dot is 3 on and 3 off, a dash 18 on and 6
// off, a dash-dot 9 on, 6 off, 3 on, 6 off. The strings hold 44 characters, one for each pixel of
// the line from 0 up to, but not including, 44.
TEST(GdiShapes, CosmeticDashPatternsAndOpaqueGaps) {
  const struct {
    int style;
    const char *row;
  } cases[] = {
      {PS_DOT, "###...###...###...###...###...###...###...##"},
      {PS_DASH, "##################......##################.."},
      {PS_DASHDOT, "#########......###......#########......###.."},
      {PS_SOLID, "############################################"},
  };
  for (const auto &c : cases) {
    Canvas canvas(50, 8);
    HPEN pen = CreatePen(c.style, 0, kBlack);
    SelectObject(canvas.dc(), pen);
    // In this mode the gaps keep what was there, so they read back as white.
    SetBkMode(canvas.dc(), TRANSPARENT);
    MoveToEx(canvas.dc(), 0, 2, nullptr);
    LineTo(canvas.dc(), 44, 2);
    EXPECT_EQ(canvas.row(2, 0, 44), c.row) << c.style;
    // In opaque mode the gaps are painted in the background colour. Red and black together must
    // then fill all 44 pixels of row 5; a solid pen has no gaps and gives 44 black ones.
    SetBkMode(canvas.dc(), OPAQUE);
    SetBkColor(canvas.dc(), kRed);
    MoveToEx(canvas.dc(), 0, 5, nullptr);
    LineTo(canvas.dc(), 44, 5);
    EXPECT_EQ(canvas.count(kRed, RECT{0, 5, 44, 6}) + canvas.count(kBlack, RECT{0, 5, 44, 6}), 44);
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
}

// A hatch is an 8 x 8 tile repeated from the brush origin, not from the corner of the filled
// rectangle. The predicates describe one tile, and the second origin shifts it by an uneven amount
// in x and y.
TEST(GdiBrushes, HatchesFollowTheBrushOrigin) {
  const struct {
    int hatch;
    std::function<bool(int, int)> set;  // pattern coordinates 0..7
  } cases[] = {
      {HS_HORIZONTAL, [](int, int y) { return y == 0; }},
      {HS_VERTICAL, [](int x, int) { return x == 0; }},
      {HS_FDIAGONAL, [](int x, int y) { return x == y; }},
      {HS_BDIAGONAL, [](int x, int y) { return x + y == 7; }},
      {HS_CROSS, [](int x, int y) { return x == 0 || y == 0; }},
      {HS_DIAGCROSS, [](int x, int y) { return x == y || x + y == 7; }},
  };
  for (const auto &c : cases) {
    for (POINT org : {POINT{0, 0}, POINT{3, 5}}) {
      Canvas canvas(24, 24);
      HBRUSH b = CreateHatchBrush(c.hatch, kRed);
      SetBrushOrgEx(canvas.dc(), org.x, org.y, nullptr);
      SetBkMode(canvas.dc(), TRANSPARENT);
      RECT r{1, 2, 23, 21};
      FillRect(canvas.dc(), &r, b);
      // Mismatches are counted and checked once, so a wrong pattern gives a single message for its
      // hatch and origin instead of one for each pixel.
      int wrong = 0;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
          // The % operator keeps the sign of its left operand, so pixels left of or above the
          // origin need the extra step. With origin 3, x = 1 gives -2, then 6, and finally tile
          // column 6.
          const bool on = c.set(((x - org.x) % 8 + 8) % 8, ((y - org.y) % 8 + 8) % 8);
          wrong += canvas.at(x, y) != (on ? kRed : kWhite);
        }
      EXPECT_EQ(wrong, 0) << "hatch " << c.hatch << " origin " << org.x << "," << org.y;
      DeleteObject(b);
    }
  }
  // In opaque mode the gaps take the background colour.
  Canvas canvas(16, 16);
  HBRUSH b = CreateHatchBrush(HS_CROSS, kRed);
  // No SetBkMode call is needed, since a new DC starts out in OPAQUE mode.
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  RECT r{0, 0, 16, 16};
  FillRect(canvas.dc(), &r, b);
  EXPECT_EQ(canvas.count(kRed) + canvas.count(RGB(0, 0, 255)), 256);
  DeleteObject(b);
}

TEST(GdiBrushes, MonochromePatternTakesTextAndBackgroundColours) {
  // CreateBitmap expects rows padded to 16 bits. The low byte of a WORD comes first in memory, so
  // 0xAA and 0x55 are the eight visible pixels and the high byte is padding. Alternating the two
  // makes a checkerboard.
  const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(bits);
  ASSERT_NE(brush, nullptr);
  Canvas canvas(16, 8);
  SetTextColor(canvas.dc(), RGB(0, 128, 0));
  SetBkColor(canvas.dc(), RGB(255, 255, 0));
  RECT r{0, 0, 16, 8};
  FillRect(canvas.dc(), &r, brush);
  // Row 0 is 0xAA: bit 7 (pixel 0) set -> background colour; pixel 1 clear -> text colour.
  EXPECT_EQ(canvas.at(0, 0), RGB(255, 255, 0));
  EXPECT_EQ(canvas.at(1, 0), RGB(0, 128, 0));
  // Row 1 is 0x55, whose top bit is clear, so the colours swap places compared with row 0.
  EXPECT_EQ(canvas.at(0, 1), RGB(0, 128, 0));
  // Pixel 8 is the first pixel of the second repeat of the tile and must look like pixel 0.
  EXPECT_EQ(canvas.at(8, 0), RGB(255, 255, 0));
  // FillRect was given the handle directly, so the brush was not selected into the DC and can be
  // deleted at once.
  DeleteObject(brush);
  DeleteObject(bits);
}

TEST(GdiRops, EveryBinaryRasterOperation) {
  // In the red channel, 0x33 for the pen and 0x0F for the destination contain all four pairings of
  // a pen bit with a destination bit. No two of the sixteen operations can therefore give the same
  // result.
  const COLORREF dst = RGB(0x0F, 0xF0, 0x55), pen = RGB(0x33, 0x5A, 0xAA);
  const struct {
    int rop;
    std::function<uint32_t(uint32_t, uint32_t)> f;
  } cases[] = {
      {R2_BLACK, [](uint32_t, uint32_t) { return 0u; }},
      {R2_NOTMERGEPEN, [](uint32_t p, uint32_t d) { return ~(p | d); }},
      {R2_MASKNOTPEN, [](uint32_t p, uint32_t d) { return ~p & d; }},
      {R2_NOTCOPYPEN, [](uint32_t p, uint32_t) { return ~p; }},
      {R2_MASKPENNOT, [](uint32_t p, uint32_t d) { return p & ~d; }},
      {R2_NOT, [](uint32_t, uint32_t d) { return ~d; }},
      {R2_XORPEN, [](uint32_t p, uint32_t d) { return p ^ d; }},
      {R2_NOTMASKPEN, [](uint32_t p, uint32_t d) { return ~(p & d); }},
      {R2_MASKPEN, [](uint32_t p, uint32_t d) { return p & d; }},
      {R2_NOTXORPEN, [](uint32_t p, uint32_t d) { return ~(p ^ d); }},
      {R2_NOP, [](uint32_t, uint32_t d) { return d; }},
      {R2_MERGENOTPEN, [](uint32_t p, uint32_t d) { return ~p | d; }},
      {R2_COPYPEN, [](uint32_t p, uint32_t) { return p; }},
      {R2_MERGEPENNOT, [](uint32_t p, uint32_t d) { return p | ~d; }},
      {R2_MERGEPEN, [](uint32_t p, uint32_t d) { return p | d; }},
      {R2_WHITE, [](uint32_t, uint32_t) { return 0xFFFFFFu; }},
  };
  for (const auto &c : cases) {
    Canvas canvas(8, 8, dst);
    HPEN p = CreatePen(PS_SOLID, 1, pen);
    HBRUSH b = CreateSolidBrush(pen);
    SelectObject(canvas.dc(), p);
    SelectObject(canvas.dc(), b);
    // SetROP2 returns the mode it replaces, which is R2_COPYPEN on a new DC. This holds for each
    // case because the canvas is created inside the loop.
    EXPECT_EQ(SetROP2(canvas.dc(), c.rop), R2_COPYPEN);
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    // The end point lies one past the right edge, so leaving it out still covers all 8 pixels of
    // row 1.
    LineTo(canvas.dc(), 8, 1);
    // The rectangle gives two samples below: (4, 3) is on its top outline, drawn by the pen, and
    // (4, 5) is inside, filled by the brush. Both must go through the raster operation.
    Rectangle(canvas.dc(), 0, 3, 8, 8);
    // The functions work on the whole 32-bit value, and a complement also sets the top byte, which
    // is not part of the colour. As an example, R2_MASKPEN gives 0x33 & 0x0F = 0x03 for red, 0x50
    // for green and 0 for blue.
    const COLORREF want = c.f(pen, dst) & 0xFFFFFF;
    EXPECT_EQ(canvas.at(4, 1), want) << "line, rop " << c.rop;
    EXPECT_EQ(canvas.at(4, 5), want) << "fill, rop " << c.rop;
    EXPECT_EQ(canvas.at(4, 3), want) << "outline, rop " << c.rop;
    EXPECT_EQ(canvas.at(4, 0), dst);
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(p);
    DeleteObject(b);
  }
}

TEST(GdiRops, DrawingTwiceWithNotRestoresThePicture) {
  Canvas canvas(60, 40);
  // One pixel in each row gets its own colour, so the inversion is also tried on values other than
  // plain black and white.
  for (int i = 0; i < 40; ++i) SetPixel(canvas.dc(), (i * 7) % 60, i, RGB(i * 6, 255 - i * 5, i * 3));
  RECT band{10, 10, 50, 20};
  FillRect(canvas.dc(), &band, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  // Stored row by row, so the pixel (x, y) is found at y * 60 + x.
  std::vector<COLORREF> before;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) before.push_back(canvas.at(x, y));
  // The mode is switched after the picture is finished. From here on the pen colour no longer
  // matters, since R2_NOT depends on the destination alone.
  SetROP2(canvas.dc(), R2_NOT);
  // With no brush the rectangle and ellipse invert just their outlines.
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  // Where shapes cross, a pixel may be inverted several times in one pass. Two equal passes make
  // the total even, which brings back the first colour.
  for (int pass = 0; pass < 2; ++pass) {
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 59, 39);
    MoveToEx(canvas.dc(), 30, 0, nullptr);
    LineTo(canvas.dc(), 30, 40);
    Rectangle(canvas.dc(), 5, 5, 40, 30);
    Ellipse(canvas.dc(), 20, 8, 55, 35);
    RECT focus{2, 2, 20, 12};
    // DrawFocusRect works by XOR whatever the raster mode is, so its second call removes the first
    // one.
    DrawFocusRect(canvas.dc(), &focus);
    // Of the shapes above, just the vertical line passes through (30, 25), so after one pass it is
    // inverted exactly once. Without this check the test would also pass if nothing were drawn.
    if (pass == 0) { EXPECT_NE(canvas.at(30, 25), before[25 * 60 + 30]); }
  }
  int changed = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) changed += canvas.at(x, y) != before[y * 60 + x];
  EXPECT_EQ(changed, 0);
}

TEST(GdiClip, RegionsWithHolesClipEveryKindOfDrawing) {
  Canvas canvas(40, 40);
  HRGN outer = CreateRectRgn(5, 5, 35, 35), hole = CreateRectRgn(15, 15, 25, 25);
  // The destination may be one of the sources. A square with a hole needs more than one rectangle,
  // hence COMPLEXREGION.
  EXPECT_EQ(CombineRgn(outer, outer, hole, RGN_DIFF), COMPLEXREGION);
  EXPECT_EQ(SelectClipRgn(canvas.dc(), outer), COMPLEXREGION);
  DeleteObject(outer);  // the DC keeps its own copy
  DeleteObject(hole);
  RECT all{0, 0, 40, 40};
  FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.count(kBlack), 30 * 30 - 10 * 10);
  EXPECT_EQ(canvas.at(20, 20), kWhite);
  EXPECT_EQ(canvas.at(4, 20), kWhite);
  // The point is in the hole. Both SetPixel and GetPixel report a clipped point with CLR_INVALID.
  EXPECT_EQ(SetPixel(canvas.dc(), 20, 20, kRed), CLR_INVALID);
  EXPECT_EQ(GetPixel(canvas.dc(), 20, 20), CLR_INVALID);
  EXPECT_EQ(GetPixel(canvas.dc(), 10, 10), kBlack);
  RECT box;
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.bottom, 35);
  // Cutting the clip down to columns below 10 leaves 5 to 10 by 5 to 35, entirely to the left of
  // the hole, so a single rectangle remains.
  EXPECT_EQ(IntersectClipRect(canvas.dc(), 0, 0, 10, 40), SIMPLEREGION);
  // A null region removes the clip. Without this step the next call would work on the narrow strip
  // left above instead of the whole canvas.
  SelectClipRgn(canvas.dc(), nullptr);
  EXPECT_EQ(ExcludeClipRect(canvas.dc(), 0, 0, 40, 20), SIMPLEREGION);
  // clear() writes to the bits directly, so it also wipes the rows that are now clipped away.
  canvas.clear();
  FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.count(kBlack), 40 * 20);
  EXPECT_EQ(canvas.at(0, 19), kWhite);
}

TEST(GdiRegions, CombineModesAndQueries) {
  // CombineRgn needs an existing region to write to, so d starts out empty and is overwritten in
  // each case.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
  // The two 10 x 10 squares share a 5 x 5 corner. That gives 25 for AND, 200 - 25 = 175 for OR,
  // 175 - 25 = 150 for XOR and 100 - 25 = 75 for DIFF; COPY takes the first square alone.
  const struct {
    int mode, type, area;
    RECT box;
  } cases[] = {{RGN_AND, SIMPLEREGION, 25, {5, 5, 10, 10}},
               {RGN_OR, COMPLEXREGION, 175, {0, 0, 15, 15}},
               {RGN_XOR, COMPLEXREGION, 150, {0, 0, 15, 15}},
               {RGN_DIFF, COMPLEXREGION, 75, {0, 0, 10, 10}},
               {RGN_COPY, SIMPLEREGION, 100, {0, 0, 10, 10}}};
  for (const auto &c : cases) {
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.type) << c.mode;
    RECT box;
    GetRgnBox(d, &box);
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
    int area = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) area += PtInRegion(d, x, y);
    EXPECT_EQ(area, c.area) << c.mode;
  }
  HRGN far = CreateRectRgn(50, 50, 60, 60);
  // Regions that do not touch give an empty result, which is NULLREGION and not an error. A
  // missing second source, as in the next call, is an error for RGN_OR.
  EXPECT_EQ(CombineRgn(d, a, far, RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_OR), ERROR);
  // This moves the region itself, so it has to come after the combinations that use it. The square
  // now spans 3 to 13 by 4 to 14, with right and bottom outside: (12, 13) is in and (13, 14) is
  // out.
  EXPECT_EQ(OffsetRgn(a, 3, 4), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(a, 12, 13));
  EXPECT_FALSE(PtInRegion(a, 13, 14));
  for (HRGN h : {a, b, d, far}) DeleteObject(h);
}

TEST(GdiRegions, PolygonFillModes) {
  // The points visit every second corner of a pentagon, so the outline crosses itself and goes
  // round the centre twice. ALTERNATE counts two crossings as outside and leaves a hole there;
  // WINDING fills it.
  const POINT star[5] = {{20, 2}, {32, 38}, {2, 15}, {38, 15}, {8, 38}};
  const struct {
    int mode;
    bool centre;
  } cases[] = {{ALTERNATE, false}, {WINDING, true}};
  for (const auto &c : cases) {
    HRGN r = CreatePolygonRgn(star, 5, c.mode);
    EXPECT_EQ(PtInRegion(r, 20, 22) != 0, c.centre) << c.mode;
    EXPECT_TRUE(PtInRegion(r, 20, 6));
    EXPECT_FALSE(PtInRegion(r, 2, 30));
    Canvas canvas(40, 40);
    SetPolyFillMode(canvas.dc(), c.mode);
    // An outline would add edge pixels that the region does not have and break the comparison
    // below.
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    Polygon(canvas.dc(), star, 5);
    EXPECT_EQ(canvas.at(20, 22) == kBlack, c.centre) << c.mode;
    int differ = 0;  // the drawn polygon covers exactly the region's pixels
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) differ += (canvas.at(x, y) == kBlack) != (PtInRegion(r, x, y) != 0);
    EXPECT_EQ(differ, 0);
    DeleteObject(r);
  }
}

TEST(GdiPalettes, PaletteIndexColoursResolveThroughTheSelectedPalette) {
  // LOGPALETTE already contains one entry, so three more make room for four. The alignment lets
  // the byte buffer be used as the structure.
  alignas(LOGPALETTE) unsigned char buf[sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY)];
  auto *lp = reinterpret_cast<LOGPALETTE *>(buf);
  lp->palVersion = 0x300;
  lp->palNumEntries = 4;
  const PALETTEENTRY entries[4] = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, PC_RESERVED}, {1, 2, 3, 0}};
  std::copy(entries, entries + 4, lp->palPalEntry);
  HPALETTE pal = CreatePalette(lp);
  ASSERT_NE(pal, nullptr);
  WORD count = 0;
  // For a palette GetObject yields the number of entries as a WORD, hence a size of 2 bytes.
  EXPECT_EQ(GetObjectA(pal, sizeof count, &count), 2);
  EXPECT_EQ(count, 4);
  Canvas canvas(10, 10);
  // The previous palette is kept because it must be selected again before pal can be deleted.
  HPALETTE old = SelectPalette(canvas.dc(), pal, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(canvas.dc()), 0u);  // a true-colour screen maps nothing
  SetPixel(canvas.dc(), 1, 1, PALETTEINDEX(2));
  EXPECT_EQ(canvas.at(1, 1), RGB(70, 80, 90));
  // No entry is equal to this colour, the closest being 1, 2, 3, yet it is painted exactly as
  // given and not replaced by a palette match.
  SetPixel(canvas.dc(), 2, 1, PALETTERGB(5, 6, 7));
  EXPECT_EQ(canvas.at(2, 1), RGB(5, 6, 7));
  // The pen is created with an index, not a colour; the line drawn with it shows entry 1 of the
  // palette selected into the DC.
  HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(1));
  SelectObject(canvas.dc(), pen);
  MoveToEx(canvas.dc(), 0, 5, nullptr);
  LineTo(canvas.dc(), 5, 5);
  EXPECT_EQ(canvas.at(2, 5), RGB(40, 50, 60));
  const PALETTEENTRY changed[2] = {{9, 9, 9, 0}, {200, 201, 202, 0}};
  EXPECT_TRUE(AnimatePalette(pal, 1, 2, changed));  // only the PC_RESERVED entry moves
  PALETTEENTRY back[4];
  EXPECT_EQ(GetPaletteEntries(pal, 0, 4, back), 4u);
  // The call covered entries 1 and 2. The first of the new colours is dropped because entry 1 is
  // not reserved, and the second one replaces entry 2.
  EXPECT_EQ(back[1].peRed, 40);
  EXPECT_EQ(back[2].peRed, 200);
  // The same index now paints the new colour, so it is looked up when drawing takes place.
  SetPixel(canvas.dc(), 3, 1, PALETTEINDEX(2));
  EXPECT_EQ(canvas.at(3, 1), RGB(200, 201, 202));
  // The colour differs from entry 1 by one step in red and one in blue, closer than to any other
  // entry.
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(39, 50, 61)), 1u);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  EXPECT_FALSE(DeleteObject(pal));  // still selected
  SelectPalette(canvas.dc(), old, FALSE);
  EXPECT_TRUE(DeleteObject(pal));
  DeleteObject(pen);
}

// The expected values assume 96 pixels to the inch. 100 units of 0.1 mm are 10 mm, or 37.8 pixels,
// rounded to 38, while 100 units of 0.01 inch are 96 pixels. Except in MM_TEXT, y grows upwards,
// so a negative logical y lands on a positive device y.
TEST(GdiMapping, LogicalToDevicePointsInEveryMode) {
  const struct {
    int mode;
    POINT logical, device;
  } cases[] = {
      {MM_TEXT, {100, 50}, {100, 50}},         {MM_LOMETRIC, {100, -100}, {38, 38}},
      {MM_HIMETRIC, {1000, -1000}, {38, 38}},  {MM_LOENGLISH, {100, -100}, {96, 96}},
      {MM_HIENGLISH, {1000, -1000}, {96, 96}}, {MM_TWIPS, {1440, -1440}, {96, 96}},
  };
  // Converting points needs no drawing surface, so no bitmap is selected.
  HDC dc = CreateCompatibleDC(nullptr);
  for (const auto &c : cases) {
    SetMapMode(dc, c.mode);
    POINT p = c.logical;
    ASSERT_TRUE(LPtoDP(dc, &p, 1));
    EXPECT_EQ(p.x, c.device.x) << c.mode;
    EXPECT_EQ(p.y, c.device.y) << c.mode;
    ASSERT_TRUE(DPtoLP(dc, &p, 1));
    // Rounding to whole pixels loses precision on the way back. A pixel is about 26 units in
    // MM_HIMETRIC, so half of one is 13, within the allowed 1000 / 50 + 1 = 21.
    EXPECT_NEAR(p.x, c.logical.x, std::abs(c.logical.x) / 50 + 1) << c.mode;
  }
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1000, 1000, nullptr);
  SetViewportExtEx(dc, 200, -100, nullptr);
  SetWindowOrgEx(dc, 500, 0, nullptr);
  SetViewportOrgEx(dc, 10, 300, nullptr);
  // The window origin is subtracted, the result scaled, and the viewport origin added: x is (1500
  // - 500) * 200 / 1000 + 10 = 210. The negative viewport height flips y: 2000 * -100 / 1000 + 300
  // = 100.
  POINT p{1500, 2000};
  LPtoDP(dc, &p, 1);
  EXPECT_EQ(p.x, 10 + 200);
  EXPECT_EQ(p.y, 300 - 200);
  SetMapMode(dc, MM_ISOTROPIC);
  // In MM_ISOTROPIC the window extent must be set before the viewport extent, which is then
  // adjusted to it. Here x would scale by 4 and y by 2, so the width shrinks from 400 to 200.
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 400, 200, nullptr);
  SIZE vp;
  GetViewportExtEx(dc, &vp);
  EXPECT_EQ(vp.cx, 200);  // the larger scale gives way
  EXPECT_EQ(vp.cy, 200);
  SetMapMode(dc, MM_TEXT);
  EXPECT_TRUE(SetWindowExtEx(dc, 5, 5, nullptr));  // ignored in fixed modes
  SIZE we;
  GetWindowExtEx(dc, &we);
  // MM_TEXT keeps its window extent of 1, although the call above reported success.
  EXPECT_EQ(we.cx, 1);
  DeleteDC(dc);
}

TEST(GdiMapping, ShapesFollowTheMapping) {
  Canvas canvas(60, 60);
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas.dc(), 100, 100, nullptr);
  SetViewportExtEx(canvas.dc(), 50, 50, nullptr);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  // 100 logical units map to 50 pixels, so every coordinate is halved: 20, 40, 60, 100 becomes 10,
  // 20, 30, 50.
  RECT r{20, 40, 60, 100};
  FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const RECT ink = canvas.inkBox();
  EXPECT_EQ(ink.left, 10);
  EXPECT_EQ(ink.top, 20);
  EXPECT_EQ(ink.right, 30);
  EXPECT_EQ(ink.bottom, 50);
}

TEST(GdiPaths, StrokeFillAndClipPaths) {
  Canvas canvas(40, 40);
  BeginPath(canvas.dc());
  MoveToEx(canvas.dc(), 5, 5, nullptr);
  LineTo(canvas.dc(), 35, 5);
  LineTo(canvas.dc(), 35, 35);
  LineTo(canvas.dc(), 5, 35);
  CloseFigure(canvas.dc());
  EXPECT_EQ(canvas.count(kBlack), 0) << "nothing draws while a path is open";
  EndPath(canvas.dc());
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  // FillPath uses the brush without drawing an outline, so the square from 5 to 35 covers exactly
  // 30 x 30 pixels.
  ASSERT_TRUE(FillPath(canvas.dc()));
  EXPECT_EQ(canvas.count(kBlack), 30 * 30);
  EXPECT_FALSE(FillPath(canvas.dc())) << "a path is used once";
  EXPECT_EQ(GetLastError(), DWORD{ERROR_CAN_NOT_COMPLETE});

  canvas.clear();
  LOGBRUSH lb{BS_SOLID, kBlack, 0};
  // The pen is 4 wide and centred on the path, so it reaches 2 pixels outside the edge at 10,
  // which puts the ink at 8. The mitred join fills the corner pixel (8, 8).
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 4, &lb, 0, nullptr);
  SelectObject(canvas.dc(), pen);
  BeginPath(canvas.dc());
  Rectangle(canvas.dc(), 10, 10, 31, 31);
  EndPath(canvas.dc());
  StrokePath(canvas.dc());
  const RECT ink = canvas.inkBox();
  EXPECT_EQ(ink.left, 8);  // a mitred frame: square outer corners
  EXPECT_EQ(ink.top, 8);
  EXPECT_EQ(canvas.at(8, 8), kBlack);
  EXPECT_EQ(canvas.at(20, 20), kWhite);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);

  // This resets the pixels alone; the DC keeps its selected brush.
  canvas.clear();
  BeginPath(canvas.dc());
  Ellipse(canvas.dc(), 0, 0, 40, 40);
  EndPath(canvas.dc());
  // RGN_COPY replaces the current clip with the inside of the path. The fill of the whole canvas
  // then reaches the centre but not the corners.
  SelectClipPath(canvas.dc(), RGN_COPY);
  RECT all{0, 0, 40, 40};
  FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.at(20, 20), kBlack);
  EXPECT_EQ(canvas.at(1, 1), kWhite);
}

TEST(GdiBitmaps, DibSectionBytesAreBgrxBottomUp) {
  BITMAPINFO info{};
  // The positive height of 3 makes the rows bottom-up, and four 32-bit pixels make a row of 16
  // bytes with no padding.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *raw = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
  ASSERT_NE(bm, nullptr);
  auto *bytes = static_cast<uint8_t *>(raw);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bm);
  SetPixel(dc, 0, 0, RGB(1, 2, 3));  // top row: the last one in memory
  SetPixel(dc, 3, 2, RGB(4, 5, 6));  // bottom row: the first one
  // Picture row 0 is memory row 2, so its first pixel starts at byte 32. The bytes are in the
  // order blue, green, red, which turns RGB(1, 2, 3) into 3, 2, 1.
  EXPECT_EQ(bytes[2 * 16 + 0], 3);
  EXPECT_EQ(bytes[2 * 16 + 1], 2);
  EXPECT_EQ(bytes[2 * 16 + 2], 1);
  EXPECT_EQ(bytes[3 * 4 + 0], 6);
  EXPECT_EQ(bytes[3 * 4 + 2], 4);
  // The middle of three rows has the same number counted from either end. The byte written is the
  // blue one of its pixel.
  bytes[16 + 4] = 0xAB;  // direct writes show through at once: row 1, pixel 1
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0xAB));
  DIBSECTION ds{};
  // Asking for the size of a DIBSECTION returns the header and the pointer to the bits as well,
  // not just the plain BITMAP part.
  ASSERT_EQ(GetObjectA(bm, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBits, raw);
  EXPECT_EQ(ds.dsBmih.biHeight, 3);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 16);
  DeleteDC(dc);
  DeleteObject(bm);
}

TEST(GdiBitmaps, OneBitDibSectionsKeepTheirColourTable) {
  // BITMAPINFO declares room for a single colour, so this structure of the same layout holds the
  // two that a 1-bit section needs. White is entry 0 and black entry 1, which means drawing in
  // black sets bits.
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[2];
  } info{{sizeof(BITMAPINFOHEADER), 16, 2, 1, 1, BI_RGB, 0, 0, 0, 2, 0}, {{255, 255, 255, 0}, {0, 0, 0, 0}}};
  void *raw = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO *>(&info), DIB_RGB_COLORS, &raw, nullptr, 0);
  ASSERT_NE(bm, nullptr);
  auto *bytes = static_cast<uint8_t *>(raw);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bm);
  RECT white{0, 0, 16, 2};
  FillRect(dc, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(bytes[0], 0);  // white is entry 0
  SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 9, 0);  // top row is the second DIB row
  // Sixteen 1-bit pixels take 2 bytes, padded to 4, so the top row starts at byte 4. The line
  // covers pixels 0 to 8: eight bits fill 0xFF and the ninth is the high bit of the next byte.
  EXPECT_EQ(bytes[4], 0xFF);
  EXPECT_EQ(bytes[5], 0x80);
  EXPECT_EQ(bytes[0], 0);
  bytes[0] = 0x01;  // the program sets a bit: bottom row, last pixel of the first byte
  EXPECT_EQ(GetPixel(dc, 7, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 6, 1), RGB(255, 255, 255));
  DeleteDC(dc);
  DeleteObject(bm);
}

// A DIB section of a colour table keeps what is drawn on it and what the program writes into its bits, from call to
// call: a line lands in the bits, a pixel written directly between two drawing calls stays, shows when the section is
// copied out, and is what a later call that reads the destination (R2_NOT) finds.
TEST(GdiBitmaps, ColourTableSectionsKeepDrawingAndDirectWritesApart) {
  constexpr int kWidth = 24, kHeight = 8;
  for (const int bpp : {1, 8}) {
    SCOPED_TRACE(bpp);
    // The table is large enough for both depths; with biClrUsed at 0 a 1-bit section uses 2
    // entries and an 8-bit one 256.
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD colors[256];
    } info{};
    info.h = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
    info.colors[0] = {255, 255, 255, 0};  // entry 0 white, entry 1 black (the rest of an 8-bit table black too)
    void *raw = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO *>(&info), DIB_RGB_COLORS, &raw, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    auto *bytes = static_cast<uint8_t *>(raw);
    // Rows are padded to 32 bits: 24 pixels take 4 bytes at 1 bit and 24 bytes at 8 bits.
    const int stride = ((kWidth * bpp + 31) / 32) * 4;
    // Bottom-up: row y of the picture is row kHeight - 1 - y of the bits; 1-bit pixels from the high bit down.
    auto index = [&](int x, int y) {
      const uint8_t *row = bytes + stride * (kHeight - 1 - y);
      // For x = 10 at 1 bit, this reads byte 1 and shifts by 7 - 2 = 5.
      return bpp == 8 ? int{row[x]} : (row[x / 8] >> (7 - x % 8)) & 1;
    };
    auto setBlack = [&](int x, int y) {
      uint8_t *row = bytes + stride * (kHeight - 1 - y);
      if (bpp == 8)
        row[x] = 1;
      else
        row[x / 8] = static_cast<uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
    };
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 2, 1, nullptr);
    LineTo(dc, 10, 1);
    setBlack(20, 6);  // a row the next call does not draw on
    setBlack(5, 4);   // a pixel the next call inverts
    // The line covers x 3 to 7 of row 4. The white pixels turn black, and the one at 5, written
    // directly just before, turns white; it would come out black if that write had been lost.
    SetROP2(dc, R2_NOT);
    MoveToEx(dc, 3, 4, nullptr);
    LineTo(dc, 8, 4);
    // The expected picture has three parts: the first line, the inverted line without its pixel at
    // 5, and the single pixel written at (20, 6).
    auto black = [](int x, int y) {
      return (y == 1 && x >= 2 && x < 10) || (y == 4 && x >= 3 && x < 8 && x != 5) || (x == 20 && y == 6);
    };
    // The same picture copied out to a 32-bit section.
    BITMAPINFO whole{};
    // The negative height makes this copy top-down, so its pixels can be indexed by y * kWidth + x
    // with no mirroring.
    whole.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *copied = nullptr;
    HBITMAP out = CreateDIBSection(nullptr, &whole, DIB_RGB_COLORS, &copied, nullptr, 0);
    ASSERT_NE(out, nullptr);
    HDC outDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldOut = SelectObject(outDc, out);
    ASSERT_TRUE(BitBlt(outDc, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY));
    const auto *pixels = static_cast<const uint32_t *>(copied);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // In the 8-bit table, entries 1 to 255 are all black. The comparison with 1 therefore also
        // requires that black, drawn or made by inversion, is stored as the first of them.
        EXPECT_EQ(index(x, y), black(x, y) ? 1 : 0) << "bits at " << x << "," << y;
        EXPECT_EQ(pixels[y * kWidth + x] & 0xFFFFFF, black(x, y) ? 0u : 0xFFFFFFu) << "copy at " << x << "," << y;
      }
    SelectObject(outDc, oldOut);
    DeleteDC(outDc);
    DeleteObject(out);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
  }
}

// A block of pixels sets each one as SetPixel does, through the mapping and the clip, and leaves the pixels whose
// colour is CLR_INVALID as they were; the count is of the pixels set.
TEST(GdiPixels, BlockSetsEachPixelAsSetPixelDoes) {
  const COLORREF green = RGB(0, 160, 0), blue = RGB(0, 0, 200);
  const int width = 5, height = 2;
  // The last one names a palette entry: without a palette, as SetPixel paints it.
  const COLORREF colors[width * height] = {kRed, green, CLR_INVALID, blue,        kBlack,
                                           kRed, green, blue,        CLR_INVALID, PALETTEINDEX(3)};
  // The expected counts follow from which columns stay visible. At x = -2 columns 2 to 4 remain,
  // with two paintable colours in each row, so 4. At x = 17 columns 0 to 2 remain, with two in the
  // first row and three in the second, so 5.
  const struct {
    int x, y;
    bool mapped, holeClip, scaled;
    int set;  // pixels the block sets
  } cases[] = {{3, 4, false, false, false, 8},  {-2, 4, false, false, false, 4}, {17, 4, false, false, false, 5},
               {3, 11, false, false, false, 4}, {3, 40, false, false, false, 0}, {3, 9, false, true, false, 4},
               {2, 6, true, false, false, 8},   {2, 6, true, true, false, 4},    {1, 1, false, false, true, 8},
               {4, 2, true, true, true, 6}};
  for (const auto &c : cases) {
    Canvas block(20, 12), each(20, 12);
    for (Canvas *canvas : {&block, &each}) {
      if (c.mapped) SetViewportOrgEx(canvas->dc(), 5, 3, nullptr);
      if (c.scaled) {
        SetMapMode(canvas->dc(), MM_ANISOTROPIC);
        // One logical unit becomes two pixels, so neighbouring entries land two pixels apart and
        // the pixels between them stay white. A block entry is a point, not a scaled cell.
        SetWindowExtEx(canvas->dc(), 1, 1, nullptr);
        SetViewportExtEx(canvas->dc(), 2, 2, nullptr);
      }
      if (c.holeClip) {
        HRGN clip = CreateRectRgn(0, 0, 20, 12), hole = CreateRectRgn(5, 0, 9, 12);
        CombineRgn(clip, clip, hole, RGN_DIFF);
        SelectClipRgn(canvas->dc(), clip);
        DeleteObject(clip);
        DeleteObject(hole);
      }
    }
    EXPECT_EQ(winport_set_pixel_block(block.dc(), c.x, c.y, width, height, colors), c.set) << c.x << "," << c.y;
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i)
        if (colors[j * width + i] != CLR_INVALID) SetPixel(each.dc(), c.x + i, c.y + j, colors[j * width + i]);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(block.at(x, y), each.at(x, y)) << x << "," << y;
    // This holds because no colour of the block comes out white and no two entries share a pixel.
    // It shows that the returned count matches what was really painted.
    EXPECT_EQ(block.count(kWhite), 20 * 12 - c.set);
  }
}

TEST(GdiPixels, BlockRefusesBadArguments) {
  Canvas canvas(8, 8);
  const COLORREF colors[] = {kRed, kRed};
  // Negative sizes, missing colours and a null DC give -1, and so does a block whose far edge
  // leaves the int range: INT_MAX with width 2 would need column INT_MAX + 1. An empty block is
  // valid and sets 0 pixels.
  const struct {
    HDC dc;
    int x, y, width, height;
    const COLORREF *colors;
    int result;
  } cases[] = {{canvas.dc(), 0, 0, -1, 1, colors, -1},      {canvas.dc(), 0, 0, 2, -1, colors, -1},
               {canvas.dc(), 0, 0, 2, 1, nullptr, -1},      {canvas.dc(), INT_MAX, 0, 2, 1, colors, -1},
               {canvas.dc(), 0, INT_MAX, 1, 2, colors, -1}, {nullptr, 0, 0, 2, 1, colors, -1},
               {canvas.dc(), 0, 0, 0, 1, colors, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(winport_set_pixel_block(c.dc, c.x, c.y, c.width, c.height, c.colors), c.result) << c.x << "," << c.y;
  // None of the calls, including the empty one, may have painted anything.
  EXPECT_EQ(canvas.count(kWhite), 64);
}

}  // namespace
