// 3D scatter plots read back pixel by pixel: symbols seen one behind the other show the nearer one, whichever data
// set it belongs to and whatever decides its colour.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "drawing/draw_context.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "painter/draw_to_dc.h"
#include "pixel_canvas.h"
#include "scatter4d/scatter_plot.h"
#include "scatter4d/symbol_sizes.h"
#include "scatter_fixture.h"
#include "text/note_chain.h"
#include "text/notes.h"
#include "view3d/projection.h"

namespace {

// The measurements of the device a canvas's window picture is drawn on.
DeviceMetrics CanvasMetrics(const PixelCanvas &canvas) {
  return kv_MakeDrawRequest(1, canvas.dc(), canvas.dc(), RECT{0, 0, canvas.width(), canvas.height()},
                            DrawPurpose::Window)
      .device.metrics;
}

// An automatic symbol is a fortieth of the plot's shorter side in the picture's own units, as on an XY plot: a
// magnified bitmap, whose plot and page scale grow with the zoom, keeps that size, at a zoom just above 1 too.
TEST_F(ScatterPictureTest, AutomaticSymbolsKeepTheirSizeOnMagnifiedBitmaps) {
  const struct {
    int resolution;
    double scale;
    int width;  // of a plot 240 high
    int size;
  } cases[] = {{0, 1, 400, 6},  {101, 1.01, 400, 6}, {150, 1.5, 400, 6}, {200, 2, 400, 6}, {300, 3, 400, 6},
               {0, 2, 400, 12}, {0, 1, 160, 4},      {200, 2, 160, 4}};  // taller than wide: a fortieth of the width
  PlotDocument &d = Doc();
  d.SymbolSize[1] = 0;
  d.Drawn.PlotRect[3] = 100, d.Drawn.PlotRect[1] = 340;
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.resolution) + " at " + std::to_string(c.scale) + ", " + std::to_string(c.width) +
                 " wide");
    d.Drawn.PlotRect[0] = 50, d.Drawn.PlotRect[2] = 50 + c.width;
    DrawContext context(kv_ScreenRequest(nullptr), d);
    context.layout.scale = c.scale;
    context.device.hiDpiResolution = c.resolution;
    Page3D page(context);
    page.rect = RECT{0, 0, 1000, 1000};
    EXPECT_EQ(kv_ScatterLegendSymbolSize(page, 1), c.size);
  }
}

TEST_F(ScatterPictureTest, TheNearerOfTwoSymbolsShows) {
  struct {
    const char *name;
    int basis;
    double lowZ, highZ;  // of data sets 1 and 2
    COLORREF expected;
  } cases[] = {
      {"by data set, the higher in set 2", 1, 0, 10, kBlue},
      {"by data set, the higher in set 1", 1, 10, 0, kRed},
      {"by Z level, the higher in set 2", 0, 1, 9, kBlue},
      {"by Z level, the higher in set 1", 0, 9, 1, kBlue},
      {"by data set, at equal depth the heap leaves set 1 last", 1, 5, 5, kRed},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Sets({{5, 5, c.lowZ}, {5, 5, c.highZ}});
    Doc().ColorBasis = c.basis;
    PixelCanvas canvas(200, 200);
    ASSERT_TRUE(PaintDocument(canvas));
    EXPECT_EQ(Centre(canvas), c.expected);
    EXPECT_EQ(canvas.at(1, 1), kWhite);
  }
}

// Two bands over a range the user gave that spans nothing (5 to 5) are drawn over 4..6 at every drawing: a node at
// 4.5 takes the lower band's colour, one at 5.5 the upper's; the record keeps the user's range.
TEST_F(ScatterPictureTest, ARangeSpanningNothingIsWidenedForTheDrawingAlone) {
  const struct {
    double z;
    COLORREF expected;
  } cases[] = {{4.5, kRed}, {5.5, kBlue}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.z);
    Sets({{5, 5, c.z}});
    PlotDocument &d = Doc();
    d.ColorBasis = 0, d.ResetExtents = 0;
    d.Settled.ContourLow = d.Settled.ContourHigh = 5;
    for (int drawing = 1; drawing <= 2; ++drawing) {
      SCOPED_TRACE(testing::Message() << "drawing " << drawing);
      PixelCanvas canvas(200, 200);
      ASSERT_TRUE(PaintDocument(canvas));
      EXPECT_EQ(d.Settled.ContourLow, 5);
      EXPECT_EQ(d.Settled.ContourHigh, 5);
      EXPECT_EQ(Centre(canvas), c.expected);
    }
  }
}

// A size no output can show, brought by a settings file (any number) or asked in thousandths of an inch (1e9 is
// 16 miles), draws the filled square as large as the output's width and height together: centred on the node it
// covers the whole output. The usual tenth of an inch leaves the corners white.
TEST_F(ScatterPictureTest, ASymbolLargerThanTheOutputCoversIt) {
  const struct {
    double size;
    int units;
    COLORREF corner;
  } cases[] = {{1e308, 0, kRed}, {1e9, 0, kRed}, {1e150, 1, kRed}, {100, 0, kWhite}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.size);
    Sets({{5, 5, 0}});
    Doc().SymbolSize[1] = c.size;
    Doc().SymbolUnits = c.units;
    PixelCanvas canvas(200, 150);
    ASSERT_TRUE(PaintDocument(canvas));
    EXPECT_EQ(Centre(canvas), kRed);
    for (const POINT &p : {POINT{0, 0}, POINT{199, 0}, POINT{0, 149}, POINT{199, 149}})
      EXPECT_EQ(canvas.at(p.x, p.y), c.corner) << p.x << ", " << p.y;
  }
}

// A data set without a symbol or a frequency draws the filled circle on every node; the document keeps its symbol
// unset, as the symbol settings show it after the drawing.
TEST_F(ScatterPictureTest, UnsetSymbolsDrawTheDefaultAndStayUnset) {
  Sets({{5, 5, 5}});
  Doc().ColorBasis = 1;
  Doc().SymbolType[1] = 0;
  Doc().SymbolFrequency[1] = 0;
  PixelCanvas canvas(200, 200);
  ASSERT_TRUE(PaintDocument(canvas));
  EXPECT_EQ(Centre(canvas), kRed);
  EXPECT_EQ(canvas.at(1, 1), kWhite);
  EXPECT_EQ(Doc().SymbolType[1], 0);
}

// The depth sort writes what it does to the program's log, once, and shows nothing.
TEST_F(ScatterPictureTest, TheDepthSortWritesWhatItDoesToTheLog) {
  Sets({{5, 5, 0}, {5, 5, 10}});
  PixelCanvas canvas(200, 150);
  HDC dc = canvas.dc();
  DrawContext context(kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 200, 150}, DrawPurpose::Picture), Doc());
  FILE *log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  winport_set_log_fd(fileno(log));
  const bool drawn = kv_Draw3DScatterPlot(context);
  winport_set_log_fd(2);
  ASSERT_TRUE(drawn);
  std::string text(4096, '\0');
  std::rewind(log);
  text.resize(std::fread(text.data(), 1, text.size(), log));
  std::fclose(log);
  EXPECT_EQ(text, "Drawing document 1: Depth sorting\n");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ScatterPictureTest, HiddenDataSetsAndNodesOutsideTheExtentsDrawNoSymbol) {
  Sets({{5, 5, 0}, {5, 5, 10}});
  Doc().ColorBasis = 1;
  Doc().CurveHidden[2] = 1;
  PixelCanvas canvas(200, 200);
  ASSERT_TRUE(PaintDocument(canvas));
  EXPECT_EQ(Centre(canvas), kRed);
  Sets({{5, 5, 0}, {5, 5, 10}});
  Doc().ColorBasis = 1;
  Doc().ManualScaleFlags = 1;
  Doc().Settled.ExtentXLow = 0, Doc().Settled.ExtentXHigh = 10, Doc().Settled.ExtentYLow[1] = 0,
  Doc().Settled.ExtentYHigh[1] = 10;
  Doc().Settled.ExtentZLow = -1, Doc().Settled.ExtentZHigh = 5;
  PixelCanvas clipped(200, 200);
  ASSERT_TRUE(PaintDocument(clipped));
  EXPECT_EQ(Centre(clipped), kRed);
  EXPECT_GT(clipped.inked(), 0);
}

// Fixed extents with no Z range: the drawing gets Z ticks as over one unit either side (their interval is set), the
// node is drawn, and the document keeps its stored range.
TEST_F(ScatterPictureTest, AFixedFlatZRangeIsWidenedForTheDrawingOnly) {
  Sets({{5, 5, 5}});
  PlotDocument &d = Doc();
  d.ColorBasis = 1, d.Azimuth = 30, d.Elevation = 20, d.Contour3DAxes = 1;
  d.ManualScaleFlags = 1, d.TickMethod = 0, d.Settled.TickInterval[3] = 0;
  d.Settled.ExtentXLow = 4, d.Settled.ExtentXHigh = 6, d.Settled.ExtentYLow[1] = 4, d.Settled.ExtentYHigh[1] = 6;
  d.Settled.ExtentZLow = d.Settled.ExtentZHigh = 5;
  PixelCanvas canvas(200, 200);
  ASSERT_TRUE(PaintDocument(canvas));
  EXPECT_GT(d.Settled.TickInterval[3], 0);
  EXPECT_LE(d.Settled.TickInterval[3], 2);
  EXPECT_EQ(d.Settled.ExtentZLow, 5);
  EXPECT_EQ(d.Settled.ExtentZHigh, 5);
  EXPECT_GT(canvas.inked(), 0);
}

// The colour key of level-coloured symbols: a bar one Legend character wide ending one character left of the labels,
// which start 5 characters right of the plot area; the highest band on top. No key for colours by data set.
TEST_F(ScatterPictureTest, ColourKeyStandsRightOfThePlotAreaForLevelColours) {
  for (int basis : {0, 1}) {
    SCOPED_TRACE(basis);
    Sets({{5, 5, 1}, {6, 6, 9}});
    Doc().ColorBasis = basis;
    Doc().ShowLegend = 1, Doc().LegendSide = 3, Doc().LegendFreq = 0, Doc().NumberFormatZ = 0;
    PixelCanvas canvas(300, 200);
    ASSERT_TRUE(PaintDocument(canvas));
    const int right = static_cast<int>(std::trunc(Doc().Drawn.PlotRect[2]));
    ExpectTwoBandKey(canvas, Doc(), right + 1, kBlue, kRed, basis == 0, Doc().Drawn.PlotRect[2], 5);
  }
}

// A cube symbol (sizes in data units) shows the faces turned toward the viewer, outlined in black: its nearest
// corner, where three drawn faces meet, is black, and its farthest corner, behind them, is covered by their fill.
TEST_F(ScatterPictureTest, CubeSymbolsShowTheirNearFaces) {
  const struct { int azimuth, elevation; } views[] = {{30, 30}, {120, 40}, {210, 30}, {300, -30}};
  for (const auto &v : views) {
    SCOPED_TRACE(testing::Message() << v.azimuth << ", " << v.elevation);
    Sets({{5, 5, 5}});
    PlotDocument &d = Doc();
    d.ColorBasis = 1;
    d.SymbolType[1] = 389, d.SymbolSize[1] = 1, d.SymbolUnits = 1, d.OutlineSymbols = 1;
    d.Azimuth = v.azimuth, d.Elevation = v.elevation;
    PixelCanvas canvas(300, 300);
    ASSERT_TRUE(PaintDocument(canvas));
    double nearest[3] = {}, farthest[3] = {}, nearDepth = -1e300, farDepth = 1e300;
    for (int k = 0; k < 8; ++k) {
      const double q[3] = {k & 1 ? 5.5 : 4.5, k & 2 ? 5.5 : 4.5, k & 4 ? 5.5 : 4.5};
      double projected[3];
      kv_Project3D(kv_View3D(d), q[0], q[1], q[2], projected);
      if (projected[2] > nearDepth) nearDepth = projected[2], std::copy(q, q + 3, nearest);
      if (projected[2] < farDepth) farDepth = projected[2], std::copy(q, q + 3, farthest);
    }
    auto at = [&](const double *q) {
      const POINT p = NodeBoxDevice(q[0], q[1], q[2]);
      return canvas.at(p.x, p.y);
    };
    EXPECT_EQ(at(nearest), RGB(0, 0, 0));
    EXPECT_EQ(at(farthest), kRed);
  }
}

// The view metrics of a drawing for the window, in the document's two records: the device rectangle of the
// projected box (left, bottom, right, top) and the scale factors.
TEST_F(ScatterPictureTest, ViewMetricsHoldTheDeviceRectangleOfTheBox) {
  Sets({{5, 5, 5}});
  Doc().Azimuth = 30, Doc().Elevation = 30;
  Doc().ScaleFactorZ = 2;
  PixelCanvas canvas(300, 200);
  ASSERT_TRUE(PaintDocument(canvas));
  const double lo[3] = {4, 4, 8}, hi[3] = {6, 6, 12};  // Z scaled by 2
  RECT box{100000, 100000, -100000, -100000};
  for (int k = 0; k < 8; ++k) {
    const POINT p = BoxDevice(lo, hi, k & 1 ? 6 : 4, k & 2 ? 6 : 4, k & 4 ? 12 : 8);
    box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
  }
  for (const KORVEX_METRICS &m : {Doc().Drawn.LastViewMetrics, Doc().Drawn.Metrics}) {
    EXPECT_EQ(m.PlotX0, box.left);
    EXPECT_EQ(m.PlotY0, box.bottom);
    EXPECT_EQ(m.PlotX1, box.right);
    EXPECT_EQ(m.PlotY1, box.top);
    EXPECT_EQ(m.ZScale3D, 2);
  }
}

// Line segments between the nodes of a data set: black, in the data set's colour, or in the level colour of the node
// they start from (drawn with the nodes). Seen from above, their middle lies over the centre of the plot area.
TEST_F(ScatterPictureTest, SegmentsTakeTheColourTheirFlagsAsk) {
  const struct {
    const char *name;
    int basis, flags;
    COLORREF expected;
  } cases[] = {
      {"black", 0, 1, RGB(0, 0, 0)},
      {"level colour of the low node", 0, 1 | 8, kRed},
      {"data set colour", 1, 1 | 8, kRed},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Sets({{2, 5, 9}});
    PlotDocument &d = Doc();
    int result = 0;
    d.NumNodes = 2;
    kv_AllocPointArray(1, 1, result);
    ASSERT_EQ(result, 0);
    const double nodes[6] = {2, 5, 1, 8, 5, 9};
    std::copy(nodes, nodes + 6, d.PointData.get());
    d.NumPoints[1] = 2;
    d.SymbolSize[1] = 10;
    d.ColorBasis = c.basis, d.LineSegmentFlags = c.flags;
    PixelCanvas canvas(200, 200);
    ASSERT_TRUE(PaintDocument(canvas));
    const int x = static_cast<int>((d.Drawn.PlotRect[0] + d.Drawn.PlotRect[2]) / 2),
              y = static_cast<int>((d.Drawn.PlotRect[1] + d.Drawn.PlotRect[3]) / 2);
    int found = 0;
    for (int dy = -2; dy <= 2; ++dy) found += canvas.at(x, y + dy) == c.expected;
    EXPECT_GE(found, 1);
  }
}

// Black droplines three pixels wide, smoothed: the core of each line is black (the dropline pen, not the pen of the
// symbol drawn before) and its long sides are blended into the white page. Droplines of a parallel view are
// vertical, so a one-pixel line has no partial pixels: the sides show only on a line wider than one pixel.
TEST_F(ScatterPictureTest, SmoothedDroplinesKeepTheirPenAndBlendTheirSides) {
  for (int smooth : {0, 1}) {
    SCOPED_TRACE(smooth);
    Sets({{3, 5, 9}, {7, 5, 9}});
    PlotDocument &d = Doc();
    d.ColorBasis = 1, d.LineSegmentFlags = 2;
    d.Azimuth = 0, d.Elevation = 30;
    d.ShadowParams[0] = smooth;
    PixelCanvas first(300, 300);
    ASSERT_TRUE(PaintDocument(first));
    PixelCanvas canvas(300, 300);
    const DeviceMetrics m = CanvasMetrics(canvas);
    d.LineWidth[2] = 3 * m.WidthMM * 39.37 / m.WidthPixels;
    ASSERT_TRUE(PaintDocument(canvas));
    const double lo[3] = {2, 4, 8}, hi[3] = {8, 6, 10};
    for (double x : {3.0, 7.0}) {
      const POINT top = BoxDevice(lo, hi, x, 5, 9), foot = BoxDevice(lo, hi, x, 5, 8);
      const int cx = (top.x + foot.x) / 2, cy = (top.y + foot.y) / 2;
      EXPECT_EQ(canvas.at(cx, cy), RGB(0, 0, 0));
      int partial = 0;
      for (int dx = -4; dx <= 4; ++dx) partial += canvas.red(cx + dx, cy) > 0 && canvas.red(cx + dx, cy) < 255;
      EXPECT_EQ(partial >= 2, smooth != 0);
    }
  }
}

// The legend of the data sets at the legend position (the plot area's top left corner): a row per data set with a
// legend text, its symbol in its data-set colour a quarter inch wide, the text one Legend character beyond; a second
// column when MaxLegendRows is reached; nothing with the legend hidden.
TEST_F(ScatterPictureTest, LegendShowsEachDataSetsSymbolAndText) {
  const struct {
    const char *name;
    int flags, maxRows;
  } cases[] = {{"one column, framed", 1, 10}, {"one row a column", 0, 1}, {"hidden", 4, 10}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Sets({{2, 5, 5}, {8, 5, 5}});
    PlotDocument &d = Doc();
    d.ColorBasis = 1, d.Azimuth = 0;
    std::snprintf(d.Legend[1], sizeof d.Legend[1], "Alpha");
    std::snprintf(d.Legend[2], sizeof d.Legend[2], "B");
    d.Lname[0] = '\0';
    d.LegendFlags = c.flags, d.MaxLegendRows = c.maxRows;
    d.LegendLocation[0] = 0, d.LegendLocation[1] = 0;
    d.FirstCurveShown = 1, d.LastCurveShown = 2;
    d.FontColor[kFontLegend] = 0;
    PixelCanvas canvas(400, 300);
    ASSERT_TRUE(PaintDocument(canvas));
    const int cw = d.Drawn.FontCharWidth[kFontLegend], h = d.Drawn.FontLineHeight[kFontLegend];
    const DeviceMetrics m = CanvasMetrics(canvas);
    const int q = static_cast<int>(std::lround(m.PixelsPerInchX * 0.25));
    const int size =
        static_cast<int>(std::lround(d.Drawn.DrawScale * d.SymbolSize[1] * m.WidthPixels / (m.WidthMM * 39.37)));
    const int rh = std::max(h, size + 2);
    const int left = static_cast<int>(std::lround(d.Drawn.PlotRect[0])),
              top = static_cast<int>(std::lround(d.Drawn.PlotRect[3]));
    const int yc = top + h / 2;
    // The columns are centred in the box: one column leaves a Legend character either side, several leave one and a
    // half; a second column starts one character after the first's texts, its first row where the first's did.
    const bool two = c.maxRows == 1;
    const int xs1 = two ? left + 3 * cw / 2 : left + cw, xs2 = two ? d.Drawn.LegendHitRects[1].right + cw : xs1;
    const int y1 = yc - rh / 2 + rh, y2 = two ? yc + rh / 2 : y1 + rh;
    if (c.flags == 4) {
      EXPECT_EQ(d.Drawn.NumLegendEntries, 0);
      EXPECT_EQ(canvas.at(xs1 + q / 2, y1), kWhite);
      continue;
    }
    ASSERT_EQ(d.Drawn.NumLegendEntries, 2);
    EXPECT_EQ(canvas.at(xs1 + q / 2, y1), kRed);
    EXPECT_EQ(canvas.at(xs2 + q / 2, y2), kBlue);
    const POINT corner[2] = {{xs1, y1 + h / 2}, {xs2, y2 + h / 2}};
    for (int k = 1; k <= 2; ++k) {
      const RECT &hit = d.Drawn.LegendHitRects[k];
      EXPECT_EQ(hit.left, corner[k - 1].x);
      EXPECT_EQ(hit.bottom, corner[k - 1].y);
      EXPECT_GT(canvas.darkIn({hit.left + q + cw, hit.top, hit.right, hit.bottom}), 0);
    }
    EXPECT_EQ(canvas.at(left, top + 1) == RGB(0, 0, 0), c.flags == 1);
  }
}

// A fixed-size page whose box fills its plot area: the data-set legend at the plot area's top left corner would
// cover the box, so it stands beside it, clear of all the page draws without a legend. Its cube symbols, squares of
// an odd size in thousandths of an inch, stand apart row from row by a hundredth of an inch or more, in the window
// and in a bitmap drawn at six times its resolution.
TEST_F(ScatterPictureTest, TheLegendStandsBesideTheBoxWithItsSquaresApart) {
  for (const int resolution : {0, 600}) {
    SCOPED_TRACE(resolution);
    Sets({{2, 5, 5}, {8, 5, 5}, {5, 2, 5}});
    PlotDocument &d = Doc();
    for (int k = 1; k <= 3; ++k) {
      d.SymbolType[k] = 389, d.SymbolSize[k] = 180;  // 17 pixels on the screen, drawn 18
      std::snprintf(d.Legend[k], sizeof d.Legend[k], "Set %d", k);
    }
    d.Lname[0] = '\0';
    d.ColorBasis = 0, d.MaxLegendRows = 10;
    d.Contour3DAxes = 1, d.Azimuth = 30, d.Elevation = 30;
    d.LegendLocation[0] = 0, d.LegendLocation[1] = 0, d.LegendAlignment = 0;
    d.FirstCurveShown = 1, d.LastCurveShown = 3;
    d.UserSize = 1, d.PlotWidth = 2, d.PlotHeight = 1.5;
    const int scale = std::max(1, resolution / 100);
    const auto paint = [&](PixelCanvas &canvas) {
      const RECT all{0, 0, canvas.width() - 1, canvas.height() - 1};
      return kv_DrawDocumentToDC(kv_MakeDrawRequest(1, canvas.dc(), canvas.dc(), all, DrawPurpose::Window, resolution));
    };
    d.LegendFlags = 4;
    PixelCanvas bare(640 * scale, 480 * scale);
    ASSERT_TRUE(paint(bare));
    d.LegendFlags = 1;
    PixelCanvas canvas(640 * scale, 480 * scale);
    ASSERT_TRUE(paint(canvas));
    ASSERT_EQ(d.Drawn.NumLegendEntries, 3);
    const RECT box = d.Drawn.LegendBox;
    int covered = 0;
    for (int y = box.top; y <= box.bottom; ++y)
      for (int x = box.left; x <= box.right; ++x) covered += bare.at(x, y) != kWhite ? 1 : 0;
    EXPECT_EQ(covered, 0) << "the legend at " << box.left << "," << box.top << " covers the page";
    // The symbol column, a quarter inch from where the entries start, inside the frame: three runs of dark rows.
    const int perInch = static_cast<int>(CanvasMetrics(canvas).PixelsPerInchX) * scale;
    const LONG xs = d.Drawn.LegendHitRects[1].left, q = perInch / 4;
    std::vector<int> gaps;
    int last = -1, runs = 0;
    for (int y = box.top + 1; y < box.bottom; ++y) {
      bool dark = false;
      for (LONG x = xs; x < xs + q && !dark; ++x) dark = canvas.red(x, y) < 128;
      if (!dark) continue;
      if (last < 0 || y > last + 1) ++runs;
      if (last >= 0 && y > last + 1) gaps.push_back(y - last - 1);
      last = y;
    }
    EXPECT_EQ(runs, 3) << "squares touch";
    for (int gap : gaps) EXPECT_GE(gap, (perInch + 99) / 100);  // a hundredth of an inch, rounded up
  }
}

// Glyph symbols of the dingbat fonts keep each data set's colour where they are drawn plainly (no anti-aliasing):
// the nodes show red and blue, and each legend row shows its set's colour and no black.
TEST_F(ScatterPictureTest, GlyphSymbolsKeepTheirDataSetsColours) {
  Sets({{2, 5, 5}, {8, 5, 5}});
  PlotDocument &d = Doc();
  d.SymbolType[1] = kSymbolGlyphBase + 110, d.SymbolType[2] = kSymbolGlyphBase + 108;
  d.SymbolSize[1] = d.SymbolSize[2] = 200;
  d.ColorBasis = 1, d.Azimuth = 0;
  std::snprintf(d.Legend[1], sizeof d.Legend[1], "One");
  std::snprintf(d.Legend[2], sizeof d.Legend[2], "Two");
  d.Lname[0] = '\0';
  d.LegendFlags = 0, d.MaxLegendRows = 10;
  d.LegendLocation[0] = 0, d.LegendLocation[1] = 0;
  d.FirstCurveShown = 1, d.LastCurveShown = 2;
  d.FontColor[kFontLegend] = 0;
  PixelCanvas canvas(400, 300);
  ASSERT_TRUE(PaintDocument(canvas));
  ASSERT_EQ(d.Drawn.NumLegendEntries, 2);
  const RECT &legend = d.Drawn.LegendBox;
  const auto count = [&canvas](const RECT &r, COLORREF colour) {
    int n = 0;
    for (int y = std::max<int>(r.top, 0); y <= std::min<int>(r.bottom, canvas.height() - 1); ++y)
      for (int x = std::max<int>(r.left, 0); x <= std::min<int>(r.right, canvas.width() - 1); ++x)
        n += canvas.at(x, y) == colour ? 1 : 0;
    return n;
  };
  // The symbol column: a quarter inch from where each entry starts, the rows split halfway between the entries.
  const RECT &one = d.Drawn.LegendHitRects[1], &two = d.Drawn.LegendHitRects[2];
  const LONG q = std::lround(CanvasMetrics(canvas).PixelsPerInchX * 0.25), split = (one.bottom + two.top) / 2;
  const RECT rows[2] = {{one.left, legend.top, one.left + q, split},
                        {two.left, split + 1, two.left + q, legend.bottom}};
  EXPECT_GT(count(rows[0], kRed), 0);
  EXPECT_GT(count(rows[1], kBlue), 0);
  for (const RECT &row : rows) EXPECT_EQ(count(row, RGB(0, 0, 0)), 0);
  // The nodes, beside or below the legend.
  const RECT beside{legend.right + 1, 0, canvas.width() - 1, canvas.height() - 1};
  const RECT below{0, legend.bottom + 1, canvas.width() - 1, canvas.height() - 1};
  for (COLORREF colour : {kRed, kBlue}) EXPECT_GT(count(beside, colour) + count(below, colour), 0) << colour;
}

// A scatter page's margins: a Numbers character at either side, and right of the plot area the room of the colour
// key, which without a key (colours by data set or depth, or the key off) is four Legend characters.
TEST_F(ScatterPictureTest, ThePlotAreaKeepsTheScatterPagesMargins) {
  const struct {
    const char *name;
    int basis, legend;
  } cases[] = {{"colours by data set, key asked", 1, 1}, {"colours by depth, key asked", 2, 1}, {"key off", 0, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Sets({{2, 5, 1}, {8, 5, 9}});
    Doc().ColorBasis = c.basis, Doc().ShowLegend = c.legend;
    PixelCanvas canvas(300, 200);
    ASSERT_TRUE(PaintDocument(canvas));
    const int cw1 = Doc().Drawn.FontCharWidth[kFontNumbers], cw6 = Doc().Drawn.FontCharWidth[kFontLegend];
    EXPECT_EQ(Doc().Drawn.PlotRect[0], cw1);
    EXPECT_EQ(Doc().Drawn.PlotRect[2], canvas.width() - cw1 - 4 * cw6);
  }
}

// XYZV data sets coloured by their fourth value: the value's title stands over the colour key, its bottom half a
// Legend line above the key's top, from two Legend characters left of the key's labels; nothing there
// without a title.
TEST_F(ScatterPictureTest, TheFourthValuesTitleStandsOverTheColourKey) {
  for (const char *title : {"Speed", ""}) {
    SCOPED_TRACE(title);
    Sets({{2, 5, 1}, {8, 5, 9}});
    PlotDocument &d = Doc();
    d.DocumentKind = kKindXYZVSets;
    int result = 0;
    kv_AllocPointArray(1, 2, result);
    ASSERT_EQ(result, 0);
    const double nodes[8] = {2, 5, 1, 1, 8, 5, 9, 9};
    std::copy(nodes, nodes + 8, d.PointData.get());
    std::snprintf(d.YAxis[3], sizeof d.YAxis[3], "%s", title);
    d.ColorBasis = 0, d.ShowLegend = 1, d.LegendFreq = 0, d.NumberFormatY2 = 0;
    PixelCanvas canvas(300, 200);
    ASSERT_TRUE(PaintDocument(canvas));
    ExpectKeyTitle(canvas, d, title[0] != '\0');
  }
}

// A cropped copy covers the legend too: a legend three Numbers lines above the plot area lies inside the crop
// rectangle.
TEST_F(ScatterPictureTest, TheCropRectangleHoldsTheLegend) {
  Sets({{2, 5, 5}, {8, 5, 5}});
  PlotDocument &d = Doc();
  std::snprintf(d.Legend[1], sizeof d.Legend[1], "Alpha");
  d.LegendFlags = 1, d.MaxLegendRows = 10, d.FirstCurveShown = 1, d.LastCurveShown = 2;
  d.LegendLocation[0] = 0.5, d.LegendLocation[1] = -3;
  d.CropPicture = 1;
  PixelCanvas canvas(300, 240);
  ASSERT_TRUE(PaintDocument(canvas));
  ASSERT_EQ(d.Drawn.NumLegendEntries, 1);
  const RECT crop = WindowCropRect(canvas), &legend = d.Drawn.LegendBox;
  EXPECT_LE(crop.left, legend.left);
  EXPECT_LE(crop.top, legend.top);
  EXPECT_GE(crop.right, legend.right);
  EXPECT_GE(crop.bottom, legend.bottom);
}

// A note centred on a corner of the box and its leader to the opposite corner stand where the view projects them.
TEST_F(ScatterPictureTest, ANoteAndItsLeaderStandWhereTheViewProjectsThem) {
  constexpr COLORREF kInk = RGB(0, 160, 0);
  Sets({{5, 5, 5}});
  Doc().FontColor[kFontNote] = static_cast<int32_t>(kInk);
  uint32_t handle = 0;
  int count = 0;
  ASSERT_EQ(kv_AddNote(1, handle, count), 1);
  NoteRecord &note = *kv_NoteAt(handle);
  std::snprintf(note.Text, sizeof note.Text, "Corner");
  note.Flags = kNoteHasText | kNoteDataSpace | kNoteArrow;
  note.Anchor = 1 | 4;
  note.PosX = 4, note.PosY = 6, note.PosZ = 6;
  note.ArrowX = 6, note.ArrowY = 4, note.ArrowZ = 4;
  PixelCanvas canvas(300, 300);
  ASSERT_TRUE(PaintDocument(canvas));
  const POINT centre = NodeBoxDevice(4, 6, 6), tip = NodeBoxDevice(6, 4, 4);
  const RECT box = kv_DrawnNoteBox(Doc(), handle);
  EXPECT_LE(std::abs((box.left + box.right) / 2 - centre.x), 1);
  EXPECT_LE(std::abs((box.top + box.bottom) / 2 - centre.y), 1);
  bool reached = false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) reached = reached || canvas.at(tip.x + dx, tip.y + dy) == kInk;
  EXPECT_TRUE(reached) << "leader tip at " << tip.x << "," << tip.y;
  kv_DeleteAllNotes(1);
}

}  // namespace
