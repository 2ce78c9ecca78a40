// A plot of fixed size is as many device pixels wide as its inches times the resolution it is drawn at, whatever
// its kind: the same document drawn as a 300 dpi bitmap and as a 100 dpi one, which a bitmap of 100 dpi or less
// draws at the resolution of its device.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "mesh_fixture.h"
#include "painter/draw_to_dc.h"
#include "picture_fixture.h"
#include "pixel_canvas.h"

namespace {

// The colour of everything that spans the plot area: the bands of a contour plot, the box, its floor and the
// surface of a 3D page seen from straight above, the plot background of a one-dimensional plot.
constexpr COLORREF kProbe = RGB(0, 160, 0);
constexpr double kWidthInches = 2, kHeightInches = 1.5;

class FixedSizeTest : public MeshTest {
 public:
  // X over [0, 4] and Y over [0, 3], as the plot's 2 x 1.5 inches: a box seen from straight above fills the plot
  // area. The 3D bars' box reaches half a cell beyond the grid, which is why they take a grid one cell smaller.
  static void Grid(double x1 = 4, double y1 = 3) {
    SetGrid(static_cast<int>(x1), static_cast<int>(y1), 0, x1, 0, y1, [](double x, double y) { return x + y; });
  }
  void Scattered() {
    SetNodes({{0, 0, 0}, {4, 0, 1}, {4, 3, 2}, {0, 3, 1}, {2, 1.5, 3}});
    SetTriangles({{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}});
    PlotDocument &d = Doc();
    d.DataXMin = 0, d.DataXMax = 4, d.Settled.YDataLow[1] = 0, d.Settled.YDataHigh[1] = 3;
    d.DataMin = 0, d.DataMax = 3;
  }
  // Two data sets of a node each, at opposite corners of the box; their symbols red.
  void DataSets() {
    PlotDocument &d = Doc();
    d.DocumentKind = kKindXYZSets;
    d.NumNodes = 1, d.NumCurves = 2;
    int result = 0;
    kv_AllocPointArray(1, d.NumCurves, result);
    ASSERT_EQ(result, 0);
    const double nodes[2][3] = {{0, 0, 0}, {4, 3, 1}};
    for (int s = 0; s < 2; ++s) {
      std::copy(nodes[s], nodes[s] + 3, d.PointData + 3 * s);
      d.NumPoints[s + 1] = 1, d.SymbolType[s + 1] = 261, d.SymbolSize[s + 1] = 50, d.SymbolFrequency[s + 1] = 1;
      d.CurveHidden[s + 1] = 0;
    }
    d.LineSegmentFlags = 0;
  }
  void Groups() {
    PlotDocument &d = Doc();
    d.DocumentKind = kKindOneD;
    int result = 0;
    kv_AllocateCurves(1, 2, 3, result);
    ASSERT_NE(result, 0);
    d.NumCurves = 2, d.FirstCurveShown = 1, d.LastCurveShown = 2;
    for (int g = 1; g <= 2; ++g) {
      d.NumPoints[g] = 3;
      for (int i = 1; i <= 3; ++i) kv_Y(d, i, g) = g * i;
    }
    d.Settled.YDataLow[1] = 1, d.Settled.YDataHigh[1] = 6;
    d.Legend[1][0] = d.Legend[2][0] = '\0';
  }

  // Levels of one colour, no key, every label and title off; a 3D page seen from straight above with X across.
  static void Plain(PlotDocument &d, bool view3D, int method) {
    d.Settled.View3D = view3D ? 1 : 0;
    d.ContourMethod = method;
    SetPalette(d, {kProbe});
    d.NumLevels = 1, d.CustomLevels = 0, d.ResetExtents = 0;
    d.Settled.ContourLow = d.DataMin, d.Settled.ContourHigh = d.DataMax;
    SetBare3D(d);
    d.NumberFormatX = d.NumberFormatY = d.NumberFormatZ = d.NumberFormatY2 = 12;
    d.Title1[0] = d.Title2[0] = d.Title3[0] = d.Title4[0] = d.XAxis[0] = d.YAxis[1][0] = d.YAxis[2][0] = '\0';
    d.Caption = 0;
    d.Azimuth = 90, d.Elevation = 90;
    d.Lighting = 0, d.DrawSides = 0, d.ContourGrid = 0;
    d.MajorGridLineWidth = d.MinorGridLineWidth = -1;
    if (view3D) {
      d.Contour3DAxes = 1;  // the box outlines the plot area in the probe colour, its floor filled with it
      d.AxisColor = static_cast<int32_t>(kProbe), d.bkPlotColor = static_cast<int32_t>(kProbe);
      d.BorderColor = static_cast<int32_t>(kProbe);
    }
  }

  // The width of the probe colour drawn for a fixed size with a resolution.
  static int DrawnWidth(int resolution) {
    PlotDocument &d = *g_DocTable[1];
    d.UserSize = 1, d.PlotWidth = kWidthInches, d.PlotHeight = kHeightInches;
    PixelCanvas canvas(1000, 800);
    const DrawRequest request =
        kv_MakeDrawRequest(1, canvas.dc(), canvas.dc(), RECT{0, 0, 1000, 800}, DrawPurpose::Picture, resolution);
    EXPECT_TRUE(kv_DrawDocumentToDC(request));
    const RECT bounds = canvas.boundsOf(kProbe);
    return bounds.right - bounds.left + 1;
  }
};

TEST_F(FixedSizeTest, EveryKindIsItsInchesTimesTheResolutionWide) {
  const struct Case {
    const char *name;
    std::function<void(FixedSizeTest &)> make;
  } cases[] = {
      {"contour plot", [](FixedSizeTest &) { Grid(), Plain(*g_DocTable[1], false, 0); }},
      {"mesh contour plot", [](FixedSizeTest &t) { t.Scattered(), Plain(t.Doc(), false, 0); }},
      {"surface", [](FixedSizeTest &) { Grid(), Plain(*g_DocTable[1], true, 0); }},
      {"waterfall", [](FixedSizeTest &) { Grid(), Plain(*g_DocTable[1], true, 2); }},
      {"3D bars", [](FixedSizeTest &) { Grid(3, 2), Plain(*g_DocTable[1], true, 4); }},
      {"mesh wireframe", [](FixedSizeTest &t) { t.Scattered(), Plain(t.Doc(), true, 3); }},
      {"mesh surface", [](FixedSizeTest &t) { t.Scattered(), Plain(t.Doc(), true, 0); }},
      {"3D scatter plot",
       [](FixedSizeTest &t) {
         t.DataSets(), Plain(t.Doc(), true, 0);
         SetPalette(t.Doc(), {RGB(255, 0, 0)});
       }},
      {"one-dimensional plot",
       [](FixedSizeTest &t) {
         t.Groups(), Plain(t.Doc(), false, 0);
         t.Doc().bkPlotColor = static_cast<int32_t>(kProbe);
       }},
  };
  PixelCanvas plain(1, 1);
  const int ownResolution = GetDeviceCaps(plain.dc(), LOGPIXELSX);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    c.make(*this);
    const int magnified = DrawnWidth(300), own = DrawnWidth(100);
    EXPECT_NEAR(magnified, kWidthInches * 300, kWidthInches * 300 * 0.02);
    EXPECT_NEAR(own, kWidthInches * ownResolution, kWidthInches * ownResolution * 0.02);
  }
}

}  // namespace
