// Bar charts, bubbles, vectors and open-high-low-close charts drawn into a canvas and compared with pictures whose
// geometry is worked out here from the drawing rules, on a screen-sized canvas and on a bitmap of another size and
// resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "documents/data_blocks.h"
#include "drawing/document_fonts.h"
#include "drawing/color_blend.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "reference_picture.h"
#include "stage_fixture.h"

namespace {

constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A canvas, the plot rectangle in it and the device's resolution.
struct Frame {
  const char *name;
  int width, height;
  double x0, y0, x1, y1;  // left, bottom, right, top
  int dpi;
};
const Frame kFrames[] = {
    {"screen", 400, 300, 40, 260, 360, 20, 96},
    {"bitmap", 700, 520, 70, 470, 630, 30, 150},
};

LONG R(double v) { return static_cast<LONG>(std::lround(v)); }

class CurveStylesTest : public StageTest {
 protected:
  void Use(const Frame &f) {
    frame_ = f;
    PlotDocument &d = doc();
    const double rect[4] = {f.x0, f.y0, f.x1, f.y1};
    std::memcpy(d.Drawn.PlotRect, rect, sizeof rect);
    clipRect_ = {R(f.x0), R(f.y1), R(f.x1) + 1, R(f.y0) + 1};
    symbolClipRect_ = {R(f.x0) - 1, R(f.y1) - 1, R(f.x1) + 2, R(f.y0) + 2};
    metrics_ = {f.width, f.width * 25.4 / f.dpi, f.dpi, f.dpi};
  }
  // Device coordinates of data values by the linear rule over the extents lo..hi.
  LONG Across(double v, double lo = 0, double hi = 10) const {
    return R(frame_.x0 + (frame_.x1 - frame_.x0) * (v - lo) / (hi - lo));
  }
  LONG Up(double v, double lo = 0, double hi = 10) const {
    return R(frame_.y0 - (frame_.y0 - frame_.y1) * (v - lo) / (hi - lo));
  }
  // Device units of a length in thousandths of an inch.
  double Mils(double thousandths) const { return thousandths * frame_.dpi / 1000.0; }

  Frame frame_ = kFrames[0];
};

// ---- Bar charts ----

// A bar: its span along the X axis, its value range and its curve's colour.
struct Bar {
  double from, to, low, high;
  COLORREF colour;
};

struct BarCase {
  const char *name;
  int32_t options;
  double barWidth, groupWidth, ylo, yhi;
  std::vector<std::vector<DataPoint>> curves;
  std::vector<Bar> bars;  // worked out by hand from the geometry rules
};

class BarChartTest : public CurveStylesTest {
 protected:
  void Setup(const BarCase &c) {
    PlotDocument &d = doc();
    for (size_t k = 0; k < c.curves.size(); ++k) {
      MakeCurve(static_cast<int>(k + 1), c.curves[k], 9);
      d.FillStyle[k + 1] = 1;
    }
    d.BarChartOptions = c.options;
    d.BarWidth = c.barWidth;
    d.BarGroupWidth = c.groupWidth;
    d.Drawn.AxesSwapped = (c.options & 0x1000) != 0 ? 1 : 0;
    for (int a = 1; a <= kMaxYAxes; ++a) d.Settled.ExtentYLow[a] = c.ylo, d.Settled.ExtentYHigh[a] = c.yhi;
  }
  // The interior of each bar (inside its one-unit black border) filled in its colour.
  void Expect(const BarCase &c, ReferencePicture &picture) {
    const bool horizontal = (c.options & 0x1000) != 0;
    for (const Bar &b : c.bars) {
      LONG l = Across(b.from), r = Across(b.to) + 1, t = Up(b.high, c.ylo, c.yhi), u = Up(b.low, c.ylo, c.yhi);
      if ((c.options & 2) != 0) ++u;  // stacked bars reach one unit further down
      if (horizontal) {
        // X runs up the plot, values across it
        const LONG bottom = Up(b.from), top = Up(b.to) + 1;
        l = Across(b.low, c.ylo, c.yhi), r = Across(b.high, c.ylo, c.yhi);
        t = std::min(bottom, top), u = std::max(bottom, top);
        if (l > r) std::swap(l, r);
      }
      picture.Polygon({{l + 1, t + 1}, {r - 1, t + 1}, {r - 1, u - 1}, {l + 1, u - 1}}, b.colour);
    }
  }
};

const std::vector<DataPoint> kThree{{2, 3}, {4, 7}, {6, 5}};

const BarCase kBarCases[] = {
    {"two curves side by side in half the spacing",
     0,
     1,
     0.5,
     0,
     10,
     {kThree, {{2, 6}, {4, 2}, {6, 4}}},
     {{2.5, 3, 0, 3, kRed},
      {4.5, 5, 0, 7, kRed},
      {6.5, 7, 0, 5, kRed},
      {3, 3.5, 0, 6, kBlue},
      {5, 5.5, 0, 2, kBlue},
      {7, 7.5, 0, 4, kBlue}}},
    {"half-width bars centred in their slots",
     0,
     0.5,
     1,
     0,
     10,
     {kThree, {{2, 6}, {4, 2}, {6, 4}}},
     {{2.25, 2.75, 0, 3, kRed},
      {4.25, 4.75, 0, 7, kRed},
      {6.25, 6.75, 0, 5, kRed},
      {3.25, 3.75, 0, 6, kBlue},
      {5.25, 5.75, 0, 2, kBlue},
      {7.25, 7.75, 0, 4, kBlue}}},
    {"stacked bars: a value stacks only on values of its own sign",
     2,
     1,
     0.5,
     -10,
     10,
     {{{2, 3}, {4, -2}, {6, 5}}, {{2, 2}, {4, 3}, {6, -1}}},
     {{2.5, 3.5, 0, 3, kRed},
      {4.5, 5.5, -2, 0, kRed},
      {6.5, 7.5, 0, 5, kRed},
      {2.5, 3.5, 3, 5, kBlue},
      {4.5, 5.5, 0, 3, kBlue},
      {6.5, 7.5, -1, 0, kBlue}}},
    {"bars spanning the intervals of one curve",
     0x20,
     1,
     1,
     0,
     10,
     {{{1, 3}, {3, 6}, {7, 4}}},
     {{1, 3, 0, 3, kRed}, {3, 7, 0, 6, kRed}}},
    {"a colour for every bar of one curve",
     0x80,
     1,
     0.5,
     0,
     10,
     {kThree},
     {{2.5, 3.5, 0, 3, kRed}, {4.5, 5.5, 0, 7, kBlue}, {6.5, 7.5, 0, 5, kBlue}}},
    {"horizontal bars",
     0x1000,
     1,
     0.5,
     0,
     10,
     {{{2, 3}, {5, 7}}},
     {{2.75, 4.25, 0, 3, kRed}, {5.75, 7.25, 0, 7, kRed}}},
    {"a bar width of 0 draws the whole group width",
     0,
     0,
     0.5,
     0,
     10,
     {kThree},
     {{2.5, 3.5, 0, 3, kRed}, {4.5, 5.5, 0, 7, kRed}, {6.5, 7.5, 0, 5, kRed}}},
    {"a group width of 0 draws the whole spacing",
     0,
     0.5,
     0,
     0,
     10,
     {kThree},
     {{2.5, 3.5, 0, 3, kRed}, {4.5, 5.5, 0, 7, kRed}, {6.5, 7.5, 0, 5, kRed}}},
};

TEST_F(BarChartTest, BarsStandWhereTheGeometryRulesPutThem) {
  for (const Frame &f : kFrames)
    for (const BarCase &c : kBarCases) {
      SCOPED_TRACE(std::string(f.name) + ": " + c.name);
      Use(f);
      Setup(c);
      PixelCanvas canvas(f.width, f.height);
      DrawCurves(canvas);
      ReferencePicture picture(f.width, f.height);
      Expect(c, picture);
      for (COLORREF colour : {kRed, kBlue}) {
        if (picture.Count(colour) == 0) continue;
        EXPECT_EQ(picture.Mismatches(canvas, colour, 1), 0) << picture.Count(colour) << " reference pixels";
      }
      EXPECT_EQ(doc().BarWidth, c.barWidth);  // the record keeps the widths as the user gave them
      EXPECT_EQ(doc().BarGroupWidth, c.groupWidth);
      doc().NumCurves = 0;
    }
}

// One curve outlined at its extremes only: no borders between the bars, one black outline over their tops.
TEST_F(BarChartTest, OutlineOfTheExtremesOnly) {
  for (const Frame &f : kFrames) {
    SCOPED_TRACE(f.name);
    Use(f);
    Setup({"", 0x400, 1, 1, 0, 10, {{{2, 3}, {4, 7}, {6, 5}}}, {}});
    PixelCanvas canvas(f.width, f.height);
    DrawCurves(canvas);
    // the bars fill 1..7 without gaps; the shared edge of bars 1 and 2 below both tops stays red
    EXPECT_EQ(canvas.at(Across(3), Up(1.5)), kRed);
    EXPECT_EQ(canvas.at(Across(3) + 1, Up(1.5)), kRed);
    EXPECT_TRUE(Near(canvas, {Across(2), Up(2)}, kBlack));     // the left side
    EXPECT_TRUE(Near(canvas, {Across(4), Up(5)}, kBlack));     // the step up from bar 1 to bar 2
    EXPECT_TRUE(Near(canvas, {Across(4.5), Up(7)}, kBlack));   // the top of bar 2
    EXPECT_FALSE(Near(canvas, {Across(4.5), Up(3)}, kBlack));  // no top of bar 1 inside bar 2
    doc().NumCurves = 0;
  }
}

// Shaded bars are drawn as cylinders; hatched bars leave gaps between their lines; hollow bars only an outline.
TEST_F(BarChartTest, FillStylesOfTheBars) {
  struct {
    int style;
    int32_t options;
    bool centreRed, someWhite;
  } cases[] = {
      {0, 0, false, true},
      {1, 0, true, false},
      {3, 0, false, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.style);
    Use(kFrames[0]);
    Setup({"", c.options, 1, 0.5, 0, 10, {{{4, 8}, {6, 8}}}, {}});
    doc().FillStyle[1] = c.style;
    PixelCanvas canvas(400, 300);
    DrawCurves(canvas);
    int white = 0, red = 0;
    for (LONG y = Up(7); y < Up(1); ++y)
      for (LONG x = Across(4.5) + 2; x < Across(5.5) - 2; ++x)
        white += canvas.at(x, y) == kWhite, red += canvas.at(x, y) == kRed;
    EXPECT_EQ(white > 0, c.someWhite) << white;
    EXPECT_EQ(white == 0 && red > 0, c.centreRed) << red;
    EXPECT_TRUE(Near(canvas, {Across(4.5), Up(4)}, c.style == 0 ? kRed : kBlack));
    doc().NumCurves = 0;
  }
}

// Amplitude labels stand above bars going up when outside, inside them otherwise; an inside label needs room.
TEST_F(BarChartTest, AmplitudeLabelsInsideAndOutside) {
  const auto inked = [](const PixelCanvas &canvas, LONG x0, LONG x1, LONG y0, LONG y1) {
    int n = 0;
    for (LONG y = y0; y < y1; ++y)
      for (LONG x = x0; x < x1; ++x) n += canvas.at(x, y) != kWhite && canvas.at(x, y) != kRed;
    return n;
  };
  Use(kFrames[0]);
  for (int32_t options : {0x4 | 0x10, 0x4}) {
    SCOPED_TRACE(options);
    Setup({"", options, 1, 0.5, 0, 10, {{{4, 6}, {6, 6}}}, {}});
    doc().FontColor[1] = static_cast<int32_t>(kBlack);
    PixelCanvas canvas(400, 300);
    const RECT whole{0, 0, 400, 300};
    DrawContext fonts(canvas.windowRequest(whole), doc());
    kv_MakeFonts(fonts, canvas.dc(), canvas.dc(), whole);
    DrawCurves(canvas);
    kv_DeleteDocumentFonts(fonts, canvas.dc(), canvas.dc());
    const LONG left = Across(4.5) + 1, right = Across(5.5) - 1;
    const int above = inked(canvas, left, right, Up(6) - 30, Up(6) - 1);
    const int inside = inked(canvas, left + 1, right - 1, Up(6) + 2, Up(6) + 30);
    if ((options & 0x10) != 0) {
      EXPECT_GT(above, 0);
      EXPECT_EQ(inside, 0);
    } else {
      EXPECT_EQ(above, 0);
      EXPECT_GT(inside, 0);
    }
    doc().NumCurves = 0;
  }
}

// Error bars of bars run along the value axis from the bar's middle, capped at both ends; a side not shown ends at
// the bar's value end.
TEST_F(BarChartTest, ErrorBarsStandOnTheMiddleOfTheBar) {
  for (const Frame &f : kFrames)
    for (int32_t display : {3, 1}) {
      SCOPED_TRACE(std::string(f.name) + (display == 3 ? ": both sides" : ": plus side"));
      Use(f);
      Setup({"", 0, 1, 0.5, 0, 10, {{{4, 5}, {6, 5}}}, {}});
      PlotDocument &d = doc();
      d.ErrorBarType[0][1] = display;
      d.ErrorBarMethod[0][1] = 0;
      d.ErrorBarFixed[0][1] = 2;
      d.ErrorBarColor[1] = static_cast<int32_t>(kGreen);
      d.ErrorBarWidth = 200;
      PixelCanvas canvas(f.width, f.height);
      DrawCurves(canvas);
      const LONG centre = (Across(4.5) + Across(5.5) + 1) / 2, half = R(Mils(100));
      EXPECT_EQ(canvas.at(centre, Up(6)), kGreen);
      EXPECT_EQ(canvas.at(centre + half - 1, Up(7)), kGreen);
      EXPECT_EQ(canvas.at(centre - half + 1, Up(7)), kGreen);
      EXPECT_EQ(canvas.at(centre + half + 2, Up(7)), kWhite);
      EXPECT_EQ(canvas.at(centre, Up(7) - 3), kWhite);
      EXPECT_EQ(canvas.at(centre + half - 1, Up(3)) == kGreen, display == 3);
      EXPECT_EQ(canvas.at(centre, Up(4)) == kGreen, display == 3);
      d.NumCurves = 0;
    }
}

// ---- Bubbles ----

class BubbleTest : public CurveStylesTest {
 protected:
  void Setup(int32_t flags, double limitLow, double limitHigh) {
    MakeCurve(1, {{2, 5}, {5, 5}, {8, 5}});
    MakeCurve(2, {{2, 0}, {5, 5}, {8, 10}});
    PlotDocument &d = doc();
    d.HoldsBubbleValues[2] = 1;
    d.CurveYMin[2] = 0, d.CurveYMax[2] = 10;
    BubbleSettings &b = d.Bubbles[1];
    b = BubbleSettings{kSymbolFilled + 32,          2,        100,       300,  static_cast<int32_t>(kRed),
                       static_cast<int32_t>(kBlue), limitLow, limitHigh, flags};
  }
  // The run of pixels of the colour along the row through the centre.
  static int Run(const PixelCanvas &canvas, POINT centre, COLORREF colour) {
    int n = 0;
    for (LONG x = centre.x - 60; x <= centre.x + 60; ++x) n += canvas.at(x, centre.y) == colour;
    return n;
  }
};

TEST_F(BubbleTest, SizeAndColourFollowTheAmplitude) {
  struct {
    const char *name;
    int32_t flags;
    double low, high;
    double t[3];  // fraction of each bubble; below 0 not drawn
  } cases[] = {
      {"the amplitude curve's own range", 0, 0, 0, {0, 0.5, 1}},
      {"limits clamp beyond them", 2, 0, 5, {0, 1, 1}},
      {"limits leave out beyond them", 6, 0, 5, {0, 1, -1}},
      {"equal limits give the middle", 2, 3, 3, {0.5, 0.5, 0.5}},
  };
  for (const Frame &f : kFrames)
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(f.name) + ": " + c.name);
      Use(f);
      Setup(c.flags, c.low, c.high);
      PixelCanvas canvas(f.width, f.height);
      DrawCurves(canvas);
      const double xs[3] = {2, 5, 8};
      for (int i = 0; i < 3; ++i) {
        const POINT centre{Across(xs[i]), Up(5)};
        if (c.t[i] < 0) {
          EXPECT_EQ(canvas.at(centre.x, centre.y), kWhite) << i;
          continue;
        }
        const int size = static_cast<int>(std::lround(Mils(100 + 200 * c.t[i])));
        const int radius = static_cast<int>(std::lround(size * 0.5));
        const COLORREF colour = static_cast<COLORREF>(kv_BlendColors(kRed, kBlue, c.t[i]));
        EXPECT_NEAR(Run(canvas, centre, colour), 2 * radius + 1, 1) << "bubble " << i;
      }
      doc().NumCurves = 0;
    }
}

// ---- Vectors ----

class VectorTest : public CurveStylesTest {
 protected:
  void Setup(int32_t options, double angle) {
    MakeCurve(1, {{5, 5}});
    MakeCurve(2, {{5, angle}});
    MakeCurve(3, {{5, 1}});
    PlotDocument &d = doc();
    d.HoldsVectorAngles[2] = d.HoldsVectorMagnitudes[3] = 1;
    d.CurveYMin[3] = d.CurveYMax[3] = 1;
    VectorSettings &v = d.Vectors[1];
    v = VectorSettings{};
    v.AngleCurve = 2, v.MagnitudeCurve = 3, v.NumColors = 2;
    v.Colors[0] = v.Colors[1] = static_cast<int32_t>(kGreen);
    v.LengthLow = v.LengthHigh = 400;
    d.VectorPlotOptions = options;
    d.VectorArrowHeight = 100;
    d.VectorLineWidth = 0;
  }
};

// Direction by the angle bits; the vector starts at its point or is centred on it; the head carries the arrow.
TEST_F(VectorTest, DirectionLengthAndArrowhead) {
  struct {
    const char *name;
    int32_t options;
    double angle;
    int ux, uy;  // unit direction on the screen (y down)
  } cases[] = {
      {"radians, 0 points right", 0, 0, 1, 0},
      {"degrees, 90 points up", 1, 90, 0, -1},
      {"degrees clockwise, 90 points down", 3, 90, 0, 1},
      {"degrees clockwise from +Y, 90 points right", 7, 90, 1, 0},
      {"degrees from +Y, 0 points up", 5, 0, 0, -1},
      {"centred, 180 degrees points left", 9, 180, -1, 0},
  };
  for (const Frame &f : kFrames)
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(f.name) + ": " + c.name);
      Use(f);
      Setup(c.options, c.angle);
      PixelCanvas canvas(f.width, f.height);
      DrawCurves(canvas);
      const double length = Mils(400);
      const int a = static_cast<int>(Mils(100));
      const double start = (c.options & 8) != 0 ? -length / 2 : 0, end = start + length;
      const auto along = [&](double s, double across = 0) {
        return POINT{Across(5) + R(s * c.ux - across * c.uy), Up(5) + R(s * c.uy + across * c.ux)};
      };
      EXPECT_TRUE(Near(canvas, along(end), kGreen));
      EXPECT_TRUE(Near(canvas, along(start + 1), kGreen));
      EXPECT_TRUE(Near(canvas, along((start + end) / 2), kGreen));
      EXPECT_EQ(canvas.at(along(end + 3).x, along(end + 3).y), kWhite);
      EXPECT_EQ(canvas.at(along(start - 3).x, along(start - 3).y), kWhite);
      // across the vector: the arrowhead is wider than the line near the head, the line alone further back
      const auto width = [&](double s) {
        int n = 0;
        for (int k = -6; k <= 6; ++k) n += canvas.at(along(s, k).x, along(s, k).y) == kGreen;
        return n;
      };
      EXPECT_GE(width(end - 0.75 * a), 3);
      EXPECT_EQ(width(end - 1.5 * a), 1);
      doc().NumCurves = 0;
    }
}

// Three colours at the user's magnitudes 0, 5 and 10: blended or discrete within the band, the last colour beyond the bands.
TEST_F(VectorTest, ColoursOfTheMagnitudeBands) {
  const COLORREF c1 = kRed, c2 = kGreen, c3 = kBlue;
  for (bool discrete : {false, true}) {
    SCOPED_TRACE(discrete ? "discrete" : "blended");
    Use(kFrames[0]);
    MakeCurve(1, {{2, 2}, {2, 5}, {2, 8}});
    MakeCurve(2, {{2, 0}, {2, 0}, {2, 0}});
    MakeCurve(3, {{2, 2.5}, {2, 7.5}, {2, 12}});
    PlotDocument &d = doc();
    d.HoldsVectorAngles[2] = d.HoldsVectorMagnitudes[3] = 1;
    d.CurveYMin[3] = 0, d.CurveYMax[3] = 12;
    VectorSettings &v = d.Vectors[1];
    v = VectorSettings{};
    v.AngleCurve = 2, v.MagnitudeCurve = 3, v.NumColors = 3;
    v.Colors[0] = static_cast<int32_t>(c1), v.Colors[1] = static_cast<int32_t>(c2);
    v.Colors[2] = static_cast<int32_t>(c3);
    v.Magnitudes[0] = 0, v.Magnitudes[1] = 5, v.Magnitudes[2] = 10;
    v.LengthLow = v.LengthHigh = 400;
    d.VectorPlotOptions = discrete ? 0x50 : 0x40;
    d.VectorArrowHeight = 0;
    PixelCanvas canvas(400, 300);
    DrawCurves(canvas);
    const COLORREF expected[3] = {
        discrete ? c1 : static_cast<COLORREF>(kv_BlendColors(c1, c2, 0.5)),
        discrete ? c2 : static_cast<COLORREF>(kv_BlendColors(c2, c3, 0.5)),
        c3,
    };
    const double ys[3] = {2, 5, 8};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(canvas.at(Across(2) + 10, Up(ys[i])), expected[i]) << i;
    d.NumCurves = 0;
  }
}

// ---- Open-high-low-close charts ----

class OhlcTest : public CurveStylesTest {
 protected:
  void Setup(int32_t flags) {
    MakeCurve(1, {{3, 4}, {6, 6}});  // open
    MakeCurve(2, {{3, 8}, {6, 7}});  // high
    MakeCurve(3, {{3, 2}, {6, 1}});  // low
    MakeCurve(4, {{3, 6}, {6, 3}});  // close: up at 3, down at 6
    PlotDocument &d = doc();
    d.OHLCRole[1] = 1;
    d.OHLCRole[2] = d.OHLCRole[3] = d.OHLCRole[4] = 2;
    d.OHLCGroup[1] = OhlcSettings{2, 3, 4, flags, static_cast<int32_t>(kGreen), static_cast<int32_t>(kBlue), 0};
  }
};

TEST_F(OhlcTest, CandlesticksAreHollowUpAndFilledDown) {
  for (const Frame &f : kFrames) {
    SCOPED_TRACE(f.name);
    Use(f);
    Setup(0x11);
    PixelCanvas canvas(f.width, f.height);
    DrawCurves(canvas);
    const int hw = (Across(4) - Across(3)) / 2, body = 2 * hw / 3;
    EXPECT_EQ(canvas.at(Across(3), Up(5)), kWhite);                // hollow up body
    EXPECT_TRUE(Near(canvas, {Across(3) - body, Up(5)}, kGreen));  // its left side
    EXPECT_TRUE(Near(canvas, {Across(3), Up(7)}, kGreen));         // upper wick
    EXPECT_TRUE(Near(canvas, {Across(3), Up(3)}, kGreen));         // lower wick
    EXPECT_EQ(canvas.at(Across(3), Up(9)), kWhite);                // nothing above the high
    EXPECT_EQ(canvas.at(Across(6), Up(4.5)), kBlue);               // filled down body
    EXPECT_EQ(canvas.at(Across(6) + body + 3, Up(4.5)), kWhite);   // no wider than its body
    EXPECT_TRUE(Near(canvas, {Across(6), Up(2)}, kBlue));          // lower wick
    doc().NumCurves = 0;
  }
}

TEST_F(OhlcTest, BarsCarryTheOpenTickLeftAndTheCloseTickRight) {
  for (const Frame &f : kFrames) {
    SCOPED_TRACE(f.name);
    Use(f);
    Setup(1);
    PixelCanvas canvas(f.width, f.height);
    DrawCurves(canvas);
    const int hw = (Across(4) - Across(3)) / 2;
    const struct {
      double x, open, close, high, low;
      COLORREF colour;
    } bars[] = {{3, 4, 6, 8, 2, kGreen}, {6, 6, 3, 7, 1, kBlue}};
    for (const auto &b : bars) {
      const LONG x = Across(b.x);
      EXPECT_EQ(canvas.at(x, Up((b.high + b.low) / 2)), b.colour);
      EXPECT_EQ(canvas.at(x - hw + 1, Up(b.open)), b.colour);
      EXPECT_EQ(canvas.at(x + hw - 1, Up(b.close)), b.colour);
      EXPECT_EQ(canvas.at(x + hw - 1, Up(b.open)), kWhite);
      EXPECT_EQ(canvas.at(x - hw + 1, Up(b.close)), kWhite);
      EXPECT_EQ(canvas.at(x, Up(b.high) - 3), kWhite);
    }
    doc().NumCurves = 0;
  }
}

}  // namespace
