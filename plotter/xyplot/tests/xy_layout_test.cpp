#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "axes/normal_math.h"
#include "axes/number_format.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "drawing/draw_layout.h"
#include "drawing/formatted_text.h"
#include "painter/draw_to_dc.h"
#include "laid_out.h"
#include "pixel_canvas.h"
#include "plotaxes/axis_output.h"
#include "rendering/substitute_texts.h"
#include "xyplot/legend_layout.h"
#include "xyplot/xy_layout.h"
#include "xyplot/xy_plot.h"
#include "xyplot/xy_preparation.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Whether a pixel within one pixel of (x, y) carries ink.
bool InkNear(const PixelCanvas &canvas, int x, int y) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (canvas.at(x + dx, y + dy) != kWhite) return true;
  return false;
}

struct Rect {
  double x0, y0, x1, y1;
};

class XYLayoutTest : public DocumentTest {
 public:
  PlotDocument &doc() { return *g_DocTable[1]; }

  // n curves of two points each on the scale, data extents x and y; default numbers, no titles, a frame, no
  // legend texts.
  void MakeDocument(int scale, int n, double xlo, double xhi, double ylo, double yhi) {
    int result = 0;
    kv_AllocateCurves(1, n, 2, result);
    ASSERT_NE(result, 0);
    PlotDocument &d = doc();
    d.ScaleType = static_cast<uint8_t>(scale);
    d.NumCurves = n;
    d.FirstCurveShown = 1, d.LastCurveShown = n;
    for (int k = 1; k <= n; ++k) {
      d.NumPoints[k] = 2;
      kv_X(d, 1, k) = xlo, kv_X(d, 2, k) = xhi;
      kv_Y(d, 1, k) = ylo, kv_Y(d, 2, k) = ylo + (yhi - ylo) * 0.2;
      d.LineType[k] = 1, d.LineWidth[k] = 10, d.SymbolType[k] = 0, d.CurveHidden[k] = 0;
      d.CurveColor[k] = static_cast<int32_t>(RGB(255, 0, 0));
      d.Legend[k][0] = '\0';
    }
    d.DataXMin = xlo, d.DataXMax = xhi, d.Settled.YDataLow[1] = ylo, d.Settled.YDataHigh[1] = yhi;
    d.NumberFormatX = d.NumberFormatY = kFormatDefault;
    d.Title1[0] = d.Title2[0] = d.Title3[0] = d.Title4[0] = d.XAxis[0] = d.YAxis[1][0] = d.Lname[0] = '\0';
    d.GridType = 1;
    d.Caption = 0;
    d.YAxisType = 0;
    d.LegendFlags = 1;
    d.bkPlotColor = d.bkColor = -1;
    d.SquareLogs = 0;
    d.UserSize = 0;
    d.ManualScaleFlags = 0;
    d.InvertAxis = 0;
    d.CurveLabel[1][0] = '\0';
  }
  // Draws document 1 for its window into the canvas and keeps the layout of that drawing.
  void Paint(PixelCanvas &canvas) {
    HDC dc = canvas.dc();
    kv_DrawDocumentToDC(
        kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, canvas.width() - 1, canvas.height() - 1}, DrawPurpose::Window));
    laidOut_.reset();
    laidOut_ = std::make_unique<LaidOut>(canvas);
  }
  const XYDrawing &Drawn() const { return laidOut_->drawing(); }
  void TearDown() override {
    laidOut_.reset();
    DocumentTest::TearDown();
  }
  // The plot rectangle of a framed plot with numbers on both axes and no titles: the output rectangle less the
  // tick-label margins, three number widths each side, a number line below, and a number line and a half above.
  Rect NumberedRect() {
    const PlotDocument &d = doc();
    const LayoutMargins &m = Drawn().margins;
    const int lh1 = d.Drawn.FontLineHeight[kFontNumbers], aw1 = d.Drawn.FontCharWidth[kFontNumbers];
    return {static_cast<double>(std::max(m.left, m.leftOverhang) + 3 * aw1),
            static_cast<double>(kHeight - 1 - lh1 - m.bottom),
            static_cast<double>(kWidth - 1 - std::max(m.right, m.rightOverhang) - 3 * aw1),
            static_cast<double>(lh1 + lh1 / 2 + m.top)};
  }
  void ExpectRect(const Rect &want) {
    const PlotDocument &d = doc();
    EXPECT_NEAR(d.Drawn.PlotRect[0], want.x0, 1e-9);
    EXPECT_NEAR(d.Drawn.PlotRect[1], want.y0, 1e-9);
    EXPECT_NEAR(d.Drawn.PlotRect[2], want.x1, 1e-9);
    EXPECT_NEAR(d.Drawn.PlotRect[3], want.y1, 1e-9);
  }
  // The frame drawn as unbroken lines along the four edges of the plot rectangle, while a line across the middle
  // of the plot is not.
  void ExpectFrame(const PixelCanvas &canvas) {
    const PlotDocument &d = doc();
    const int x0 = static_cast<int>(d.Drawn.PlotRect[0]), y0 = static_cast<int>(d.Drawn.PlotRect[1]);
    const int x1 = static_cast<int>(d.Drawn.PlotRect[2]), y1 = static_cast<int>(d.Drawn.PlotRect[3]);
    auto column = [&](int x) {
      int n = 0;
      for (int y = y1 + 1; y < y0; ++y) n += InkNear(canvas, x, y);
      return n;
    };
    auto row = [&](int y) {
      int n = 0;
      for (int x = x0 + 1; x < x1; ++x) n += InkNear(canvas, x, y);
      return n;
    };
    EXPECT_EQ(column(x0), y0 - y1 - 1);
    EXPECT_EQ(column(x1), y0 - y1 - 1);
    EXPECT_EQ(row(y0), x1 - x0 - 1);
    EXPECT_EQ(row(y1), x1 - x0 - 1);
    EXPECT_LT(column((x0 + x1) / 2), (y0 - y1) / 2);
    EXPECT_LT(row((y0 + y1) / 2 - 7), (x1 - x0) / 2);
  }

  std::unique_ptr<LaidOut> laidOut_;
};

TEST_F(XYLayoutTest, PlotRectanglesFollowTheRulesOfEachKindOfDocument) {
  struct Case {
    const char *name;
    int scale;
    double xlo, xhi, ylo, yhi;
    std::function<void(PlotDocument &)> setUp;
    std::function<void(XYLayoutTest &, const PixelCanvas &)> check;
  };
  const Case cases[] = {
      {"one curve", 1, 0.3, 9.2, 0.3, 9.2, [](PlotDocument &) {},
       [](XYLayoutTest &t, const PixelCanvas &c) {
         t.ExpectRect(t.NumberedRect());
         EXPECT_DOUBLE_EQ(t.doc().Settled.ExtentXLow, 0);
         EXPECT_DOUBLE_EQ(t.doc().Settled.ExtentXHigh, 10);
         t.ExpectFrame(c);
       }},
      {"log-log", 4, 150, 4000, 150, 4000, [](PlotDocument &) {},
       [](XYLayoutTest &t, const PixelCanvas &c) {
         t.ExpectRect(t.NumberedRect());
         EXPECT_DOUBLE_EQ(t.doc().Settled.ExtentXLow, 100);
         EXPECT_DOUBLE_EQ(t.doc().Settled.ExtentXHigh, 5000);
         EXPECT_DOUBLE_EQ(t.doc().Settled.ExtentYLow[1], 100);
         EXPECT_DOUBLE_EQ(t.doc().Settled.ExtentYHigh[1], 5000);
         t.ExpectFrame(c);
       }},
      {"probability Y", 6, 0, 10, 3, 96, [](PlotDocument &) {},
       [](XYLayoutTest &t, const PixelCanvas &) {
         t.ExpectRect(t.NumberedRect());
         const int flags = t.doc().ProbabilityFlags;
         EXPECT_DOUBLE_EQ(t.doc().Settled.ExtentYLow[1], kv_ProbabilityTickValue(3, 0, flags));
         EXPECT_DOUBLE_EQ(t.doc().Settled.ExtentYHigh[1], kv_ProbabilityTickValue(96, 1, flags));
         EXPECT_LE(t.doc().Settled.ExtentYLow[1], 3);
         EXPECT_GE(t.doc().Settled.ExtentYHigh[1], 96);
       }},
      {"dates on X", 1, 45000, 45400, 0, 10, [](PlotDocument &d) { d.NumberFormatX = kFormatDate; },
       [](XYLayoutTest &t, const PixelCanvas &c) {
         t.ExpectRect(t.NumberedRect());
         EXPECT_LE(t.doc().Settled.ExtentXLow, 45000);
         EXPECT_GE(t.doc().Settled.ExtentXHigh, 45400);
         EXPECT_GT(t.doc().Settled.TickInterval[1], 0);
         t.ExpectFrame(c);
       }},
      {"reversed axes", 1, 0, 10, 0, 10, [](PlotDocument &d) { d.InvertAxis = 3; },
       [](XYLayoutTest &t, const PixelCanvas &c) {
         t.ExpectRect(t.NumberedRect());
         t.ExpectFrame(c);
       }},
      {"polar", 8, 0, 6.28, 0, 10, [](PlotDocument &d) { d.TickMethod = 0; },
       [](XYLayoutTest &t, const PixelCanvas &c) {
         const PlotDocument &d = t.doc();
         const LayoutMargins &m = t.Drawn().margins;
         const int lh1 = d.Drawn.FontLineHeight[kFontNumbers], aw1 = d.Drawn.FontCharWidth[kFontNumbers];
         // Above the circle: its top spoke label, half a character off it.
         t.ExpectRect({static_cast<double>(std::max(m.left, m.leftOverhang)),
                       static_cast<double>(kHeight - 1 - (lh1 / 2 + m.bottom)),
                       static_cast<double>(kWidth - 1 - std::max(m.right, m.rightOverhang)),
                       static_cast<double>(lh1 + lh1 / 2 + m.top + lh1 / 2 + aw1 / 2)});
         EXPECT_NEAR(d.Settled.TickInterval[1], M_PI / 4, 1e-12);
         // The outer circle touches the plot rectangle at the middle of each side.
         const int xc = static_cast<int>((d.Drawn.PlotRect[0] + d.Drawn.PlotRect[2]) / 2);
         const int yc = static_cast<int>((d.Drawn.PlotRect[1] + d.Drawn.PlotRect[3]) / 2);
         EXPECT_TRUE(InkNear(c, xc, static_cast<int>(d.Drawn.PlotRect[3])));
         EXPECT_TRUE(InkNear(c, xc, static_cast<int>(d.Drawn.PlotRect[1])));
         EXPECT_TRUE(InkNear(c, static_cast<int>(d.Drawn.PlotRect[0]), yc));
         EXPECT_TRUE(InkNear(c, static_cast<int>(d.Drawn.PlotRect[2]), yc));
         EXPECT_EQ(c.at(static_cast<int>(d.Drawn.PlotRect[0]) + 3, static_cast<int>(d.Drawn.PlotRect[3]) + 3), kWhite);
       }},
      {"triangle", 14, 0, 100, 0, 100, [](PlotDocument &d) { d.TriangleOptions = 0; },
       [](XYLayoutTest &t, const PixelCanvas &c) {
         const PlotDocument &d = t.doc();
         const int lh1 = d.Drawn.FontLineHeight[kFontNumbers], aw1 = d.Drawn.FontCharWidth[kFontNumbers];
         const LayoutMargins &m = t.Drawn().margins;
         EXPECT_EQ(m.left, 4 * aw1);
         EXPECT_EQ(m.right, 4 * aw1);
         EXPECT_EQ(m.bottom, static_cast<int>(2.598 * aw1 + t.Drawn().axes.majorTickLength));
         // The rectangle of the rules, truncated, then made equilateral around its centre.
         double x0 = 7 * aw1, x1 = kWidth - 1 - 7 * aw1, y0 = kHeight - 1 - lh1 - m.bottom;
         double y1 = std::trunc(lh1 + 1.433 * lh1 + lh1 / 2);
         const double w = x1 - x0, h = 0.8660253882 * w;
         if (y0 - h >= y1) {
           const double c = (y0 + y1) / 2;
           y1 = c - h / 2, y0 = c + h / 2;
         } else {
           const double hh = y0 - y1, ww = hh / 0.8660253882, c = (x0 + x1) / 2;
           x0 = c - ww / 2, x1 = c + ww / 2;
         }
         t.ExpectRect({x0, y0, x1, y1});
         EXPECT_NEAR((d.Drawn.PlotRect[1] - d.Drawn.PlotRect[3]) / (d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0]),
                     0.8660253882, 1e-9);
         EXPECT_EQ(d.Settled.ExtentYLow[2], 0);
         EXPECT_EQ(d.Settled.ExtentYHigh[2], 100);
         // The triangle's base along the bottom and its apex at the top centre; the corners above the base empty.
         const int xm = static_cast<int>((d.Drawn.PlotRect[0] + d.Drawn.PlotRect[2]) / 2);
         EXPECT_TRUE(InkNear(c, xm, static_cast<int>(d.Drawn.PlotRect[1])));
         EXPECT_TRUE(InkNear(c, xm, static_cast<int>(d.Drawn.PlotRect[3])));
         EXPECT_EQ(c.at(static_cast<int>(d.Drawn.PlotRect[0]) + 2, static_cast<int>(d.Drawn.PlotRect[3]) + 2), kWhite);
       }},
      {"equal decades on a log-log plot", 4, 1, 10000, 1, 100, [](PlotDocument &d) { d.SquareLogs = 1; },
       [](XYLayoutTest &t, const PixelCanvas &) {
         const PlotDocument &d = t.doc();
         const Rect rule = t.NumberedRect();
         // Four decades across and two up: the height shrinks about its centre to half the width.
         EXPECT_NEAR(d.Drawn.PlotRect[0], rule.x0, 1e-9);
         EXPECT_NEAR(d.Drawn.PlotRect[2], rule.x1, 1e-9);
         EXPECT_NEAR(d.Drawn.PlotRect[1] - d.Drawn.PlotRect[3], (rule.x1 - rule.x0) / 2, 1e-9);
         EXPECT_NEAR(d.Drawn.PlotRect[1] + d.Drawn.PlotRect[3], rule.y0 + rule.y1, 1e-9);
       }},
      {"a fixed size larger than the window", 1, 0, 10, 0, 10,
       [](PlotDocument &d) { d.UserSize = 1, d.PlotWidth = 10, d.PlotHeight = 8; },
       [](XYLayoutTest &t, const PixelCanvas &) {
         const PlotDocument &d = t.doc();
         EXPECT_LT(d.Drawn.DrawScale, 1.0);
         EXPECT_GT(d.Drawn.DrawScale, 0.0);
         const double w = d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0], h = d.Drawn.PlotRect[1] - d.Drawn.PlotRect[3];
         EXPECT_NEAR(w / h, 10.0 / 8.0, 0.02);
         EXPECT_NEAR(w, d.Drawn.DrawScale * 96 * 10, 1.0);
         EXPECT_GE(d.Drawn.PlotRect[0], 0);
         EXPECT_LE(d.Drawn.PlotRect[2], kWidth - 1);
         EXPECT_GE(d.Drawn.PlotRect[3], 0);
         EXPECT_LE(d.Drawn.PlotRect[1], kHeight - 1);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    MakeDocument(c.scale, 1, c.xlo, c.xhi, c.ylo, c.yhi);
    c.setUp(doc());
    PixelCanvas canvas(kWidth, kHeight);
    Paint(canvas);
    c.check(*this, canvas);
  }
}

// Three curves with legend texts in columns of two rows, framed, at a tenth of the plot from its top left corner:
// the legend stays inside the plot, its box stands at the computed pixels and the plot keeps its rectangle.
TEST_F(XYLayoutTest, ALegendInColumnsIsDrawnInItsComputedBox) {
  MakeDocument(1, 3, 0, 10, 0, 10);
  PlotDocument &d = doc();
  std::strcpy(d.Legend[1], "First");
  std::strcpy(d.Legend[2], "Second");
  std::strcpy(d.Legend[3], "Third");
  d.MaxLegendRows = 2;
  d.LegendLocation[0] = d.LegendLocation[1] = 0.1;
  d.LegendAlignment = 0;
  d.LegendLineLength = 0.5;
  PixelCanvas canvas(kWidth, kHeight);
  Paint(canvas);
  ExpectRect(NumberedRect());
  const LegendLayout &l = Drawn().legend;
  EXPECT_EQ(d.Drawn.NumLegendEntries, 3);
  EXPECT_EQ(l.ColumnCount, 2);
  EXPECT_EQ(l.Rows, 1);
  // Rows of the font's unrounded line span.
  const double row = d.Drawn.FontLineSpan[kFontLegend];
  const int cw = d.Drawn.FontCharWidth[kFontLegend];
  const int sample = static_cast<int>(std::lround(0.5 * 96));
  EXPECT_EQ(l.SampleWidth, sample);
  EXPECT_DOUBLE_EQ(l.ColumnHeight, 2 * row);
  const double x0 = d.Drawn.PlotRect[0], y0 = d.Drawn.PlotRect[1], x1 = d.Drawn.PlotRect[2], y1 = d.Drawn.PlotRect[3];
  const RECT &b = l.Box;
  EXPECT_EQ(b.left, static_cast<LONG>(std::trunc(std::round(x0) + (x1 - x0) * 0.1)));
  EXPECT_EQ(b.top, static_cast<LONG>(std::trunc(std::round(y1) + (y0 - y1) * 0.1)));
  EXPECT_EQ(b.right - b.left, 2 * (sample + cw) + l.ColumnWidths[1] + l.ColumnWidths[2] + cw + 3 * cw);
  EXPECT_EQ(b.bottom - b.top, std::lround(row + 2 * row));
  EXPECT_EQ(d.Drawn.LegendBox.left, b.left);
  // The box's frame at its computed edges, and white just inside them where no entry reaches.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_TRUE(InkNear(canvas, b.left, b.top + (b.bottom - b.top) * k / 4)) << k;
    EXPECT_TRUE(InkNear(canvas, b.right, b.top + (b.bottom - b.top) * k / 4)) << k;
    EXPECT_TRUE(InkNear(canvas, b.left + (b.right - b.left) * k / 4, b.top)) << k;
    EXPECT_TRUE(InkNear(canvas, b.left + (b.right - b.left) * k / 4, b.bottom)) << k;
  }
  EXPECT_EQ(canvas.at(b.left + 2, b.top + 2), kWhite);
  EXPECT_EQ(canvas.at(b.right - 2, b.bottom - 2), kWhite);
  // The samples: a red line in the first row of each column, half a row below the box's first row.
  const int centre = static_cast<int>(std::lround(b.top + row / 2 + row / 2));
  int red = 0;
  for (int x = b.left; x < b.right; ++x) red += canvas.at(x, centre) == RGB(255, 0, 0);
  EXPECT_GT(red, sample);  // two samples, shortened by their pen widths
  // The curves' hit rectangles on the display start at their samples.
  EXPECT_GE(d.Drawn.LegendHitRects[1].left, b.left);
  EXPECT_LT(d.Drawn.LegendHitRects[1].right, b.right);
  EXPECT_GT(d.Drawn.LegendHitRects[3].left, d.Drawn.LegendHitRects[1].right);
}

// A legend that hangs below the output rectangle moves the plot's bottom edge up by the overshoot.
TEST_F(XYLayoutTest, ALegendBelowTheOutputPushesThePlotUp) {
  MakeDocument(1, 1, 0, 10, 0, 10);
  PlotDocument &d = doc();
  std::strcpy(d.Legend[1], "Curve");
  d.LegendLocation[0] = 0.5, d.LegendLocation[1] = 4;  // its top three number lines below the plot
  d.LegendAlignment = 0;
  PixelCanvas canvas(kWidth, kHeight);
  Paint(canvas);
  const Rect rule = NumberedRect();
  const int height = 2 * d.Drawn.FontLineHeight[kFontLegend];
  // The legend's top stood three number lines below the rule's bottom edge; what passed the output came off.
  const double overshoot = rule.y0 + 3 * d.Drawn.FontLineHeight[kFontNumbers] + height - (kHeight - 1);
  ASSERT_GT(overshoot, 0);
  EXPECT_NEAR(d.Drawn.PlotRect[1], std::trunc(rule.y0 - overshoot), 1.0);
  EXPECT_NEAR(d.Drawn.PlotRect[3], rule.y1, 1e-9);
}

// An overlay drawn over a base document takes the base's plot rectangle and extents; its own plot size stays as the
// user set it.
TEST_F(XYLayoutTest, AnOverlayTakesTheBasePlotAreaAndKeepsItsOwnPlotSize) {
  MakeDocument(1, 1, 0, 10, 0, 10);
  PlotDocument &d = doc();
  d.PlotWidth = 3, d.PlotHeight = 2;
  PlotDocument base = d;
  const double rect[4] = {60, 240, 330, 50};
  std::copy(std::begin(rect), std::end(rect), base.Drawn.PlotRect);
  base.Settled.ExtentXLow = -5, base.Settled.ExtentXHigh = 25, base.Settled.ExtentYLow[1] = -1,
  base.Settled.ExtentYHigh[1] = 40;
  base.PlotWidth = 7, base.PlotHeight = 5, base.Drawn.DrawScale = 1;
  PixelCanvas canvas(kWidth, kHeight);
  HDC dc = canvas.dc();
  DrawRequest request = kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, kWidth - 1, kHeight - 1}, DrawPurpose::Window);
  request.pass = 1;
  request.overlayBase = &base;
  DrawContext context(request, d);
  context.layout = kv_RequestLayout(d, request.device);
  kv_SetXYExtents(context);
  kv_SubstituteDrawTexts(d, context.texts);
  XYDrawing drawing(context);
  EXPECT_TRUE(kv_LayOutXYPlot(drawing));
  kv_DeleteDocumentFonts(context, dc, dc);
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(d.Drawn.PlotRect[k], rect[k]) << k;
  EXPECT_DOUBLE_EQ(d.Settled.ExtentXLow, -5);
  EXPECT_DOUBLE_EQ(d.Settled.ExtentXHigh, 25);
  EXPECT_DOUBLE_EQ(d.Settled.ExtentYLow[1], -1);
  EXPECT_DOUBLE_EQ(d.Settled.ExtentYHigh[1], 40);
  EXPECT_DOUBLE_EQ(d.PlotWidth, 3);
  EXPECT_DOUBLE_EQ(d.PlotHeight, 2);
}

// Curve labels take room beside the edge where their curve leaves the plot, or beyond its last point.
TEST_F(XYLayoutTest, CurveLabelsWidenTheMarginWhereTheirCurvesEnd) {
  struct {
    const char *name;
    double lastX;
    int invert;
    bool rightSide;
  } cases[] = {
      {"leaving through the right edge", 20, 0, true},
      {"ending near the left edge of a reversed axis", 9.9, 1, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    double plain[4];
    for (bool labelled : {false, true}) {
      MakeDocument(1, 1, 0, c.lastX, 0, 10);
      PlotDocument &d = doc();
      d.ManualScaleFlags = 3, d.ManualXLow = 0, d.ManualXHigh = 10, d.ManualYLow[1] = 0, d.ManualYHigh[1] = 10;
      d.InvertAxis = c.invert;
      kv_Y(d, 2, 1) = 5;
      std::strcpy(d.CurveLabel[1], labelled ? "A long curve label" : "");
      PixelCanvas canvas(kWidth, kHeight);
      Paint(canvas);
      if (!labelled) {
        std::copy(d.Drawn.PlotRect, d.Drawn.PlotRect + 4, plain);
        continue;
      }
      SIZE size{0, 0};
      HDC dc = canvas.dc();
      const RECT whole{0, 0, kWidth - 1, kHeight - 1};
      DrawContext fonts(canvas.windowRequest(whole), d);
      kv_MakeFonts(fonts, dc, dc, whole);
      kv_DrawFormattedText(fonts, dc, dc, "A long curve label", kv_HandleFrom<HFONT>(d.Drawn.FontHandle[kFontLegend]),
                           0, 0, 0, kAlignStart, kAlignTop, size, 0, 0);
      kv_DeleteDocumentFonts(fonts, dc, dc);
      const LayoutMargins &m = Drawn().margins;
      if (c.rightSide) {
        EXPECT_GE(m.right, size.cx);
        EXPECT_LE(d.Drawn.PlotRect[2], kWidth - 1 - size.cx);
        EXPECT_LT(d.Drawn.PlotRect[2], plain[2]);
        EXPECT_EQ(d.Drawn.PlotRect[0], plain[0]);
      } else {
        EXPECT_GT(m.left, 0);
        EXPECT_GT(d.Drawn.PlotRect[0], plain[0]);
        EXPECT_EQ(d.Drawn.PlotRect[2], plain[2]);
      }
    }
  }
}

// Titles, axis titles and the caption on the display: their hit rectangles where the rules put them, with ink.
TEST_F(XYLayoutTest, TitlesStandWhereTheRulesPutThem) {
  MakeDocument(1, 1, 0, 10, 0, 10);
  PlotDocument &d = doc();
  std::strcpy(d.Title1, "Title");
  std::strcpy(d.XAxis, "Time");
  std::strcpy(d.YAxis[1], "Volts");
  std::strcpy(d.FileTitle, "plot.grf");
  d.Caption = 1;
  PixelCanvas canvas(kWidth, kHeight);
  Paint(canvas);
  const LayoutMargins &m = Drawn().margins;
  const int lh1 = d.Drawn.FontLineHeight[kFontNumbers], aw1 = d.Drawn.FontCharWidth[kFontNumbers];
  const int h2 = d.Drawn.FontLineHeight[kFontTitle1], h4 = d.Drawn.FontLineHeight[kFontXAxis],
            h5 = d.Drawn.FontLineHeight[kFontYAxis];
  const double x0 = d.Drawn.PlotRect[0], y0 = d.Drawn.PlotRect[1], x1 = d.Drawn.PlotRect[2], y1 = d.Drawn.PlotRect[3];
  const int xc = static_cast<int>(std::trunc((x0 + x1) * 0.5)), yc = static_cast<int>(std::trunc((y0 + y1) * 0.5));
  auto inked = [&](const RECT &r) {
    int n = 0;
    for (int x = r.left; x < r.right; ++x)
      for (int y = r.top; y < r.bottom; ++y) n += canvas.at(x, y) != kWhite;
    return n;
  };
  const RECT &caption = d.Drawn.LayoutRect[0];
  EXPECT_EQ(caption.right, kWidth - 1);
  EXPECT_EQ(caption.bottom, kHeight - 1);
  EXPECT_GT(inked(caption), 0);
  const RECT &title = d.Drawn.LayoutRect[1];
  EXPECT_EQ(title.top, std::max(0, static_cast<int>(y1) - lh1 - h2));
  EXPECT_EQ((title.left + title.right) / 2, xc);
  EXPECT_GT(inked(title), 0);
  const RECT &xTitle = d.Drawn.LayoutRect[5];
  EXPECT_EQ(xTitle.top, static_cast<int>(std::trunc(0.5 * lh1 + y0 + h4 + m.bottom)) - h4);
  EXPECT_EQ((xTitle.left + xTitle.right) / 2, xc);
  EXPECT_GT(inked(xTitle), 0);
  const RECT &yTitle = d.Drawn.LayoutRect[6];
  EXPECT_EQ(yTitle.left, std::max(0, static_cast<int>(std::trunc(x0 - m.left - 2.5 * aw1 - h5))));
  EXPECT_EQ((yTitle.top + yTitle.bottom) / 2, yc);
  EXPECT_GT(yTitle.bottom - yTitle.top, yTitle.right - yTitle.left);  // turned: taller than wide
  EXPECT_GT(inked(yTitle), 0);
  // Where a click picks an axis: below, left of, above and right of the plot rectangle.
  const int h = lh1 / 2;
  const LONG l = static_cast<LONG>(x0), b = static_cast<LONG>(y0), r = static_cast<LONG>(x1), t = static_cast<LONG>(y1);
  const RECT want[4] = {{l, b + h, r, b + h + m.bottom},
                        {l - aw1 - m.left, t, l - aw1, b},
                        {l, t - h - m.top, r, t - h},
                        {r + aw1, t, r + 2 * aw1 + m.right, b}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(d.Drawn.AxisHitRects[k].left, want[k].left) << k;
    EXPECT_EQ(d.Drawn.AxisHitRects[k].top, want[k].top) << k;
    EXPECT_EQ(d.Drawn.AxisHitRects[k].right, want[k].right) << k;
    EXPECT_EQ(d.Drawn.AxisHitRects[k].bottom, want[k].bottom) << k;
  }
}

// A tick setting that cannot be drawn (an X step giving 3000 ticks, a count of 2001 intervals) is drawn as automatic
// ticks, the same picture and tick-label boxes as a drawing with automatic ticks, at every drawing; the record keeps
// the user's method, step and count.
TEST_F(XYLayoutTest, TickSettingsThatCannotBeDrawnStayAndDrawAsAutomaticTicks) {
  const struct {
    const char *what;
    int method;
    double interval;
    int32_t count;
  } cases[] = {{"step of 0.001", 2, 0.001, 6}, {"2001 intervals", 1, 1, 2001}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    MakeDocument(1, 1, 0, 3, 0, 10);
    PlotDocument &d = doc();
    d.TickMethod = 0;
    PixelCanvas automatic(kWidth, kHeight);
    Paint(automatic);
    const int labels = d.Drawn.TickLabelRectCount[1];
    ASSERT_GT(labels, 1);
    std::vector<RECT> boxes(d.Drawn.TickLabelRects[1] + 1, d.Drawn.TickLabelRects[1] + 1 + labels);
    d.TickMethod = c.method;
    d.Settled.TickInterval[1] = c.interval, d.Settled.TickInterval[2] = 1;
    d.Settled.NumTicks[1] = c.count, d.Settled.NumTicks[2] = 5;
    for (int drawing = 1; drawing <= 2; ++drawing) {
      SCOPED_TRACE(testing::Message() << "drawing " << drawing);
      PixelCanvas canvas(kWidth, kHeight);
      Paint(canvas);
      EXPECT_EQ(d.TickMethod, c.method);
      if (c.method == 2) { EXPECT_EQ(d.Settled.TickInterval[1], c.interval); }
      EXPECT_EQ(d.Settled.NumTicks[1], c.count);
      EXPECT_TRUE(canvas.samePixels(automatic));
      ASSERT_EQ(d.Drawn.TickLabelRectCount[1], labels);
      for (int k = 0; k < labels; ++k) {
        EXPECT_EQ(d.Drawn.TickLabelRects[1][k + 1].left, boxes[static_cast<size_t>(k)].left) << "label " << k + 1;
        EXPECT_EQ(d.Drawn.TickLabelRects[1][k + 1].right, boxes[static_cast<size_t>(k)].right) << "label " << k + 1;
      }
    }
  }
}

}  // namespace
