// The tick labels of a small 3D page stand apart: where the labels of a step would overprint, the axis takes a
// coarser step, and keeps two labels where they fit. Every kind drawn in 3D, as small windows and at small fixed sizes,
// with the boxes of its labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "mesh_fixture.h"
#include "painter/draw_to_dc.h"
#include "picture_fixture.h"
#include "pixel_canvas.h"

namespace {

double Surface(double x, double y) { return std::sin(x) * std::cos(y); }

class TickLabelRoomTest : public MeshTest {
 public:
  // z = sin(x) cos(y) over [0, 10] x [0, 10], as a grid.
  static void Grid(int method) {
    SetGrid(20, 20, 0, 10, 0, 10, Surface);
    Look(*g_DocTable[1], method);
  }
  // The same at 11 x 11 points, two triangles a cell.
  void Scattered(int kind, int method) {
    std::vector<std::array<double, 3>> nodes;
    std::vector<std::array<int, 3>> triangles;
    for (int j = 0; j <= 10; ++j)
      for (int i = 0; i <= 10; ++i) nodes.push_back({1.0 * i, 1.0 * j, Surface(i, j)});
    for (int j = 0; j < 10; ++j)
      for (int i = 0; i < 10; ++i) {
        const int a = j * 11 + i + 1;
        triangles.push_back({a, a + 1, a + 12});
        triangles.push_back({a, a + 12, a + 11});
      }
    SetNodes(nodes, kind);
    SetTriangles(triangles);
    PlotDocument &d = Doc();
    d.NumCurves = 1;
    d.DataXMin = 0, d.DataXMax = 10, d.Settled.YDataLow[1] = 0, d.Settled.YDataHigh[1] = 10;
    d.DataMin = -1, d.DataMax = 1;
    Look(d, method);
  }
  // Two data sets of five points each, of three or four values a point.
  void DataSets(int kind) {
    PlotDocument &d = Doc();
    d.DocumentKind = kind;
    d.NumNodes = 5, d.NumCurves = 2;
    int result = 0;
    kv_AllocPointArray(1, d.NumCurves, result);
    ASSERT_EQ(result, 0);
    const int stride = kind == kKindXYZVSets ? 4 : 3;
    for (int s = 0; s < 2; ++s) {
      for (int i = 0; i < 5; ++i) {
        double *p = d.PointData + (s * 5 + i) * stride;
        p[0] = 0.5 * i, p[1] = s + i % 2, p[2] = std::sin(i + s);
        if (stride == 4) p[3] = i * s;
      }
      d.NumPoints[s + 1] = 5, d.SymbolType[s + 1] = 1, d.SymbolSize[s + 1] = 50, d.SymbolFrequency[s + 1] = 1;
      d.CurveHidden[s + 1] = 0;
    }
    d.DataXMin = 0, d.DataXMax = 2, d.Settled.YDataLow[1] = 0, d.Settled.YDataHigh[1] = 2, d.DataMin = -1,
    d.DataMax = 1;
    Look(d, 0);
  }

  // The box with its axes and labels in the default view; shaded in the contour levels.
  static void Look(PlotDocument &d, int method) {
    SetPlainSurface(d, {RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0)}, RGB(0, 0, 0));
    d.ContourMethod = method;
    d.Contour3DAxes = 1;
    d.Azimuth = 30, d.Elevation = 30;
  }
};

// Each pair of boxes that overlap by more than a pixel each way (the boxes hold the font's leading), as text.
std::vector<std::string> Overlaps(const PlotDocument &d) {
  std::vector<RECT> boxes;
  for (int slot = 1; slot <= 3; ++slot)
    for (int k = 1; k <= d.Drawn.TickLabelRectCount[slot]; ++k) boxes.push_back(d.Drawn.TickLabelRects[slot][k]);
  std::vector<std::string> found;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const RECT &a = boxes[i], &b = boxes[j];
      if (std::min(a.right, b.right) - std::max(a.left, b.left) > 1 &&
          std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 1)
        found.push_back(std::to_string(a.left) + "," + std::to_string(a.top) + " and " + std::to_string(b.left) + "," +
                        std::to_string(b.top));
    }
  return found;
}

// Each pair of neighbouring labels of the X or Y axis side by side with less than a character of the numbers font
// between them, as text: such labels read as one number.
std::vector<std::string> RunTogether(const PlotDocument &d) {
  const int gap = d.Drawn.FontCharWidth[kFontNumbers];
  std::vector<std::string> found;
  for (int slot = 1; slot <= 2; ++slot)
    for (int k = 2; k <= d.Drawn.TickLabelRectCount[slot]; ++k) {
      const RECT &a = d.Drawn.TickLabelRects[slot][k - 1], &b = d.Drawn.TickLabelRects[slot][k];
      if (std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 1 &&
          std::max(a.left, b.left) - std::min(a.right, b.right) < gap)
        found.push_back(std::to_string(a.left) + "," + std::to_string(a.top) + " and " + std::to_string(b.left) + "," +
                        std::to_string(b.top));
    }
  return found;
}

TEST_F(TickLabelRoomTest, NoTwoTickLabelsOfASmall3DPageOverlap) {
  const struct Kind {
    const char *name;
    std::function<void(TickLabelRoomTest &)> make;
  } kinds[] = {
      {"surface", [](TickLabelRoomTest &) { Grid(0); }},
      {"waterfall", [](TickLabelRoomTest &) { Grid(2); }},
      {"3D bars", [](TickLabelRoomTest &) { Grid(4); }},
      {"mesh wireframe", [](TickLabelRoomTest &t) { t.Scattered(kKindScattered, 3); }},
      {"mesh surface", [](TickLabelRoomTest &t) { t.Scattered(kKindScattered, 0); }},
      {"4D surface", [](TickLabelRoomTest &t) { t.Scattered(kKindXYZV, 0); }},
      {"3D scatter plot", [](TickLabelRoomTest &t) { t.DataSets(kKindXYZSets); }},
      {"4D scatter plot", [](TickLabelRoomTest &t) { t.DataSets(kKindXYZVSets); }},
  };
  // Small windows, and small fixed sizes (inches) on a larger one, with the fewest labels the Z axis keeps: a scale is
  // read from two figures, but up to 2 x 1.5 inches a line of the numbers font is most of the Z edge and one fits.
  const struct Size {
    int width, height;
    double inchesWide, inchesHigh;
    int zFigures;
  } sizes[] = {{200, 150, 0, 0, 2},   {240, 180, 0, 0, 2},     {480, 360, 3.5, 2.5, 2}, {480, 360, 3, 2, 2},
               {480, 360, 2, 1.5, 1}, {480, 360, 1.5, 1.1, 1}, {480, 360, 1.5, 1, 1}};
  for (const Kind &kind : kinds)
    for (const Size &size : sizes) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(size.width) + " " + std::to_string(size.inchesWide) +
                   " x " + std::to_string(size.inchesHigh));
      kind.make(*this);
      PlotDocument &d = Doc();
      d.UserSize = size.inchesWide > 0 ? 1 : 0, d.PlotWidth = size.inchesWide, d.PlotHeight = size.inchesHigh;
      PixelCanvas canvas(size.width, size.height);
      ASSERT_TRUE(PaintDocument(canvas));
      for (int slot = 1; slot <= 3; ++slot)
        EXPECT_GE(d.Drawn.TickLabelRectCount[slot], slot == 3 ? size.zFigures : 2) << "axis " << slot;
      for (const std::string &overlap : Overlaps(d)) ADD_FAILURE() << "labels overlap at " << overlap;
      for (const std::string &pair : RunTogether(d)) ADD_FAILURE() << "labels run together at " << pair;
    }
}

}  // namespace
