#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "axes/number_format.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/extra_axes.h"
#include "drawing/document_fonts.h"
#include "painter/draw_to_dc.h"
#include "laid_out.h"
#include "pixel_canvas.h"
#include "xyplot/xy_curves.h"
#include "xyplot/xy_layout.h"
#include "xyplot/xy_plot.h"
#include "documents/scale_type_names.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Whether the column x holds the curve colour within one pixel of y (lines are drawn one pixel per column).
bool RedNear(const PixelCanvas &canvas, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    if (canvas.at(x, y + dy) == kRed) return true;
  return false;
}

// Where a data point lies in the plot rectangle by the extents in the record: linear, or in logarithms on the
// logarithmic axes of the scale types 2 (Y), 3 (X) and 4 (both).
POINT Expected(const PlotDocument &d, double x, double y) {
  const bool logX = d.ScaleType == kLogLinearScale || d.ScaleType == kLogLogScale,
             logY = d.ScaleType == kLinearLogScale || d.ScaleType == kLogLogScale;
  auto t = [](bool log, double v) { return log ? std::log10(v) : v; };
  const double fx =
      (t(logX, x) - t(logX, d.Settled.ExtentXLow)) / (t(logX, d.Settled.ExtentXHigh) - t(logX, d.Settled.ExtentXLow));
  const double fy = (t(logY, y) - t(logY, d.Settled.ExtentYLow[1])) /
                    (t(logY, d.Settled.ExtentYHigh[1]) - t(logY, d.Settled.ExtentYLow[1]));
  return {static_cast<LONG>(std::lround(d.Drawn.PlotRect[0] + fx * (d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0]))),
          static_cast<LONG>(std::lround(d.Drawn.PlotRect[1] + fy * (d.Drawn.PlotRect[3] - d.Drawn.PlotRect[1])))};
}

// Pixels not white right of the plot area, where the numbers of the right edge stand.
int InkRightOfPlot(const PixelCanvas &canvas, const PlotDocument &d) {
  int inked = 0;
  for (int x = static_cast<int>(d.Drawn.PlotRect[2]) + 3; x < canvas.width(); ++x)
    for (int y = static_cast<int>(d.Drawn.PlotRect[3]); y <= static_cast<int>(d.Drawn.PlotRect[1]); ++y)
      inked += canvas.at(x, y) != kWhite ? 1 : 0;
  return inked;
}

struct Point {
  double x, y;
};

class XYPlotTest : public DocumentTest {
 protected:
  PlotDocument &doc() { return *g_DocTable[1]; }

  // One red curve through the points on a scale, data extents from lo to hi on both axes.
  void MakeCurve(int scale, const std::vector<Point> &points, double lo, double hi, int lineType) {
    int result = 0;
    kv_AllocateCurves(1, 1, static_cast<int>(points.size()), result);
    ASSERT_NE(result, 0);
    PlotDocument &d = doc();
    d.ScaleType = static_cast<uint8_t>(scale);
    d.NumCurves = 1;
    d.FirstCurveShown = d.LastCurveShown = 1;
    d.NumPoints[1] = static_cast<int>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      kv_X(d, static_cast<int>(i + 1), 1) = points[i].x;
      kv_Y(d, static_cast<int>(i + 1), 1) = points[i].y;
    }
    d.DataXMin = d.Settled.YDataLow[1] = lo;
    d.DataXMax = d.Settled.YDataHigh[1] = hi;
    d.NumberFormatX = d.NumberFormatY = kFormatNone;
    d.Title1[0] = d.Title2[0] = d.Title3[0] = d.Title4[0] = d.XAxis[0] = d.YAxis[1][0] = '\0';
    d.GridType = 1;
    d.LineType[1] = lineType;
    d.LineWidth[1] = 10;
    d.SymbolType[1] = 0;
    d.CurveColor[1] = static_cast<int32_t>(kRed);
    d.CurveHidden[1] = 0;
  }
  void Paint(PixelCanvas &canvas) {
    HDC dc = canvas.dc();
    kv_DrawDocumentToDC(
        kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, canvas.width() - 1, canvas.height() - 1}, DrawPurpose::Window));
  }
};

// Both number formats "None", no titles and a frame: the plot area is the output rectangle less the tick-label
// margins, less half a number line and the top margin above.
// Both number formats "None", no titles and a frame: the plot area is the output rectangle less the tick-label
// margins, less half a number line and the top margin above.
TEST_F(XYPlotTest, PlotRectangleWithoutNumbersOrTitlesKeepsOnlyTheTickLabelMargins) {
  MakeCurve(1, {{0, 0}, {10, 10}}, 0, 10, 1);
  PixelCanvas canvas(240, 180);
  Paint(canvas);
  const LaidOut layout(canvas);
  const PlotDocument &d = doc();
  const LayoutMargins &m = layout.drawing().margins;
  EXPECT_EQ(d.Drawn.PlotRect[0], std::max(m.left, m.leftOverhang));
  EXPECT_EQ(d.Drawn.PlotRect[2], 239 - std::max(m.right, m.rightOverhang));
  EXPECT_EQ(d.Drawn.PlotRect[1], 179 - m.bottom);
  EXPECT_EQ(d.Drawn.PlotRect[3], d.Drawn.FontLineHeight[kFontNumbers] / 2 + m.top);
  EXPECT_DOUBLE_EQ(d.Settled.ExtentXLow, 0);
  EXPECT_DOUBLE_EQ(d.Settled.ExtentXHigh, 10);

  // The line from (0, 0) to (10, 10), and nothing of it a fifth of the height below.
  const double x0 = d.Drawn.PlotRect[0], y0 = d.Drawn.PlotRect[1], x1 = d.Drawn.PlotRect[2], y1 = d.Drawn.PlotRect[3];
  for (double v : {2.0, 5.0, 8.0}) {
    const POINT p = Expected(d, v, v);
    EXPECT_TRUE(RedNear(canvas, p.x, p.y)) << v;
    EXPECT_FALSE(RedNear(canvas, p.x, p.y + static_cast<int>((y0 - y1) / 5))) << v;
  }
  // The frame in the axis colour along the plot area's edges.
  EXPECT_NE(canvas.at(static_cast<int>(x0), static_cast<int>((y0 + y1) / 2)), kWhite);
  EXPECT_NE(canvas.at(static_cast<int>((x0 + x1) / 2), static_cast<int>(y0)), kWhite);
}

// Numbers on both axes, titles, axis titles with a line break and axis lines only (no frame).
TEST_F(XYPlotTest, PlotRectangleMakesRoomForNumbersAndTitles) {
  MakeCurve(1, {{0, 0}, {10, 10}}, 0, 10, 1);
  PlotDocument &d = doc();
  d.NumberFormatX = d.NumberFormatY = kFormatDefault;
  std::strcpy(d.Title1, "Title");
  std::strcpy(d.Title2, "Second\\nline");
  std::strcpy(d.XAxis, "Time\\ns");
  std::strcpy(d.YAxis[1], "Volts");
  d.GridType = 0;
  PixelCanvas canvas(400, 300);
  Paint(canvas);
  const LaidOut layout(canvas);
  const LayoutMargins &m = layout.drawing().margins;
  const int lh1 = d.Drawn.FontLineHeight[kFontNumbers], aw1 = d.Drawn.FontCharWidth[kFontNumbers];
  const int lh2 = d.Drawn.FontLineHeight[kFontTitle1], lh3 = d.Drawn.FontLineHeight[kFontTitle2];
  const int lh4 = d.Drawn.FontLineHeight[kFontXAxis], lh5 = d.Drawn.FontLineHeight[kFontYAxis];
  ASSERT_GT(lh1, 0);
  EXPECT_EQ(d.Drawn.PlotRect[0], std::max(m.left, m.leftOverhang) + 3 * aw1 + lh5);
  const double right = 399 - std::max(m.right, m.rightOverhang) - 3 * aw1;
  EXPECT_EQ(d.Drawn.PlotRect[2], std::trunc(std::min(right, 399 - 1.5 * lh1 - 1)));
  EXPECT_EQ(d.Drawn.PlotRect[1], 299 - lh1 - lh4 - m.bottom - lh4);
  const double top = std::max(lh1 + lh2 + 0.0, 1.5 * lh1 + 1) + 2 * lh3 + lh1 / 2 + m.top;
  EXPECT_EQ(d.Drawn.PlotRect[3], std::trunc(top));
  EXPECT_GT(canvas.inked(), 0);
}

TEST_F(XYPlotTest, CurvesMapOnLinearAndLogScalesAndBreakAtValuesTheScaleCannotShow) {
  struct {
    const char *name;
    int scale;
    std::vector<Point> points;
    double lo, hi;
    int lineType;
    Point probe;
    bool inked;
  } cases[] = {
      {"linear", 1, {{0, 0}, {10, 10}}, 0, 10, 1, {5, 5}, true},
      {"log-log", 4, {{1, 1}, {100, 100}}, 1, 100, 1, {10, 10}, true},
      {"log-log, straight in logarithms", 4, {{1, 1}, {100, 10}}, 1, 100, 1, {10, 3.16227766}, true},
      {"log-log, not the linear chord", 4, {{1, 1}, {100, 10}}, 1, 100, 1, {50.5, 5.5}, false},
      {"log X, zero breaks", 3, {{1, 0}, {0, 5}, {100, 10}}, 1, 100, 1, {10, 5}, false},
      {"log X joined", 3, {{1, 0}, {10, 5}, {100, 10}}, 1, 100, 1, {10, 5}, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MakeCurve(c.scale, c.points, c.lo, c.hi, c.lineType);
    if (c.scale == kLogLinearScale) doc().Settled.YDataLow[1] = 0, doc().Settled.YDataHigh[1] = 10;
    PixelCanvas canvas(240, 180);
    Paint(canvas);
    const PlotDocument &d = doc();
    const POINT p = Expected(d, c.probe.x, c.probe.y);
    EXPECT_EQ(RedNear(canvas, p.x, p.y), c.inked);
  }
}

TEST_F(XYPlotTest, DashedCurvesLeaveGapsThatSolidOnesDoNot) {
  for (int lineType : {1, 3}) {
    SCOPED_TRACE(lineType);
    MakeCurve(1, {{0, 5}, {10, 5}}, 0, 10, lineType);
    doc().Settled.YDataLow[1] = 0;
    PixelCanvas canvas(240, 180);
    Paint(canvas);
    const PlotDocument &d = doc();
    const int y = Expected(d, 0, 5).y;
    int red = 0, span = 0;
    for (int x = static_cast<int>(d.Drawn.PlotRect[0]) + 3; x < d.Drawn.PlotRect[2] - 3; ++x, ++span)
      red += RedNear(canvas, x, y);
    if (lineType == 1)
      EXPECT_EQ(red, span);
    else
      EXPECT_TRUE(red > span / 5 && red < span) << red << " of " << span;
  }
}

TEST_F(XYPlotTest, BarChartsAreDrawnWithoutAFailure) {
  MakeCurve(9, {{0, 0}, {1, 1}}, 0, 1, 1);
  PixelCanvas canvas(120, 90);
  Paint(canvas);
  EXPECT_GT(canvas.inked(), 0);
  EXPECT_EQ(ReadFileText(home_ + "/errlog.txt").find("No renderer draws the bar chart"), std::string::npos);
}

// The curve label: right of the edge where the curve leaves the plot area, vertically centred on the crossing;
// after the last point on the side it heads to when the curve stays inside; nothing for a blank label.
TEST_F(XYPlotTest, CurveLabelsStandWhereTheCurveLeavesOrEnds) {
  const struct {
    const char *name;
    std::vector<Point> points;
    Point anchor;  // where the label starts: the crossing of the right edge, or the last point
  } cases[] = {
      {"leaving through the right edge", {{0, 2}, {5, 5}, {15, 5}}, {10, 5}},
      {"staying inside, heading right", {{0, 2}, {4, 5}, {6, 5}}, {6, 5}},
  };
  // Pixels of a red hue (smoothed text over any ground) from x0 to x1 within a text line of y, the curve's own rows
  // left out when `line` is set.
  const auto reddish = [](const PixelCanvas &canvas, int x0, int x1, int y, int reach, bool line) {
    int n = 0;
    for (int v = y - reach; v <= y + reach; ++v)
      for (int x = x0; x < x1 && (!line || std::abs(v - y) > 1); ++x) {
        const COLORREF p = canvas.at(x, v);
        n += GetGValue(p) == GetBValue(p) && GetRValue(p) > GetGValue(p);
      }
    return n;
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MakeCurve(1, c.points, 0, 10, 1);
    PlotDocument &d = doc();
    for (const char *label : {"", "WWW"}) {
      std::memset(d.CurveLabel[1], ' ', sizeof d.CurveLabel[1]);
      std::memcpy(d.CurveLabel[1], label, std::strlen(label));
      PixelCanvas canvas(360, 240);
      Paint(canvas);
      const POINT at = Expected(d, c.anchor.x, c.anchor.y);
      const int line = d.Drawn.FontLineHeight[kFontLegend];
      EXPECT_EQ(reddish(canvas, at.x + 1, at.x + 60, at.y, line, false) > 10, label[0] != '\0') << label;
      EXPECT_EQ(reddish(canvas, at.x - 40, at.x - 1, at.y, line, true), 0) << label;
    }
    EXPECT_EQ(ReadFileText(home_ + "/errlog.txt").find("curve labels"), std::string::npos);
    std::memset(d.CurveLabel[1], 0, sizeof d.CurveLabel[1]);
  }
}

TEST_F(XYPlotTest, FullBatchesContinueWithoutAGap) {
  std::vector<Point> points;
  for (int i = 0; i <= 2500; ++i) points.push_back({i / 250.0, 5});
  MakeCurve(1, points, 0, 10, 1);
  doc().Settled.YDataLow[1] = 0;
  PixelCanvas canvas(240, 180);
  Paint(canvas);
  const PlotDocument &d = doc();
  POINT at1024{}, at2047{};
  ASSERT_TRUE(kv_MapXYPoint(d, 1023 / 250.0, 5, at1024));
  ASSERT_TRUE(kv_MapXYPoint(d, 2046 / 250.0, 5, at2047));
  for (const POINT &p : {at1024, at2047})
    for (int dx = -2; dx <= 2; ++dx) EXPECT_TRUE(RedNear(canvas, p.x + dx, p.y)) << p.x + dx;
}

}  // namespace

namespace {

// A labelled vertical reference line: its text turned to read upward, just left of the line, none right of it.
TEST_F(XYPlotTest, VerticalReferenceLineLabelsStandTurnedLeftOfTheLine) {
  MakeCurve(1, {{0, 0}, {1, 1}}, 0, 10, 1);
  PlotDocument &d = doc();
  d.Settled.YDataLow[1] = 0;
  d.bkPlotColor = -1;
  d.NumRefLines = 1;
  ReferenceLine &line = d.RefLines[1];
  line = ReferenceLine{};
  line.RefLineFlags = 6;
  line.RefLineType = 1;
  line.RefLineColor = static_cast<int32_t>(RGB(0, 0, 255));
  line.RefLineWidth = 10;
  line.RefLineValue = 5;
  std::strcpy(line.RefLineText, "Reference");
  PixelCanvas canvas(400, 300);
  Paint(canvas);
  const int x = Expected(d, 5, 0).x;
  const int top = static_cast<int>(d.Drawn.PlotRect[3]) + 2, bottom = static_cast<int>(d.Drawn.PlotRect[1]) - 2;
  EXPECT_EQ(canvas.at(x, (top + bottom) / 2), RGB(0, 0, 255));
  int left = 0, right = 0, minY = bottom, maxY = top, minX = x, maxX = 0;
  for (int y = top; y <= bottom; ++y)
    for (int dx = 2; dx <= 30; ++dx) {
      const COLORREF l = canvas.at(x - dx, y), r = canvas.at(x + dx, y);
      if (l != kWhite && l != kRed) {
        ++left;
        minY = std::min(minY, y), maxY = std::max(maxY, y), minX = std::min(minX, x - dx),
        maxX = std::max(maxX, x - dx);
      }
      right += r != kWhite && r != kRed;
    }
  EXPECT_GT(left, 20);
  EXPECT_EQ(right, 0);
  EXPECT_GT(maxY - minY, 2 * (maxX - minX));                       // a word turned on end
  EXPECT_LT(std::abs((minY + maxY) / 2 - (top + bottom) / 2), 4);  // centred on the middle of the plot height
}

// A vector curve whose colour key is asked for: the window's drawing and a picture's draw the key from the settings,
// the squares of the band colours at the plot's top-left corner, where a new note stands, which a drawing without
// the key leaves without them; the record gets no note.
TEST_F(XYPlotTest, ColourKeyIsDrawnFromTheSettingsOnEveryDrawing) {
  constexpr COLORREF kLow = RGB(0, 160, 0), kHigh = RGB(160, 0, 160);
  int result = 0;
  kv_AllocateCurves(1, 3, 2, result);
  ASSERT_NE(result, 0);
  PlotDocument &d = doc();
  d.ScaleType = 1;
  d.NumCurves = 3;
  d.FirstCurveShown = 1, d.LastCurveShown = 3;
  const Point values[3][2] = {{{7, 2}, {8, 3}}, {{7, 0}, {8, 0}}, {{7, 1}, {8, 2}}};
  for (int c = 1; c <= 3; ++c) {
    d.NumPoints[c] = 2;
    for (int i = 1; i <= 2; ++i) kv_X(d, i, c) = values[c - 1][i - 1].x, kv_Y(d, i, c) = values[c - 1][i - 1].y;
    d.LineType[c] = 0, d.SymbolType[c] = 0, d.CurveHidden[c] = 0;
  }
  d.DataXMin = d.Settled.YDataLow[1] = 0;
  d.DataXMax = d.Settled.YDataHigh[1] = 10;
  d.NumberFormatX = d.NumberFormatY = kFormatNone;
  d.Title1[0] = d.Title2[0] = d.Title3[0] = d.Title4[0] = d.XAxis[0] = d.YAxis[1][0] = '\0';
  d.GridType = 1;
  d.HoldsVectorAngles[2] = d.HoldsVectorMagnitudes[3] = 1;
  VectorSettings &v = d.Vectors[1];
  v.AngleCurve = 2, v.MagnitudeCurve = 3, v.NumColors = 2;
  v.Colors[0] = static_cast<int32_t>(kLow), v.Colors[1] = static_cast<int32_t>(kHigh);
  std::memset(v.Heading, ' ', sizeof v.Heading);
  // The left half of the output: the key's corner, away from the vectors at X 7 and 8 of 0..10.
  auto count = [](const PixelCanvas &canvas, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width() / 2; ++x) n += canvas.at(x, y) == colour ? 1 : 0;
    return n;
  };
  for (const DrawPurpose purpose : {DrawPurpose::Window, DrawPurpose::Picture}) {
    SCOPED_TRACE(purpose == DrawPurpose::Window ? "window" : "picture");
    for (const bool key : {true, false}) {
      d.VectorPlotOptions = key ? 0x20 : 0;
      PixelCanvas canvas(400, 300);
      HDC dc = canvas.dc();
      kv_DrawDocumentToDC(kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 399, 299}, purpose));
      EXPECT_EQ(count(canvas, kLow) > 4, key);
      EXPECT_EQ(count(canvas, kHigh) > 4, key);
      EXPECT_EQ(d.NumNotes, 0);
    }
  }
}

// An independent second Y axis: the right edge carries its numbers, and the curve on it is drawn on its own scale.
TEST_F(XYPlotTest, AnIndependentSecondAxisTakesTheRightEdge) {
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "curve 2 on axis 2" : "one axis");
    MakeCurve(1, {{0, 0}, {10, 1}}, 0, 10, 1);
    int result = 0;
    kv_AllocateCurves(1, 2, 2, result);
    ASSERT_NE(result, 0);
    PlotDocument &d = doc();
    d.NumCurves = 2;
    d.LastCurveShown = 2;
    for (int c = 1; c <= 2; ++c) {
      d.NumPoints[c] = 2;
      kv_X(d, 1, c) = 0, kv_X(d, 2, c) = 10;
      kv_Y(d, 1, c) = c == 1 ? 0 : 1000, kv_Y(d, 2, c) = c == 1 ? 1 : 2000;
      d.LineType[c] = 1, d.LineWidth[c] = 10, d.CurveColor[c] = static_cast<int32_t>(kRed), d.CurveHidden[c] = 0;
    }
    d.NumberFormatY = kFormatDefault;
    d.Settled.YDataLow[2] = 1000, d.Settled.YDataHigh[2] = 2000;
    d.AxisNum[1] = 1;
    d.AxisNum[2] = second ? 2 : 1;
    d.YAxisType = second ? 2 : 0;
    d.NumYAxes = second ? 2 : 1;
    kv_SetYAxisRecord(d, 2, YAxisRecord{second ? 2 : 0, 1, 0, 0, 1});
    PixelCanvas canvas(400, 300);
    Paint(canvas);
    EXPECT_EQ(InkRightOfPlot(canvas, d) > 0, second);
    // Curve 2 from (0, 1000) to (10, 2000) runs corner to corner on its own scale, through the middle; on the
    // first axis (0 to 10) it lies above the plot. Curve 1 stays in the lowest tenth.
    const int xm = static_cast<int>((d.Drawn.PlotRect[0] + d.Drawn.PlotRect[2]) / 2);
    const int ym = static_cast<int>(std::lround((d.Drawn.PlotRect[1] + d.Drawn.PlotRect[3]) / 2));
    EXPECT_EQ(RedNear(canvas, xm, ym), second);
  }
}

// With several independent Y axes, the first shown curve's axis takes the left edge and the next axis the right
// edge; each shown curve is drawn on its own axis's scale, whatever its number.
TEST_F(XYPlotTest, TheFirstShownCurvesAxisAndTheNextOneAreDrawn) {
  constexpr int kCurves = 5;
  for (const int first : {1, 3, 4}) {
    SCOPED_TRACE(testing::Message() << "curves " << first << " and " << first + 1 << " shown");
    MakeCurve(1, {{0, 0}, {10, 1}}, 0, 10, 1);
    int result = 0;
    kv_AllocateCurves(1, kCurves, 2, result);
    ASSERT_NE(result, 0);
    PlotDocument &d = doc();
    d.NumCurves = kCurves;
    d.YAxisType = 2;
    d.NumYAxes = kCurves;
    d.NumberFormatY = d.NumberFormatY2 = kFormatDefault;
    // Curve c lies on axis c over 1000 c .. 1000 c + 1000, rising when c is odd and falling when it is even.
    for (int c = 1; c <= kCurves; ++c) {
      const double lo = 1000.0 * c, hi = lo + 1000;
      d.NumPoints[c] = 2;
      kv_X(d, 1, c) = 0, kv_X(d, 2, c) = 10;
      kv_Y(d, 1, c) = c % 2 ? lo : hi, kv_Y(d, 2, c) = c % 2 ? hi : lo;
      d.LineType[c] = 1, d.LineWidth[c] = 10, d.CurveColor[c] = static_cast<int32_t>(kRed), d.CurveHidden[c] = 0;
      d.AxisNum[c] = c;
      d.Settled.YDataLow[c] = lo, d.Settled.YDataHigh[c] = hi;
      if (c > 1) kv_SetYAxisRecord(d, c, YAxisRecord{2, 1, 0, 0, 1});
    }
    d.FirstCurveShown = first, d.LastCurveShown = first + 1;
    PixelCanvas canvas(400, 300);
    Paint(canvas);
    for (int c = first; c <= first + 1; ++c) {
      SCOPED_TRACE(testing::Message() << "curve " << c);
      EXPECT_LE(d.Settled.ExtentYLow[c], 1000.0 * c);
      EXPECT_GE(d.Settled.ExtentYHigh[c], 1000.0 * c + 1000);
      EXPECT_LT(d.Settled.ExtentYHigh[c] - d.Settled.ExtentYLow[c], 2000);
      // A quarter of the way along, the curve is a quarter or three quarters up its own axis.
      const double y = c % 2 ? 1000.0 * c + 250 : 1000.0 * c + 750;
      const double fy = (y - d.Settled.ExtentYLow[c]) / (d.Settled.ExtentYHigh[c] - d.Settled.ExtentYLow[c]);
      const double fx = (2.5 - d.Settled.ExtentXLow) / (d.Settled.ExtentXHigh - d.Settled.ExtentXLow);
      const int px =
          static_cast<int>(std::lround(d.Drawn.PlotRect[0] + fx * (d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0])));
      const int py =
          static_cast<int>(std::lround(d.Drawn.PlotRect[1] + fy * (d.Drawn.PlotRect[3] - d.Drawn.PlotRect[1])));
      EXPECT_TRUE(RedNear(canvas, px, py));
    }
    // The right edge carries the numbers of the second drawn axis.
    EXPECT_GT(InkRightOfPlot(canvas, d), 0);
  }
}

}  // namespace

namespace {

constexpr COLORREF kFrameGreen = RGB(0, 160, 0);

// The distance between the frame's left and right sides in a picture: the middles of the first and the last run of
// columns in which the frame colour covers at least half as many pixels as in the fullest column.
double FrameWidth(const PixelCanvas &canvas) {
  std::vector<int> counts(static_cast<size_t>(canvas.width()), 0);
  for (int x = 0; x < canvas.width(); ++x)
    for (int y = 0; y < canvas.height(); ++y) counts[static_cast<size_t>(x)] += canvas.at(x, y) == kFrameGreen;
  const int most = *std::max_element(counts.begin(), counts.end());
  std::vector<int> sides;
  for (int x = 0; x < canvas.width(); ++x)
    if (most > 0 && 2 * counts[static_cast<size_t>(x)] >= most) sides.push_back(x);
  if (sides.size() < 2) return 0;
  size_t first = 0, last = sides.size() - 1;
  while (first + 1 < sides.size() && sides[first + 1] == sides[first] + 1) ++first;
  while (last > 0 && sides[last - 1] == sides[last] - 1) --last;
  return (sides[last] + sides.back()) / 2.0 - (sides.front() + sides[first]) / 2.0;
}

// Pixels of the rectangle, clipped to the canvas, whose colour is mostly blue.
int BlueIn(const PixelCanvas &canvas, const RECT &r) {
  int blue = 0;
  for (int x = std::max<int>(r.left, 0); x <= std::min<int>(r.right, canvas.width() - 1); ++x)
    for (int y = std::max<int>(r.top, 0); y <= std::min<int>(r.bottom, canvas.height() - 1); ++y) {
      const COLORREF c = canvas.at(x, y);
      blue += GetBValue(c) > GetRValue(c) + 64 && GetBValue(c) > GetGValue(c) + 64 ? 1 : 0;
    }
  return blue;
}

// Custom labels of a plot without numbers take room as tick labels do: the axis title on their side (blue) stands
// beyond the widest label, never over it: the Y title left of labels beside the Y axis, upright or horizontal, and
// the X title below labels under the X axis.
TEST_F(XYPlotTest, AxisTitlesStandBeyondCustomAxisLabels) {
  const struct {
    const char *name;
    int side, horizontal;
  } cases[] = {{"left, upright title", 2, 0}, {"left, horizontal title", 2, 1}, {"bottom", 0, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MakeCurve(1, {{0, 0}, {10, 10}}, 0, 10, 1);
    PlotDocument &d = doc();
    std::strcpy(c.side == 2 ? d.YAxis[1] : d.XAxis, "Stage");
    d.HorzYAxis = c.horizontal;
    d.FontColor[kFontXAxis] = d.FontColor[kFontYAxis] = static_cast<int32_t>(RGB(0, 0, 255));
    d.FontColor[kFontNumbers] = 0;
    d.NumAxisTextLabels = 2;
    const char *texts[2] = {"LNA", "Mixer1"};
    for (int k = 1; k <= 2; ++k) {
      AxisTextLabel &label = d.AxisTextLabels[k];
      label = AxisTextLabel{};
      label.Value = 3.0 * k;
      std::strcpy(label.Text, texts[k - 1]);
      label.Axis = c.side;
    }
    PixelCanvas canvas(400, 300);
    Paint(canvas);
    const RECT &mixer = d.Drawn.AxisLabelHitRects[2];
    ASSERT_GT(mixer.right, mixer.left);
    EXPECT_GT(canvas.darkIn(mixer), 0);
    // The band of the labels across the whole canvas, and the part beyond it where the title belongs.
    const RECT band = c.side == 2 ? RECT{mixer.left, 0, mixer.right, 299} : RECT{0, mixer.top, 399, mixer.bottom};
    const RECT beyond = c.side == 2 ? RECT{0, 0, mixer.left - 1, 299} : RECT{0, mixer.bottom + 1, 399, 299};
    EXPECT_GT(BlueIn(canvas, beyond), 0);
    EXPECT_EQ(BlueIn(canvas, band), 0);
  }
}

// A document trimmed to its content hands the box of everything drawn to the picture maker: the window's crop
// rectangle (that box and 10 units around it) holds every pixel the drawing inked (titles, numbers, axis titles,
// legend, a point label) and lies close around them, far inside the output where the fixed-size plot sits small.
TEST_F(XYPlotTest, TheCropRectangleHoldsEverythingDrawnAndLittleMore) {
  MakeCurve(1, {{0, 0}, {10, 10}}, 0, 10, 1);
  PlotDocument &d = doc();
  d.NumberFormatX = d.NumberFormatY = kFormatDefault;
  std::strcpy(d.Title1, "A rather long first title");
  std::strcpy(d.XAxis, "Time");
  std::strcpy(d.YAxis[1], "Volts");
  std::strcpy(d.Legend[1], "Curve");
  d.UserSize = 1, d.PlotWidth = 2, d.PlotHeight = 1.5;
  d.CropPicture = 1;
  // A point label inside the top-right corner whose text runs far beyond the plot's right edge.
  ASSERT_TRUE(kv_ReplacePointLabels(1, 1));
  PointLabel &label = d.LabelData[0];
  kv_InitPointLabel(label);
  label.Curve = 1, label.Point = 2;
  label.Flags = 0x10;  // placed in inches from its point
  label.PositionX = label.PositionY = -0.1;
  const char text[] = "A label to the right";
  std::memcpy(label.Template, text, sizeof text - 1);
  PixelCanvas canvas(600, 450);
  Paint(canvas);
  RECT ink{canvas.width(), canvas.height(), -1, -1};
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.at(x, y) != kWhite)
        ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x),
                   std::max<LONG>(ink.bottom, y)};
  ASSERT_GE(ink.right, ink.left);
  std::optional<RECT> drawn;  // the content a cropped copy keeps, widened by 10 on every side
  ASSERT_TRUE(
      kv_DrawDocumentToDC(kv_MakeDrawRequest(1, canvas.dc(), canvas.dc(),
                                             RECT{0, 0, canvas.width() - 1, canvas.height() - 1}, DrawPurpose::Window),
                          nullptr, &drawn));
  ASSERT_TRUE(drawn.has_value());
  const RECT crop{drawn->left - 10, drawn->top - 10, drawn->right + 10, drawn->bottom + 10};
  EXPECT_LE(crop.left + 10, ink.left);
  EXPECT_LE(crop.top + 10, ink.top);
  EXPECT_GE(crop.right - 10, ink.right);
  EXPECT_GE(crop.bottom - 10, ink.bottom);
  const int slack = 10 + 3 * d.Drawn.FontLineHeight[kFontNumbers];
  EXPECT_GE(crop.left + slack, ink.left);
  EXPECT_GE(crop.top + slack, ink.top);
  EXPECT_LE(crop.right - slack, ink.right);
  EXPECT_LE(crop.bottom - slack, ink.bottom);
}

// A plot of a fixed size, 2 x 1.5 inches, drawn as a high-resolution bitmap and as a plain one: the frame is the
// size in inches times the bitmap's dots per inch, the asked resolution for the first and the device's own for the
// second, within 2 %; the pictures are 5 x 4 inches.
TEST_F(XYPlotTest, AFixedSizeTakesTheDotsPerInchOfTheBitmap) {
  struct Case {
    const char *name;
    int scale;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {"curve", 1, {{0, 0}, {10, 10}}},
      {"bar chart", 9, {{1, 3}, {2, 5}, {3, 4}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    double widths[2] = {0, 0}, expected[2] = {0, 0};
    int k = 0;
    for (int resolution : {300, 100}) {
      SCOPED_TRACE(resolution);
      MakeCurve(c.scale, c.points, 0, 10, 1);
      PlotDocument &d = doc();
      d.NumberFormatX = d.NumberFormatY = kFormatDefault;
      d.UserSize = 1, d.PlotWidth = 2, d.PlotHeight = 1.5;
      d.GridType = 2;
      d.AxisColor = static_cast<int32_t>(kFrameGreen);
      PixelCanvas probe(1, 1);
      const int dpi = resolution > 100 ? resolution : GetDeviceCaps(probe.dc(), LOGPIXELSX);
      PixelCanvas canvas(5 * dpi, 4 * dpi);
      ASSERT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(1, canvas.dc(), canvas.dc(),
                                                         RECT{0, 0, canvas.width() - 1, canvas.height() - 1},
                                                         DrawPurpose::Picture, resolution)));
      widths[k] = FrameWidth(canvas);
      expected[k] = d.PlotWidth * dpi;
      EXPECT_NEAR(widths[k], expected[k], 0.02 * expected[k]);
      ++k;
    }
    ASSERT_GT(widths[1], 0);
    EXPECT_NEAR(widths[0] / widths[1], expected[0] / expected[1], 0.02 * expected[0] / expected[1]);
  }
}

}  // namespace
