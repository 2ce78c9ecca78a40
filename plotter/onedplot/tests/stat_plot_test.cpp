#include "onedplot/stat_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "axes/number_format.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
#include "drawing/document_fonts.h"
#include "manual_size_refit.h"
#include "painter/document_painter.h"
#include "output/document_pictures.h"
#include "painter/draw_to_dc.h"
#include "picture_room_check.h"
#include "pixel_canvas.h"

namespace {

constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

class StatPlotTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    kv_InitNewDocument(1, 0);
    PlotDocument &d = doc();
    d.DocumentKind = kKindOneD;
    d.NumberFormatX = d.NumberFormatY = kFormatNone;
    d.Title1[0] = d.Title2[0] = d.Title3[0] = d.Title4[0] = d.XAxis[0] = d.YAxis[1][0] = '\0';
    d.GridType = 1;
    d.stat_drawlegend = 0;
  }
  PlotDocument &doc() { return *g_DocTable[1]; }

  // The groups as curves, with their data extents as the intake leaves them.
  void Groups(const std::vector<std::vector<double>> &values) {
    size_t longest = 1;
    for (const auto &v : values) longest = std::max(longest, v.size());
    int result = 0;
    kv_AllocateCurves(1, static_cast<int>(values.size()), static_cast<int>(longest), result);
    ASSERT_NE(result, 0);
    PlotDocument &d = doc();
    d.NumCurves = static_cast<int>(values.size());
    d.FirstCurveShown = 1;
    d.LastCurveShown = d.NumCurves;
    double low = values[0][0], high = values[0][0];
    for (size_t g = 0; g < values.size(); ++g) {
      d.NumPoints[g + 1] = static_cast<int>(values[g].size());
      std::snprintf(d.Legend[g + 1], sizeof d.Legend[g + 1], "G%zu", g + 1);
      for (size_t i = 0; i < values[g].size(); ++i) {
        kv_Y(d, static_cast<int>(i + 1), static_cast<int>(g + 1)) = values[g][i];
        low = std::min(low, values[g][i]);
        high = std::max(high, values[g][i]);
      }
    }
    d.Settled.YDataLow[1] = low;
    d.Settled.YDataHigh[1] = high;
  }
  // One group 2 5 2 2 as a dot graph of red dots in duplicate grouping.
  void DuplicateDotGroup() {
    Groups({{2, 5, 2, 2}});
    PlotDocument &d = doc();
    d.stat_plottype = 1;
    d.DotGrouping = 0;
    d.DotColor = static_cast<int32_t>(kRed);
  }
  bool Paint(PixelCanvas &canvas, DrawPurpose purpose = DrawPurpose::Window) {
    HDC dc = canvas.dc();
    return kv_DrawDocumentToDC(
        kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, canvas.width() - 1, canvas.height() - 1}, purpose));
  }

  // Device places from the plot rectangle and extents the drawing left in the record.
  int GroupAt(double t) const {
    const PlotDocument &d = *g_DocTable[1];
    const double f = (t - 0.5) / d.NumCurves;
    return static_cast<int>(std::lround(d.stat_rotated
                                            ? d.Drawn.PlotRect[3] + f * (d.Drawn.PlotRect[1] - d.Drawn.PlotRect[3])
                                            : d.Drawn.PlotRect[0] + f * (d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0])));
  }
  int ValueAt(double v) const {
    const PlotDocument &d = *g_DocTable[1];
    const double f = (v - d.Settled.ExtentYLow[1]) / (d.Settled.ExtentYHigh[1] - d.Settled.ExtentYLow[1]);
    return static_cast<int>(std::lround(d.stat_rotated
                                            ? d.Drawn.PlotRect[0] + f * (d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0])
                                            : d.Drawn.PlotRect[1] + f * (d.Drawn.PlotRect[3] - d.Drawn.PlotRect[1])));
  }
  // The pixel at group coordinate g and value coordinate v.
  COLORREF At(const PixelCanvas &canvas, int g, int v) const {
    return g_DocTable[1]->stat_rotated ? canvas.at(v, g) : canvas.at(g, v);
  }
  // Whether the colour is within r pixels of the place.
  bool Near(const PixelCanvas &canvas, int g, int v, COLORREF colour, int r) const {
    for (int a = -r; a <= r; ++a)
      for (int b = -r; b <= r; ++b)
        if (At(canvas, g + a, v + b) == colour) return true;
    return false;
  }
  // The box width at 96 dpi: 250 thousandths of an inch.
  static constexpr int kBox = 24;
  void CheckBoxPlot(const PixelCanvas &canvas) const;
};

// Group 1: 0..10 with 20 and 30: quartiles 3 and 9, fences 18 and 27, so 20 is an outlier and 30 an extreme; the
// non-outlier whisker ends at 10. Group 2: 10 12 14 16 18, quartiles 12 and 16.
void StatPlotTest::CheckBoxPlot(const PixelCanvas &canvas) const {
  const int g1 = GroupAt(1), g2 = GroupAt(2);
  for (double v : {3.5, 4.5, 8.5}) EXPECT_EQ(At(canvas, g1 + 3, ValueAt(v)), kGrey) << v;
  for (double v : {2.5, 9.5}) EXPECT_NE(At(canvas, g1 + 3, ValueAt(v)), kGrey) << v;
  EXPECT_NE(At(canvas, g1 + kBox / 2 + 3, ValueAt(5)), kGrey);
  EXPECT_EQ(At(canvas, g2 + 3, ValueAt(13)), kGrey);
  EXPECT_NE(At(canvas, g2 + 3, ValueAt(11)), kGrey);
  // The whisker above the box, its cap at 10, nothing between it and the outlier.
  EXPECT_TRUE(Near(canvas, g1, ValueAt(9.7), kBlack, 1));
  EXPECT_TRUE(Near(canvas, g1 + kBox / 2 - 2, ValueAt(10), kBlack, 1));
  EXPECT_FALSE(Near(canvas, g1, ValueAt(14), kBlack, 1));
  // The median symbol, the outlier and the extreme.
  EXPECT_EQ(At(canvas, g1, ValueAt(6)), kBlack);
  EXPECT_TRUE(Near(canvas, g1, ValueAt(20), kMagenta, 3));
  EXPECT_FALSE(Near(canvas, g1, ValueAt(20), kBlue, 3));
  EXPECT_TRUE(Near(canvas, g1, ValueAt(30), kBlue, 3));
  EXPECT_FALSE(Near(canvas, g2, ValueAt(20), kMagenta, 3));
}

TEST_F(StatPlotTest, BoxPlotFiguresStandAtTheirValues) {
  Groups({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30}, {10, 12, 14, 16, 18}});
  doc().WhiskerLimitKind = 1;
  PixelCanvas canvas(400, 300);
  ASSERT_TRUE(Paint(canvas));
  EXPECT_DOUBLE_EQ(doc().Settled.ExtentXLow, 0.5);
  EXPECT_DOUBLE_EQ(doc().Settled.ExtentXHigh, 2.5);
  EXPECT_LE(doc().Settled.ExtentYLow[1], 0);
  EXPECT_GE(doc().Settled.ExtentYHigh[1], 30);
  CheckBoxPlot(canvas);
}

TEST_F(StatPlotTest, RotatedBoxPlotPutsGroupOneAtTheTop) {
  Groups({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30}, {10, 12, 14, 16, 18}});
  doc().WhiskerLimitKind = 1;
  doc().stat_rotated = 1;
  doc().Legend[2][0] = '\0';
  const int32_t formatX = doc().NumberFormatX = kFormatDefault;
  PixelCanvas canvas(400, 300);
  ASSERT_TRUE(Paint(canvas));
  EXPECT_LT(GroupAt(1), GroupAt(2));
  EXPECT_EQ(doc().NumberFormatX, formatX);
  // Names stand left of the plot beside their slots; group 2's is empty.
  auto inkLeftOfPlot = [&](int y) {
    for (int x = 0; x < static_cast<int>(doc().Drawn.PlotRect[0]) - 2; ++x)
      for (int dy = -3; dy <= 3; ++dy)
        if (canvas.at(x, y + dy) != RGB(255, 255, 255)) return true;
    return false;
  };
  EXPECT_TRUE(inkLeftOfPlot(GroupAt(1)));
  EXPECT_FALSE(inkLeftOfPlot(GroupAt(2)));
  EXPECT_DOUBLE_EQ(doc().Settled.ExtentXLow, 0.5);
  CheckBoxPlot(canvas);
}

TEST_F(StatPlotTest, BoxAndWhiskersCanBeLeftOut) {
  Groups({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
  doc().DrawBox = 0;
  doc().DrawWhiskers = 0;
  doc().GridType = 2;
  PixelCanvas canvas(300, 240);
  ASSERT_TRUE(Paint(canvas));
  for (double v : {1.5, 4.0, 8.0}) EXPECT_FALSE(Near(canvas, GroupAt(1), ValueAt(v), kGrey, 2)) << v;
  for (double v : {1.5, 8.5}) EXPECT_FALSE(Near(canvas, GroupAt(1), ValueAt(v), kBlack, 1)) << v;
  EXPECT_EQ(At(canvas, GroupAt(1), ValueAt(5)), kBlack);
}

// A box a quarter of an inch wide (250 thousandths) on the display and on a bitmap drawn at 300 dots an inch, on a
// plot that fills its page. Drawn as the window's picture, the record keeps the plot rectangle the places come from.
TEST_F(StatPlotTest, BoxesKeepTheirInchesAtEveryResolution) {
  Groups({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
  doc().BoxColor = static_cast<int32_t>(kRed);
  doc().BoxBorderWidth = 0;
  for (const int resolution : {0, 300}) {
    SCOPED_TRACE(resolution);
    PixelCanvas canvas(1200, 900);
    HDC dc = canvas.dc();
    ASSERT_TRUE(
        kv_DrawDocumentToDC(kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 1199, 899}, DrawPurpose::Window, resolution)));
    const int dpi = resolution > 0 ? resolution : GetDeviceCaps(dc, LOGPIXELSX);
    // The run of red across the box between its quartiles, away from the median's symbol.
    const int y = ValueAt(3.5);
    int left = GroupAt(1), right = left;
    ASSERT_EQ(canvas.at(left, y), kRed);
    while (left > 0 && canvas.at(left - 1, y) == kRed) --left;
    while (right + 1 < canvas.width() && canvas.at(right + 1, y) == kRed) ++right;
    EXPECT_NEAR(right - left + 1, 0.25 * dpi, 1.5);
  }
}

// A reference line at 7 across the plot (red, 0.03 inch), and one at 2 labelled on the plot, on both orientations.
TEST_F(StatPlotTest, ReferenceLinesCrossThePlotAtTheirValues) {
  for (int32_t rotated : {0, 1}) {
    SCOPED_TRACE(rotated);
    Groups({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    doc().stat_rotated = rotated;
    doc().NumRefLines = 2;
    const struct {
      int32_t flags;
      double value;
      COLORREF colour;
      const char *label;
    } lines[] = {{1, 7, kRed, ""}, {7, 2, kBlue, "Floor"}};
    for (int r = 1; r <= 2; ++r) {
      ReferenceLine &line = doc().RefLines[r];
      line.RefLineFlags = lines[r - 1].flags;
      line.RefLineType = 1;
      line.RefLineWidth = 30;
      line.RefLineColor = static_cast<int32_t>(lines[r - 1].colour);
      line.RefLineValue = lines[r - 1].value;
      std::memset(line.RefLineText, ' ', sizeof line.RefLineText);
      std::memcpy(line.RefLineText, lines[r - 1].label, std::strlen(lines[r - 1].label));
    }
    PixelCanvas canvas(400, 300);
    ASSERT_TRUE(Paint(canvas));
    // Away from the box, near both ends of the group axis.
    for (double t : {0.6, 1.4}) {
      EXPECT_EQ(At(canvas, GroupAt(t), ValueAt(7)), kRed) << t;
      EXPECT_FALSE(Near(canvas, GroupAt(t), ValueAt(8), kRed, 2)) << t;
      EXPECT_EQ(At(canvas, GroupAt(t), ValueAt(2)), kBlue) << t;
    }
  }
}

// One group 2 5 2 2 in duplicate grouping: three 2s side by side, one step (1.25 dots of 50 thousandths) apart,
// starting half a gap (250 thousandths) left of the group's dot centre; the confidence bar (2 to 3.5) at the centre.
TEST_F(StatPlotTest, DotGraphStacksDuplicates) {
  DuplicateDotGroup();
  PlotDocument &d = doc();
  d.CLColor = static_cast<int32_t>(kBlue);
  d.CLLineWidth = 20;
  PixelCanvas canvas(300, 240);
  ASSERT_TRUE(Paint(canvas));
  const int gap = 24, step = 6, stacked = 3;
  const int centre = GroupAt(1) + (stacked * step + gap) / 2;
  for (int k = 0; k < stacked; ++k) EXPECT_EQ(At(canvas, centre - gap / 2 - k * step, ValueAt(2)), kRed) << k;
  EXPECT_NE(At(canvas, centre - gap / 2 - stacked * step, ValueAt(2)), kRed);
  EXPECT_EQ(At(canvas, centre - gap / 2, ValueAt(5)), kRed);
  EXPECT_NE(At(canvas, centre - gap / 2 - step, ValueAt(5)), kRed);
  EXPECT_TRUE(Near(canvas, centre, ValueAt(3.45), kBlue, 1));
  EXPECT_FALSE(Near(canvas, centre, ValueAt(4), kBlue, 1));
  EXPECT_EQ(At(canvas, centre, ValueAt(2.75)), kBlack);  // the mean
  EXPECT_EQ(d.Drawn.GroupWidth, gap);
  EXPECT_EQ(d.Drawn.GroupOffset, (stacked * step + gap) / 2);
}

// Symbol sizes of 0 are drawn at their defaults (dots 50 thousandths of an inch, so stacked as above; centre and
// confidence-limit symbols 125), and the user's 0s stay in the record for the dialogs and the files.
TEST_F(StatPlotTest, ZeroSymbolSizesDrawAtDefaultsAndStayZero) {
  DuplicateDotGroup();
  PlotDocument &d = doc();
  d.CLSymbol = 1;
  d.MeanSymbolSize = d.DotSymbolSize = d.CLSymbolSize = 0;
  PixelCanvas canvas(300, 240);
  ASSERT_TRUE(Paint(canvas));
  const int gap = 24, step = 6, stacked = 3;
  const int centre = GroupAt(1) + (stacked * step + gap) / 2;
  for (int k = 0; k < stacked; ++k) EXPECT_EQ(At(canvas, centre - gap / 2 - k * step, ValueAt(2)), kRed) << k;
  EXPECT_EQ(d.Drawn.GroupOffset, (stacked * step + gap) / 2);
  EXPECT_EQ(d.MeanSymbolSize, 0);
  EXPECT_EQ(d.DotSymbolSize, 0);
  EXPECT_EQ(d.CLSymbolSize, 0);
}

// The enhanced metafile of a box plot and of a dot graph, played back: the figures keep their colours and their
// order along the value axis (group 1's extreme 30 above its outlier 20 above its box).
TEST_F(StatPlotTest, MetafilesCarryTheFigures) {
  Groups({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30}});
  doc().WhiskerLimitKind = 1;
  doc().DotColor = static_cast<int32_t>(kRed);
  for (int32_t type : {0, 1}) {
    SCOPED_TRACE(type);
    doc().stat_plottype = type;
    HENHMETAFILE metafile = kv_RecordEnhMetafile(1, "groups");
    ASSERT_NE(metafile, nullptr);
    PixelCanvas canvas(400, 300);
    const RECT frame{0, 0, 399, 299};
    ASSERT_TRUE(PlayEnhMetaFile(canvas.dc(), metafile, &frame));
    DeleteEnhMetaFile(metafile);
    // The mean height of the pixels of a colour, or -1 without any.
    auto height = [&](COLORREF colour) {
      long sum = 0, count = 0;
      for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
          if (canvas.at(x, y) == colour) sum += y, ++count;
      return count > 0 ? static_cast<double>(sum) / count : -1.0;
    };
    if (type == 0) {
      const double box = height(kGrey), outlier = height(kMagenta), extreme = height(kBlue);
      ASSERT_GE(box, 0);
      ASSERT_GE(outlier, 0);
      EXPECT_LT(extreme, outlier);
      EXPECT_LT(outlier, box);
      EXPECT_GE(extreme, 0);
    } else {
      EXPECT_GE(height(kRed), 0);  // the dots
    }
  }
}

// A zero value with log scaling: the plot is drawn linear and the document's switch is off afterwards; a picture
// leaves the record alone.
TEST_F(StatPlotTest, NonPositiveValuesTurnLogScalingOff) {
  Groups({{0, 1, 2, 3}});
  doc().Settled.stat_logscale = 1;
  const std::vector<char> before(reinterpret_cast<const char *>(&doc()),
                                 reinterpret_cast<const char *>(&doc()) + sizeof(PlotDocument));
  PixelCanvas picture(300, 240);
  ASSERT_TRUE(Paint(picture, DrawPurpose::Picture));
  EXPECT_GT(picture.inked(), 0);
  EXPECT_EQ(std::memcmp(before.data(), &doc(), sizeof(PlotDocument)), 0);
  PixelCanvas canvas(300, 240);
  ASSERT_TRUE(Paint(canvas));
  EXPECT_EQ(doc().Settled.stat_logscale, 0);
  EXPECT_EQ(At(canvas, GroupAt(1) + 3, ValueAt(0.9)), kGrey);  // inside the box from 0.75 to 2.25
}

TEST_F(StatPlotTest, ADocumentWithoutGroupsIsNotDrawn) {
  doc().NumCurves = 0;
  PixelCanvas canvas(200, 150);
  EXPECT_FALSE(Paint(canvas));
  EXPECT_EQ(canvas.inked(), 0);
}

// A legend whose place lies over a group's box slides clear of the plot, its groups and their names on a page with
// room beside a fixed 2 x 1.5 inch plot; one the user placed stays there.
TEST_F(StatPlotTest, ALegendOverAGroupSlidesClearUnlessTheUserPlacedIt) {
  Groups({{0, 5, 10, 15, 20, 25, 30}, {0, 5, 10, 15, 20, 25, 30}});
  PlotDocument &d = doc();
  d.stat_drawlegend = 1;
  d.UserSize = 1;
  d.PlotWidth = 2, d.PlotHeight = 1.5;
  d.LegendLocation[0] = 0.25, d.LegendLocation[1] = 0.5;  // centred on group 1, halfway up
  d.LegendAlignment = 1 | 4;
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed by the user" : "at its own place");
    d.LegendFlags = placed ? (d.LegendFlags | kLegendPlacedByUser) : (d.LegendFlags & ~kLegendPlacedByUser);
    PixelCanvas canvas(800, 300);
    ASSERT_TRUE(Paint(canvas));
    const RECT legend = doc().Drawn.LegendBox;
    const int g1 = GroupAt(1), middle = ValueAt(15);
    const bool overGroup1 = legend.left <= g1 && g1 <= legend.right && legend.top <= middle && middle <= legend.bottom;
    EXPECT_EQ(overGroup1, placed);
    if (!placed) {
      EXPECT_GT(legend.left, static_cast<LONG>(doc().Drawn.PlotRect[2]));
      EXPECT_LE(legend.right, canvas.width() - 1);
    }
  }
}

// Whiskers at the non-outlier limits widen the legend ("Non-outlier Max"); at a new document's place, the plot's top
// left, the legend stays clear of every group's figure: each pixel of a box, outlier or extreme symbol drawn without the
// legend is drawn with it too, at window size and at a fixed 2 x 1.5 in.
TEST_F(StatPlotTest, AWidenedLegendLeavesEveryGroupsFigureSeen) {
  constexpr COLORREF kGreen = RGB(0, 160, 0);
  for (const double inches : {0.0, 2.0}) {
    SCOPED_TRACE(inches);
    std::vector<std::vector<double>> groups;
    for (int g = 0; g < 4; ++g) {
      std::vector<double> values;
      for (int j = 1; j <= 12; ++j) values.push_back(20 + 2 * j + 4 * g);
      groups.push_back(values);
    }
    groups[0].back() = 95;  // far above the rest: an extreme
    Groups(groups);
    PlotDocument &d = doc();
    d.stat_plottype = 0;
    d.WhiskerLimitKind = 1;
    d.OutlierFlags = 3;
    d.BoxColor = static_cast<int32_t>(kGreen), d.OutlierColor = static_cast<int32_t>(kBlue);
    d.ExtremeColor = static_cast<int32_t>(kMagenta);
    d.LegendLocation[0] = d.LegendLocation[1] = 0, d.LegendAlignment = 0;
    d.LegendFlags = 1 | 2;
    d.UserSize = inches > 0 ? 1 : 0, d.PlotWidth = inches, d.PlotHeight = 0.75 * inches;
    d.stat_drawlegend = 0;
    PixelCanvas bare(640, 480);
    ASSERT_TRUE(Paint(bare));
    d.stat_drawlegend = 1;
    PixelCanvas shown(640, 480);
    ASSERT_TRUE(Paint(shown));
    int figure = 0, hidden = 0;
    for (int y = 0; y < bare.height(); ++y)
      for (int x = 0; x < bare.width(); ++x)
        if (const COLORREF c = bare.at(x, y); c == kGreen || c == kBlue || c == kMagenta) {
          ++figure;
          hidden += shown.at(x, y) != c;
        }
    ASSERT_GT(figure, 0);
    EXPECT_EQ(hidden, 0) << "of " << figure << " figure pixels; the legend at " << doc().Drawn.LegendBox.left << ","
                         << doc().Drawn.LegendBox.top << " - " << doc().Drawn.LegendBox.right << ","
                         << doc().Drawn.LegendBox.bottom;
  }
}

// Pictures anchored on the page make room as in every page layout.
TEST_F(StatPlotTest, PicturesOnThePageMakeTheirRoom) {
  Groups({{1, 2, 3, 4, 5}, {2, 4, 6}});
  PixelCanvas canvas(600, 400);
  ASSERT_TRUE(Paint(canvas));
  ExpectRoomForPagePictures(doc(), canvas.width() - 1, [&] { return Paint(canvas); });
}

// A fixed plot size the output cannot hold with the room its surroundings take (here, without group names, a Numbers
// line above the plot, three average characters of the Numbers font on either side, two Numbers lines and an X Axis
// line below, and for a dot graph a Legend line for its note): on the
// window and on the printer the fonts are made again at the ratio of the page to what the plot and that room take,
// and again with the smaller fonts while the ratio stays below 0.995, at most 10 times; then the plot takes the
// largest size of its shape the room left by those fonts holds, centred in it, and that share is its page scale.
// A dot graph's note on its stacked points keeps to its plot: it ends at the plot's right edge (less its closing
// blank), below the plot, whatever room the output leaves beside the plot.
TEST_F(StatPlotTest, TheDotGraphsNoteEndsAtThePlotsRightEdge) {
  for (const double inches : {0.0, 2.0}) {
    SCOPED_TRACE(inches);
    DuplicateDotGroup();
    PlotDocument &d = doc();
    d.FontColor[kFontLegend] = static_cast<int32_t>(kBlue);
    d.UserSize = inches > 0 ? 1 : 0, d.PlotWidth = inches, d.PlotHeight = 0.75 * inches;
    PixelCanvas canvas(640, 480);
    ASSERT_TRUE(Paint(canvas));
    const int plotRight = static_cast<int>(d.Drawn.PlotRect[2]), plotBottom = static_cast<int>(d.Drawn.PlotRect[1]);
    int inkRight = -1;
    for (int y = plotBottom + 1; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        if (const COLORREF c = canvas.at(x, y); GetBValue(c) > 150 && GetRValue(c) < 100 && GetGValue(c) < 100)
          inkRight = std::max(inkRight, x);  // the note's blue, smoothed at its glyphs' edges
    ASSERT_GE(inkRight, 0) << "no note below the plot";
    EXPECT_LE(inkRight, plotRight);
    EXPECT_GE(inkRight, plotRight - 2 * d.Drawn.FontCharWidth[kFontLegend]);
  }
}

TEST_F(StatPlotTest, AFixedSizeTheOutputCannotHoldShrinksTheFontsAndThenThePlot) {
  Groups({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 12, 14, 16, 18}});
  doc().Legend[1][0] = doc().Legend[2][0] = '\0';
  HDC printer = CreateDCA(nullptr, "PDF", nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  ASSERT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
  const int paperW = GetDeviceCaps(printer, HORZRES), paperH = GetDeviceCaps(printer, VERTRES);
  PixelCanvas small(300, 225), large(600, 450);
  const struct {
    const char *name;
    HDC dc;
    int width, height;  // the page
    double inchesW, inchesH;
    int plotType;  // 0 box plot, 1 dot graph
    bool shrinks;
  } cases[] = {
      {"6 x 4.5 in in a small window", small.dc(), 300, 225, 6, 4.5, 0, true},
      {"a tall size in a window", large.dc(), 600, 450, 0.5, 6, 0, true},
      {"a wide size in a window", large.dc(), 600, 450, 8, 1, 0, true},
      {"a size the window holds", large.dc(), 600, 450, 2, 1.5, 0, false},
      {"a dot graph of 6 x 4.5 in in a small window", small.dc(), 300, 225, 6, 4.5, 1, true},
      {"a size beyond the paper", printer, paperW, paperH, 1, 40, 0, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    PlotDocument &d = doc();
    d.UserSize = 1, d.PlotWidth = c.inchesW, d.PlotHeight = c.inchesH;
    d.stat_plottype = c.plotType;
    const double W = c.inchesW * GetDeviceCaps(c.dc, LOGPIXELSX), H = c.inchesH * GetDeviceCaps(c.dc, LOGPIXELSY);
    const double right = c.width - 1, bottom = c.height - 1;
    const auto roomW = [&](const SlotFonts &f) { return right - 6 * f.width[kFontNumbers]; };
    const auto below = [&](const SlotFonts &f) {
      return 2 * f.height[kFontNumbers] + f.height[kFontXAxis] + c.plotType * f.height[kFontLegend];
    };
    const auto roomH = [&](const SlotFonts &f) { return bottom - f.height[kFontNumbers] - below(f); };
    SlotFonts fonts = SlotFontsMadeAt(c.dc, d, 1);
    int shrinks = 0;
    for (; shrinks < 10; ++shrinks) {
      const double ratio = std::min(c.width / (W + c.width - roomW(fonts)), c.height / (H + c.height - roomH(fonts)));
      if (ratio >= 0.995) break;
      fonts = SlotFontsMadeAt(c.dc, d, ratio);
    }
    EXPECT_EQ(shrinks > 0, c.shrinks);
    const double kept = std::min({1.0, roomW(fonts) / W, roomH(fonts) / H});
    const DrawPurpose purpose = c.dc == printer ? DrawPurpose::Picture : DrawPurpose::Window;
    std::unique_ptr<const PlotDocument> final_record;
    ASSERT_TRUE(kv_DrawDocument(kv_MakeDrawRequest(1, c.dc, c.dc, RECT{0, 0, c.width - 1, c.height - 1}, purpose),
                                &final_record));
    const PlotDocument &drawn = *final_record;
    EXPECT_TRUE(DrawnSlotFonts(drawn) == fonts);
    const double *r = drawn.Drawn.PlotRect;  // left, bottom, right, top
    EXPECT_NEAR(r[2] - r[0], kept * W, 1e-6);
    EXPECT_NEAR(r[1] - r[3], kept * H, 1e-6);
    EXPECT_NEAR(r[0] + r[2], right, 1e-6);
    EXPECT_NEAR(r[1] + r[3], fonts.height[kFontNumbers] + bottom - below(fonts), 1e-6);
    EXPECT_DOUBLE_EQ(drawn.Drawn.DrawScale, kept);
    EXPECT_DOUBLE_EQ(drawn.Drawn.FontScale, kept);
  }
  DeleteDC(printer);
}

}  // namespace
