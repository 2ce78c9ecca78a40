#include "drawing_fixture.h"
#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "pixel_canvas.h"
#include "support/output_kind.h"
#include "drawing/draw_context.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class SymbolTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Drawing().antiAlias = 0;
    Drawing().lines.symbolOpacity = 100;
    Drawing().lines.symbolSize = 32;
    Drawing().lines.symbolBackColour = kWhite;
    pen_ = CreatePen(PS_SOLID, 1, kBlue);
    brush_ = CreateSolidBrush(kRed);
  }
  void TearDown() override {
    DeleteObject(pen_);
    DeleteObject(brush_);
    Drawing().lines.symbolOpacity = 100;
    Drawing().antiAlias = 0;
    DrawingTest::TearDown();
  }
  // Draws code at (50, 50) on a fresh canvas with the blue pen and red brush.
  void Draw(PixelCanvas &c, int code, int clip = 0) {
    SelectObject(c.dc(), pen_);
    SelectObject(c.dc(), brush_);
    Drawing().lines.symbolCode = code;
    const POINT p{50, 50};
    kv_DrawPlotSymbol(Drawing(), c.dc(), c.dc(), &p, 1, clip);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
  }
  HPEN pen_;
  HBRUSH brush_;
};

// A shape code drawn at size 32 around (50, 50): what lies at the centre and at sample points of its outline.
TEST_F(SymbolTest, ShapesOutlinesAndFills) {
  struct {
    int code;
    COLORREF centre;        // the colour at the centre
    COLORREF upper, lower;  // at (50, 43) and (50, 57): upper and lower halves of the inside
    COLORREF edge;          // at (34, 50): the left side of the square (x = -31 x 0.5 -> -15)
  } cases[] = {
      {5, kWhite, kWhite, kWhite, kBlue},    // outlined square, null brush
      {261, kRed, kRed, kRed, kBlue},        // filled with the DC brush
      {16, kWhite, kRed, kWhite, kBlue},     // upper half filled, without the pen
      {17, kRed, kWhite, kRed, kRed},        // lower half: the middle row belongs to it, filled over the outline
      {272, kRed, kRed, kRed, kBlue},        // 256 + 16: the whole square filled
      {288, kRed, kRed, kRed, kRed},         // filled circle: its left edge is at x = 34
      {32, kWhite, kWhite, kWhite, kWhite},  // hollow circle
      {289, kBlue, kBlue, kBlue, kBlue},     // circle with a plus on its arms: never filled
      {2, kBlue, kBlue, kBlue, kBlue},       // cross: the samples lie on its arms
      {4, kBlue, kWhite, kWhite, kWhite},    // X: the centre on its arms, the others between them
      {0, kWhite, kWhite, kWhite, kWhite},  {29, kWhite, kWhite, kWhite, kWhite},  // no shape
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    PixelCanvas canvas(100, 100);
    Draw(canvas, c.code);
    EXPECT_EQ(canvas.at(50, 50), c.centre);
    EXPECT_EQ(canvas.at(50, 43), c.upper);
    EXPECT_EQ(canvas.at(50, 57), c.lower);
    EXPECT_EQ(canvas.at(35, 50), c.edge);
  }
}

// Every shape code draws inside the box of its size (the table reaches 41/64 of the size from the centre), and the
// codes without a shape draw nothing.
TEST_F(SymbolTest, EveryShapeCodeDrawsInsideItsBox) {
  std::vector<int> codes;
  for (int s = 1; s <= 28; ++s) codes.insert(codes.end(), {s, 256 + s});
  codes.insert(codes.end(), {32, 33, 34, 288, 289, 290, 63});
  for (int code : codes) {
    SCOPED_TRACE(code);
    PixelCanvas canvas(100, 100);
    Draw(canvas, code);
    int inked = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (canvas.at(x, y) != kWhite) {
          ++inked;
          EXPECT_LE(std::abs(x - 50), 21);
          EXPECT_LE(std::abs(y - 50), 21);
        }
    EXPECT_GT(inked, 0);
  }
  for (int code : {29, 30, 31, 64, 256 + 29, 512 + 3 * 256}) {
    PixelCanvas canvas(100, 100);
    Draw(canvas, code);
    EXPECT_EQ(canvas.inked(), 0) << code;
  }
}

TEST_F(SymbolTest, SquareCornersFollowTheTable) {
  PixelCanvas canvas(100, 100);
  Draw(canvas, 5);
  // Vertices (-31, 31) and (31, -31) at half scale: (35, 35) .. (65, 65), both included.
  EXPECT_EQ(canvas.at(35, 35), kBlue);
  EXPECT_EQ(canvas.at(65, 65), kBlue);
  EXPECT_EQ(canvas.at(66, 65), kWhite);
  EXPECT_EQ(canvas.at(34, 35), kWhite);
  PixelCanvas circle(100, 100);
  Draw(circle, 32);
  EXPECT_EQ(circle.at(50, 34), kBlue);  // radius round(16) from the centre
  EXPECT_EQ(circle.at(50, 33), kWhite);
}

// Symbols of one and two pixels (a 4D scatter of many points) still show near their centre, drawn
// plainly or smoothed.
TEST_F(SymbolTest, TinySymbolsStillShow) {
  for (int smooth : {0, 1})
    for (int size : {1, 2})
      for (int code : {4, 5, 7, 261, 262, 263, 264, 266, 32, 288}) {
        SCOPED_TRACE(testing::Message() << "code " << code << " size " << size << " smooth " << smooth);
        Drawing().antiAlias = smooth;
        Drawing().lines.symbolSize = size;
        PixelCanvas canvas(100, 100);
        Draw(canvas, code);
        EXPECT_GT(canvas.inked(), 0);
        for (int y = 0; y < 100; ++y)
          for (int x = 0; x < 100; ++x)
            if (canvas.at(x, y) != kWhite) {
              EXPECT_TRUE(std::abs(x - 50) <= 1 + smooth && std::abs(y - 50) <= 1 + smooth) << x << "," << y;
            }
      }
}

// A dot at least 15 mils each way of its centre at the drawing's scale: 9 pixels on a 600 dpi printer, 4 on a bitmap
// of 100 dots an inch magnified three times (4.5 truncated), 4 on the printer with a plot shrunk to half its size.
// Smoothed, its sides stand as far out, give or take the pixel a smoothed edge shares.
TEST_F(SymbolTest, DotTakesFifteenMilsAtTheDrawingsScale) {
  const struct Case {
    const char *name;
    DeviceMetrics metrics;
    int resolution;
    double scale;
    int half;
  } cases[] = {
      {"600 dpi printer", {5100, 215.9, 600, 600}, 0, 1.0, 9},
      {"magnified bitmap", {1000, 254.0, 100, 100}, 300, 3.0, 4},
      {"shrunk plot", {5100, 215.9, 600, 600}, 0, 0.5, 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Drawing().device.metrics = c.metrics;
    Drawing().device.hiDpiResolution = c.resolution;
    Drawing().layout.scale = c.scale;
    Drawing().lines.symbolSize = 4;
    PixelCanvas canvas(100, 100);
    Draw(canvas, 1);
    EXPECT_EQ(canvas.at(50 - c.half, 50), kBlue);
    EXPECT_EQ(canvas.at(50 + c.half, 50), kBlue);
    EXPECT_EQ(canvas.at(50 - c.half - 1, 50), kWhite);
    EXPECT_EQ(canvas.at(50 + c.half + 1, 50), kWhite);
    Drawing().antiAlias = 1;
    PixelCanvas smoothed(100, 100);
    Draw(smoothed, 1);
    Drawing().antiAlias = 0;
    // The hollow square's sides cross the middle row: its first and last pixels more blue than white.
    int first = -1, last = -1;
    for (int x = 0; x < 100; ++x)
      if (GetRValue(smoothed.at(x, 50)) < 128) {
        if (first < 0) first = x;
        last = x;
      }
    EXPECT_NEAR(first, 50 - c.half, 1);
    EXPECT_NEAR(last, 50 + c.half, 1);
  }
}

TEST_F(SymbolTest, ClippingSkipsCentresOnTheRightAndBottomEdges) {
  Drawing().lines.symbolClipRect = {0, 0, 50, 80};
  PixelCanvas out(100, 100);
  Draw(out, 261, 1);
  EXPECT_EQ(out.inked(), 0);
  Drawing().lines.symbolClipRect = {0, 0, 51, 51};
  PixelCanvas in(100, 100);
  Draw(in, 261, 1);
  EXPECT_GT(in.inked(), 0);
}

// Glyph codes of each dingbat face at size 32 around (50, 50): what lies at the centre, in the text colour red
// or, inside an outline glyph, in the silhouette's colour green.
TEST_F(SymbolTest, GlyphsOfEachFaceDrawWithTheirSilhouettes) {
  constexpr COLORREF kGreen = RGB(0, 255, 0);
  const struct {
    int code;
    COLORREF centre;
  } cases[] = {
      {512 + 110, kRed},          // filled square of the first face
      {512 + 256 + 152, kRed},    // filled circle of the second face
      {512 + 256 + 162, kRed},    // filled square of the second face
      {512 + 512 + 112, kRed},    // filled upward triangle of the third face
      {512 + 161, kGreen},        // circle outline of the first face over the second face's filled circle
      {512 + 256 + 163, kGreen},  // square outline of the second face over its filled square
      {512 + 512 + 114, kGreen},  // upward triangle outline of the third face over its filled triangle
  };
  Drawing().lines.symbolBackColour = kGreen;
  Drawing().lines.symbolColour = kRed;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    PixelCanvas canvas(100, 100);
    SetTextColor(canvas.dc(), kRed);
    SetBkMode(canvas.dc(), TRANSPARENT);
    Draw(canvas, c.code);
    EXPECT_EQ(canvas.at(50, 50), c.centre);
    EXPECT_GT(canvas.inked(), 100);
  }
  PixelCanvas fourth(100, 100);
  Draw(fourth, 512 + 3 * 256 + 65);
  EXPECT_EQ(fourth.inked(), 0);
}

TEST_F(SymbolTest, OpacityBlendsAtHalfStrength) {
  Drawing().lines.symbolOpacity = 50;
  PixelCanvas canvas(100, 100);
  Draw(canvas, 261);
  const COLORREF mid = canvas.at(50, 50);
  // The whole symbol in the pen's blue, then its inside in the brush's red, each at half strength over white.
  EXPECT_NEAR(GetRValue(mid), 191, 3);
  EXPECT_NEAR(GetGValue(mid), 64, 3);
  EXPECT_NEAR(GetBValue(mid), 128, 3);
  Drawing().lines.symbolOpacity = 100;
  Drawing().antiAlias = 1;
  PixelCanvas smooth(100, 100);
  Draw(smooth, 261);
  EXPECT_EQ(smooth.at(50, 50), kRed);  // full coverage inside
  bool partial = false;                // the edges are mixed
  for (int x = 30; x < 70 && !partial; ++x) {
    const COLORREF p = smooth.at(x, 34);
    partial = p != kWhite && p != kRed && p != kBlue;
  }
  EXPECT_TRUE(partial);
}

TEST_F(SymbolTest, CacheServesManySymbols) {
  Drawing().antiAlias = 1;
  PixelCanvas canvas(100, 100);
  for (int size = 4; size < 4 + 101; ++size) {  // the 101st combination starts the cache again
    Drawing().lines.symbolSize = size % 40 + 4;
    Drawing().lines.symbolCode = 5 + size % 2;
    const POINT p{50, 50};
    kv_DrawPlotSymbol(Drawing(), canvas.dc(), canvas.dc(), &p, 1, 0);
  }
  Drawing().lines.symbolSize = 20;
  PixelCanvas again(100, 100);
  Draw(again, 5);
  EXPECT_GT(again.inked(), 0);
}

}  // namespace
