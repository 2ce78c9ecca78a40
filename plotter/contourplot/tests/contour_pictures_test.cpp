// Pictures of gridded and triangulated documents read back pixel by pixel: where the bands, lines and key boxes
// fall is computed from the drawing rules and compared with the canvas.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "contour/contour_levels.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "painter/draw_to_dc.h"
#include "picture_fixture.h"
#include "picture_room_check.h"
#include "pixel_canvas.h"
#include "scattered/document_mesh.h"
#include "support/status_bar.h"
#include "text/note_chain.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

const COLORREF kColors[] = {RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),
                            RGB(255, 200, 0), RGB(0, 200, 200), RGB(200, 0, 200)};

class ContourPictureTest : public DocumentTest {
 protected:
  PlotDocument &doc() { return *g_DocTable[1]; }

  // Settings every picture here shares: custom colours (one per band or line), no axes, no legend, white canvas.
  void Style(int method, int colours) {
    PlotDocument &d = doc();
    d.ContourMethod = method;
    SetPalette(d, {kColors, kColors + colours});
    SetBare(d);
    d.LegendSide = 1;
    d.LineWidth[1] = d.LineWidth[2] = 0;  // one-pixel lines
    d.AxisLineWidth = -1;
  }

  // Shaded bands of n colours over a 10 x 10 grid of z = x on [0, 10]^2, n levels over 0..10.
  void Bands(int n) {
    Style(0, n);
    SetGrid(10, 10, 0, 10, 0, 10, [](double x, double) { return x; });
    doc().NumLevels = n, doc().Settled.ContourLow = 0, doc().Settled.ContourHigh = 10;
  }

  // Scattered points on a side x side square over [0, 10]^2 with z = x, triangulated; five levels over 0..10.
  bool Ramp(int side) {
    std::vector<std::array<double, 3>> points;
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i)
        points.push_back({i * 10.0 / (side - 1), j * 10.0 / (side - 1), i * 10.0 / (side - 1)});
    doc().NumLevels = 5, doc().Settled.ContourLow = 0, doc().Settled.ContourHigh = 10;
    return Triangulated(points);
  }

  // The points (x, y, z) within [0, 10]^2, triangulated.
  bool Triangulated(const std::vector<std::array<double, 3>> &points) {
    PlotDocument &d = doc();
    d.DocumentKind = kKindScattered;
    d.NumNodes = static_cast<int>(points.size());
    int result = 0;
    kv_AllocPointArray(1, 1, result);
    if (result != 0) return false;
    d.DataMin = HUGE_VAL, d.DataMax = -HUGE_VAL;
    for (size_t k = 0; k < points.size(); ++k) {
      std::copy(points[k].begin(), points[k].end(), d.PointData + 3 * k);
      d.DataMin = std::min(d.DataMin, points[k][2]), d.DataMax = std::max(d.DataMax, points[k][2]);
    }
    kv_TriangulateDocument(result, 1, 0);
    d.DataXMin = 0, d.DataXMax = 10, d.Settled.YDataLow[1] = 0, d.Settled.YDataHigh[1] = 10;
    return result == kTriangulated;
  }

  // Device x of data x in the drawn plot (the renderer's truncating map).
  double DeviceX(double x) const {
    const PlotDocument &d = *g_DocTable[1];
    const int a = static_cast<int>(d.Drawn.PlotRect[kX0]), b = static_cast<int>(d.Drawn.PlotRect[kX1]);
    return a + (x - d.Settled.ExtentXLow) * (b - a) / (d.Settled.ExtentXHigh - d.Settled.ExtentXLow);
  }
  double DeviceY(double y) const {
    const PlotDocument &d = *g_DocTable[1];
    const int a = static_cast<int>(d.Drawn.PlotRect[kY0]), b = static_cast<int>(d.Drawn.PlotRect[kY1]);
    return a + (y - d.Settled.ExtentYLow[1]) * (b - a) / (d.Settled.ExtentYHigh[1] - d.Settled.ExtentYLow[1]);
  }
  double DataX(int px) const {
    const PlotDocument &d = *g_DocTable[1];
    const int a = static_cast<int>(d.Drawn.PlotRect[kX0]), b = static_cast<int>(d.Drawn.PlotRect[kX1]);
    return d.Settled.ExtentXLow + (px - a) * (d.Settled.ExtentXHigh - d.Settled.ExtentXLow) / (b - a);
  }

  // Every column of the plot's middle row has the colour of the band of its value; columns within a pixel of a
  // band edge may take either neighbour.
  void ExpectRampBands(const PixelCanvas &canvas, double low, double interval, int bands) {
    const PlotDocument &d = doc();
    const int y = static_cast<int>((d.Drawn.PlotRect[kY0] + d.Drawn.PlotRect[kY1]) / 2);
    int checked = 0;
    for (int x = static_cast<int>(d.Drawn.PlotRect[kX0]) + 1; x < static_cast<int>(d.Drawn.PlotRect[kX1]) - 1; ++x) {
      const double f = (DataX(x) - low) / interval;
      const double perPixel = (DataX(x + 1) - DataX(x)) / interval;
      if (std::fabs(f - std::round(f)) <= 1.5 * perPixel) continue;  // at a band edge
      const int band = std::clamp(static_cast<int>(std::trunc(f)), 0, bands - 1);
      EXPECT_EQ(canvas.at(x, y), kColors[band]) << "column " << x << " value " << DataX(x);
      ++checked;
    }
    EXPECT_GT(checked, 100);
  }
};

TEST_F(ContourPictureTest, BandsOfALinearRampLieWhereTheirValuesAre) {
  struct Case {
    const char *name;
    int nx;  // cells: wider than a pixel, or many to a pixel
    int levels;
    double low, high;
  } cases[] = {
      {"cells wider than a pixel", 10, 5, 0, 10},
      {"cells narrower than a pixel", 600, 5, 0, 10},
      {"bands wider than the data", 7, 4, -2, 14},
      {"data beyond the bands at both ends", 10, 3, 2, 8},
      {"data beyond the bands, many cells to a pixel", 600, 3, 2, 8},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Style(0, 6);
    doc().NumUserColors = c.levels;
    SetGrid(c.nx, c.nx, 0, 10, 0, 10, [](double x, double) { return x; });
    doc().NumLevels = c.levels;
    doc().Settled.ContourLow = c.low, doc().Settled.ContourHigh = c.high;
    PixelCanvas canvas(300, 300);
    ASSERT_TRUE(PaintDocument(canvas));
    ExpectRampBands(canvas, c.low, (c.high - c.low) / c.levels, c.levels);
    EXPECT_EQ(doc().Drawn.ContourPaletteHandle, 0u);
    EXPECT_STREQ(kv_StatusBar().StatusText, "");
  }
}

// The band of each pixel of shaded bands worked out pixel by pixel from the drawing rules: the cells of a grid
// walked from the top row down and left to right, each split into four triangles, or the triangles of a mesh,
// filled scan line by scan line, every pixel taking the band of the value interpolated along its line (one pixel
// past the line's end too) unless that value leaves the Z window; a later pixel replaces an earlier one. At the
// user's own levels the band of a value is the integer part of its fractional level index among them. -1 where
// nothing paints.
class BandModel {
 public:
  BandModel(const PlotDocument &d, int width, int height, int bands)
      : d_(d), width_(width), bands_(bands), pixels_(static_cast<size_t>(width) * height, -1) {
    xMin_ = static_cast<int>(d.Drawn.PlotRect[kX0]), xMax_ = static_cast<int>(d.Drawn.PlotRect[kX1]);
    yMin_ = static_cast<int>(d.Drawn.PlotRect[kY0]), yMax_ = static_cast<int>(d.Drawn.PlotRect[kY1]);
    if (d.ScaleFactorX < 0) std::swap(xMin_, xMax_);
    if (d.ScaleFactorY < 0) std::swap(yMin_, yMax_);
    top_ = d.ScaleFactorY < 0 ? yMin_ : yMax_, bottom_ = d.ScaleFactorY < 0 ? yMax_ : yMin_;
    interval_ = (d.Settled.ContourHigh - d.Settled.ContourLow) / d.NumLevels;
  }

  // The cells of a grid document.
  void Grid() {
    const PlotDocument &d = d_;
    const double dx = (d.GridXMax - d.GridXMin) / d.GridNx, dy = (d.GridYMax - d.GridYMin) / d.GridNy;
    auto z = [&](int i, int j) { return d.GridData[j * (d.GridNx + 1) + i]; };  // 0-based nodes
    double yTop = d.GridYMin + d.GridNy * dy;
    for (int j = d.GridNy - 1; j >= 0; --j, yTop -= dy) {
      const int yT = py(yTop), yB = py(yTop - dy);
      double x = d.GridXMin;
      for (int i = 0; i < d.GridNx; ++i, x += dx) {
        const double zA = z(i, j), zB = z(i, j + 1), zD = z(i + 1, j), zC = z(i + 1, j + 1);
        if (!(zA > kMissingGridValue && zB > kMissingGridValue && zC > kMissingGridValue && zD > kMissingGridValue))
          continue;
        const double zc = 0.25 * (zA + zD + zB + zC);
        const int xL = px(x), xR = px(x + dx);
        const Vertex m{(xL + xR) / 2, (yT + yB) / 2, zc}, lt{xL, yT, zB}, lb{xL, yB, zA}, rt{xR, yT, zC},
            rb{xR, yB, zD};
        for (auto t : {std::array{lt, m, lb}, {lt, rt, m}, {rt, m, rb}, {m, lb, rb}}) {
          if (std::max({t[0].z, t[1].z, t[2].z}) < d.Settled.ExtentZLow ||
              std::min({t[0].z, t[1].z, t[2].z}) > d.Settled.ExtentZHigh)
            continue;
          if (d.ScaleFactorY < 0) std::swap(t[0], t[2]);
          Triangle(t[0], t[1], t[2], false);
        }
      }
    }
  }

  // The triangles of a mesh in their order, each within the shown X and Y extents, its corners by ascending device
  // y; a triangle within one pixel paints its first corner only inside the Z window.
  void Mesh() {
    const PlotDocument &d = d_;
    for (int t = 0; t < d.NumTriangles; ++t) {
      int node[3] = {d.TriangleData[t].Node[0], d.TriangleData[t].Node[1], d.TriangleData[t].Node[2]};
      auto at = [&](int n, int k) { return d.PointData[3 * (n - 1) + k]; };
      const double xLo = std::min({at(node[0], 0), at(node[1], 0), at(node[2], 0)});
      const double xHi = std::max({at(node[0], 0), at(node[1], 0), at(node[2], 0)});
      const double yLo = std::min({at(node[0], 1), at(node[1], 1), at(node[2], 1)});
      const double yHi = std::max({at(node[0], 1), at(node[1], 1), at(node[2], 1)});
      if (xLo > d.Settled.ExtentXHigh || xHi < d.Settled.ExtentXLow || yLo > d.Settled.ExtentYHigh[1] ||
          yHi < d.Settled.ExtentYLow[1])
        continue;
      for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {1, 2}})
        if (d.ScaleFactorY < 0 ? at(node[a], 1) > at(node[b], 1) : at(node[a], 1) < at(node[b], 1))
          std::swap(node[a], node[b]);
      Vertex v[3];
      for (int k = 0; k < 3; ++k) v[k] = {px(at(node[k], 0)), py(at(node[k], 1)), at(node[k], 2)};
      Triangle(v[0], v[1], v[2], true);
    }
  }
  int at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

 private:
  struct Vertex {
    int x, y;
    double z;
  };
  struct End {
    int x;
    double z, f;
  };
  int px(double x) const {
    return static_cast<int>(
        (x - d_.Settled.ExtentXLow) * (xMax_ - xMin_) / (d_.Settled.ExtentXHigh - d_.Settled.ExtentXLow) + xMin_);
  }
  int py(double y) const {
    return static_cast<int>((y - d_.Settled.ExtentYLow[1]) * (yMax_ - yMin_) /
                                (d_.Settled.ExtentYHigh[1] - d_.Settled.ExtentYLow[1]) +
                            yMin_);
  }
  double Index(double z) const {
    return d_.CustomLevels != 0 ? LevelIndex(z) : (z - d_.Settled.ContourLow) / interval_;
  }
  // Among the levels L1..Lm: the first i from 1 with Li <= z < Li+1 gives (i - 1) + (z - Li) / (Li+1 - Li), limited
  // to 0..m-1; 0 at or below L1, m - 1 at or above Lm; outside Z extents held by hand the first or last band's
  // slope carried on, unlimited.
  double LevelIndex(double z) const {
    const double *l = d_.ContourLevelValue;
    const int m = d_.NumLevels;
    if (d_.ManualScaleFlags != 0 && z < d_.Settled.ExtentZLow) return (z - l[2]) / (l[2] - l[1]);
    if (d_.ManualScaleFlags != 0 && z > d_.Settled.ExtentZHigh) return (m - 1) + (z - l[m - 1]) / (l[m] - l[m - 1]);
    if (z <= l[1]) return 0;
    if (z >= l[m]) return m - 1;
    for (int i = 1; i < m; ++i)
      if (l[i] <= z && z < l[i + 1]) return std::clamp((i - 1) + (z - l[i]) / (l[i + 1] - l[i]), 0.0, m - 1.0);
    return 0;
  }
  int Band(double f) const { return std::clamp(static_cast<int>(std::trunc(f)), 0, bands_ - 1); }
  bool Shown(double z) const { return d_.Settled.ExtentZLow <= z && z <= d_.Settled.ExtentZHigh; }
  void Set(int x, int y, int band) {
    if (x >= 0 && x < width_ && y >= 0 && static_cast<size_t>(y) * width_ < pixels_.size())
      pixels_[static_cast<size_t>(y) * width_ + x] = band;
  }
  End Along(const Vertex &a, const Vertex &b, int y) const {
    const double t = static_cast<double>(y - a.y) / (b.y - a.y);
    return {a.x + static_cast<int>(std::round(static_cast<double>((b.x - a.x) * (y - a.y)) / (b.y - a.y))),
            a.z + t * (b.z - a.z), Index(a.z) + t * (Index(b.z) - Index(a.z))};
  }
  void Span(const End &r, const End &o, int y) {
    if (r.x == o.x) {
      if (Shown(r.z)) Set(r.x, y, Band(r.f));
      return;
    }
    for (int x = std::min(r.x, o.x); x <= std::max(r.x, o.x) + 1; ++x) {
      const double t = static_cast<double>(x - r.x) / (o.x - r.x);
      const double z = r.z + t * (o.z - r.z);
      if (Shown(z)) Set(x, y, Band(d_.CustomLevels != 0 ? LevelIndex(z) : r.f + t * (o.f - r.f)));
    }
  }
  void Triangle(const Vertex &v1, const Vertex &v2, const Vertex &v3, bool windowTiny) {
    if (v1.y == v2.y && v2.y == v3.y) return;
    if (std::abs(v2.x - v1.x) <= 1 && std::abs(v3.x - v1.x) <= 1 && std::abs(v3.x - v2.x) <= 1 &&
        std::abs(v2.y - v1.y) <= 1 && std::abs(v3.y - v1.y) <= 1 && std::abs(v3.y - v2.y) <= 1) {
      if (!windowTiny || Shown(v1.z)) Set(v1.x, v1.y, Band(Index(v1.z)));
      return;
    }
    for (int y = std::max(v1.y, top_); y <= std::min(v2.y, bottom_); ++y)
      Span(v1.y == v2.y ? End{v2.x, v2.z, Index(v2.z)} : Along(v1, v2, y), Along(v1, v3, y), y);
    for (int y = std::max(v2.y + 1, top_); y <= std::min(v3.y, bottom_); ++y)
      Span(Along(v1, v3, y), Along(v2, v3, y), y);
  }

  const PlotDocument &d_;
  int width_, bands_;
  std::vector<int> pixels_;
  int xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0, top_ = 0, bottom_ = 0;
  double interval_ = 1;
};

// Every pixel inside the plot has the colour of the model's band, or the white canvas where the model paints none.
void ExpectModelBands(const PixelCanvas &canvas, const BandModel &model) {
  const PlotDocument &d = *g_DocTable[1];
  int wrong = 0, painted = 0;
  for (int y = static_cast<int>(d.Drawn.PlotRect[kY1]) + 1; y < static_cast<int>(d.Drawn.PlotRect[kY0]); ++y)
    for (int x = static_cast<int>(d.Drawn.PlotRect[kX0]) + 1; x < static_cast<int>(d.Drawn.PlotRect[kX1]); ++x) {
      const int band = model.at(x, y);
      painted += band >= 0;
      const COLORREF expected = band >= 0 ? kColors[band] : RGB(255, 255, 255);
      if (canvas.at(x, y) != expected && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << canvas.at(x, y) << ", not " << expected;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(painted, 1000);
}

// Awkward grids, each drawn and compared pixel for pixel inside the plot with the band model: plateaus on band
// edges and at the Z window's ends, values beyond the bands, steep steps, missing corners, reversed axes, and
// cells from under two to many pixels across.
TEST_F(ContourPictureTest, ShadedCellsMatchThePixelByPixelBandRule) {
  double (*awkward)(double, double) = [](double x, double y) {
    if (x < 3) return std::floor(x * 1.5) * 7 / 6 / 1.5;  // plateaus on the band edges
    if (x < 6) {
      if (x > 3.6 && x < 4.2 && y > 1 && y < 9) return kMissingGridValue;
      return 0.3 * x + 0.13 * y;  // a slope across the edges, up to a hole
    }
    return std::min(6 + 0.7 * std::sin(2.3 * y) + 0.1 * x, 7.0);  // the top clipped to a plateau
  };
  // Cells of one band up to a hole: the pixel past their spans' ends, beside the hole, is of the next band.
  double (*slope)(double, double) = [](double x, double) { return x < 4 ? x : kMissingGridValue; };

  // The user's own levels: uneven, and with repeated values.
  const std::vector<double> uneven{0, 0.4, 1.9, 2, 3.5, 6.2, 7}, repeated{0.5, 1, 1, 2.5, 4, 4, 6},
      beyond{-3, 2.0 * 7 / 6 / 1.5, 2.0 * 7 / 6 / 1.5, 2.0 * 7 / 6 / 1.5, 5, 9};  // thrice a plateau's value
  struct Case {
    const char *name;
    double (*f)(double, double);
    int nx, ny, width, height;
    double scaleX, scaleY, low, high;
    int levels;
    double zLow = 0, zHigh = 0;                // a Z window held by the user when they differ
    const std::vector<double> *own = nullptr;  // levels + 1 own levels
  } cases[] = {
      {"large cells", awkward, 13, 9, 300, 260, 1, 1, 0, 7, 6},
      {"cells of two or three pixels", awkward, 97, 83, 300, 260, 1, 1, 0, 7, 6},
      {"cells under two pixels", awkward, 180, 170, 300, 260, 1, 1, 0.5, 6, 5},
      {"bands narrower than the data", awkward, 41, 37, 280, 300, 1, 1, 2, 5, 6},
      {"X reversed", awkward, 41, 37, 280, 300, -1, 1, 0, 7, 6},
      {"Y reversed", awkward, 41, 37, 280, 300, 1, -1, 0, 7, 6},
      {"both reversed, small cells", awkward, 97, 83, 300, 260, -1, -1, 0, 7, 6},
      {"a Z window inside the data", awkward, 41, 37, 280, 300, 1, 1, 0, 7, 6, 1.2, 6.1},
      {"a Z window on a plateau", awkward, 13, 9, 300, 260, 1, -1, 0, 7, 6, 2, 2 / 1.5 * 2},
      {"a slope up to a hole", slope, 6, 2, 300, 260, 1, 1, 0, 6.7, 2},
      {"own uneven levels, large cells", awkward, 13, 9, 300, 260, 1, 1, 0, 0, 6, 0, 0, &uneven},
      {"own uneven levels, cells of two or three pixels", awkward, 97, 83, 300, 260, 1, 1, 0, 0, 6, 0, 0, &uneven},
      {"own uneven levels, cells under two pixels", awkward, 180, 170, 300, 260, 1, 1, 0, 0, 6, 0, 0, &uneven},
      {"own repeated levels, X reversed", awkward, 41, 37, 280, 300, -1, 1, 0, 0, 6, 0, 0, &repeated},
      {"own repeated levels, small cells, Y reversed", awkward, 97, 83, 300, 260, 1, -1, 0, 0, 6, 0, 0, &repeated},
      {"own levels beyond the data, a Z window", awkward, 41, 37, 280, 300, 1, 1, 0, 0, 5, 1.2, 6.1, &beyond},
      {"own levels on a plateau", awkward, 13, 9, 300, 260, 1, -1, 0, 0, 5, 0, 0, &beyond},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Style(0, c.levels);
    SetGrid(c.nx, c.ny, 0, 10, 0, 10, c.f);
    PlotDocument &d = doc();
    d.NumLevels = c.levels, d.Settled.ContourLow = c.low, d.Settled.ContourHigh = c.high;
    d.CustomLevels = c.own != nullptr;
    if (c.own != nullptr) {
      d.NumLevels = static_cast<int>(c.own->size());
      std::copy(c.own->begin(), c.own->end(), d.ContourLevelValue + 1);
    }
    d.ScaleFactorX = c.scaleX, d.ScaleFactorY = c.scaleY;
    d.ManualScaleFlags = c.zLow < c.zHigh;
    if (d.ManualScaleFlags != 0) {
      d.Settled.ExtentXLow = d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentXHigh = d.Settled.ExtentYHigh[1] = 10;
      d.Settled.ExtentZLow = c.zLow, d.Settled.ExtentZHigh = c.zHigh;
    }
    PixelCanvas canvas(c.width, c.height);
    ASSERT_TRUE(PaintDocument(canvas));
    BandModel model(d, c.width, c.height, c.levels);
    model.Grid();
    ExpectModelBands(canvas, model);
  }
}

// Meshes of jittered points, drawn and compared the same way: values on band edges and at the Z window's ends,
// triangles from many pixels down to under one, at even levels and at the user's own.
TEST_F(ContourPictureTest, ShadedTrianglesMatchThePixelByPixelBandRule) {
  const std::vector<double> own{0, 1, 1, 2.5, 6, 10};  // uneven, one repeated: on the steps of the values
  for (const int side : {7, 40, 160})
    for (const bool ownLevels : {false, true}) {
      SCOPED_TRACE(testing::Message() << side << (ownLevels ? " own levels" : ""));
      Style(0, 5);
      std::vector<std::array<double, 3>> points;
      for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
          const double x = std::clamp((i + 0.3 * std::sin(7.1 * i + 3.3 * j)) * 10 / (side - 1), 0.0, 10.0);
          const double y = std::clamp((j + 0.3 * std::cos(5.3 * i - 2.9 * j)) * 10 / (side - 1), 0.0, 10.0);
          points.push_back({x, y, std::floor(x) + 0.2 * y});  // steps on the band edges, sloped across y
        }
      ASSERT_TRUE(Triangulated(points));
      PlotDocument &d = doc();
      d.NumLevels = 5, d.Settled.ContourLow = 0, d.Settled.ContourHigh = 10;
      d.CustomLevels = ownLevels;
      if (ownLevels) {
        d.NumLevels = static_cast<int>(own.size());
        std::copy(own.begin(), own.end(), d.ContourLevelValue + 1);
      }
      PixelCanvas canvas(300, 260);
      ASSERT_TRUE(PaintDocument(canvas));
      BandModel model(d, 300, 260, 5);
      model.Mesh();
      ExpectModelBands(canvas, model);
    }
}

// Bands over a range the user gave that spans nothing (low = high = 5) are drawn over 4..6, a band for each unit, at
// every drawing; the record keeps the user's range. Grid and triangulated documents alike, z = x.
TEST_F(ContourPictureTest, ARangeSpanningNothingIsWidenedForTheDrawingAlone) {
  for (bool mesh : {false, true}) {
    SCOPED_TRACE(mesh ? "triangulated" : "grid");
    Style(0, 2);
    if (mesh)
      ASSERT_TRUE(Ramp(11));
    else
      SetGrid(10, 10, 0, 10, 0, 10, [](double x, double) { return x; });
    PlotDocument &d = doc();
    d.ResetExtents = 0, d.CustomLevels = 0;
    d.NumLevels = 2, d.Settled.ContourLow = d.Settled.ContourHigh = 5;
    for (int drawing = 1; drawing <= 2; ++drawing) {
      SCOPED_TRACE(testing::Message() << "drawing " << drawing);
      PixelCanvas canvas(300, 300);
      ASSERT_TRUE(PaintDocument(canvas));
      EXPECT_EQ(d.Settled.ContourLow, 5);
      EXPECT_EQ(d.Settled.ContourHigh, 5);
      const int y = static_cast<int>((d.Drawn.PlotRect[kY0] + d.Drawn.PlotRect[kY1]) / 2);
      EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(4.5)), y), kColors[0]);
      EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(5.5)), y), kColors[1]);
    }
  }
}

TEST_F(ContourPictureTest, CustomLevelsPlaceUnevenBands) {
  Style(0, 3);
  SetGrid(10, 10, 0, 10, 0, 10, [](double x, double) { return x; });
  doc().CustomLevels = 1;
  doc().NumLevels = 4;
  const double levels[] = {0, 1, 7, 10};
  for (int k = 0; k < 4; ++k) doc().ContourLevelValue[k + 1] = levels[k];
  PixelCanvas canvas(300, 300);
  ASSERT_TRUE(PaintDocument(canvas));
  const int y = static_cast<int>((doc().Drawn.PlotRect[kY0] + doc().Drawn.PlotRect[kY1]) / 2);
  for (double x : {0.5, 3.0, 6.5, 8.5, 9.5}) {
    const int band = x < 1 ? 0 : x < 7 ? 1 : 2;
    EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(x)), y), kColors[band]) << x;
  }
}

TEST_F(ContourPictureTest, AMissingCornerLeavesItsCellsUnpainted) {
  Style(0, 2);
  SetGrid(4, 4, 0, 4, 0, 4, [](double x, double) { return x; });
  doc().NumLevels = 2, doc().Settled.ContourLow = 0, doc().Settled.ContourHigh = 4;
  doc().GridData[2 * 5 + 2] = kMissingGridValue;  // node (2, 2): the four cells around it
  PixelCanvas canvas(300, 300);
  ASSERT_TRUE(PaintDocument(canvas));
  for (double x : {1.5, 2.5})
    for (double y : {1.5, 2.5})
      EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(x)), static_cast<int>(DeviceY(y))), RGB(255, 255, 255))
          << x << "," << y;
  EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(0.5)), static_cast<int>(DeviceY(0.5))), kColors[0]);
  EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(3.5)), static_cast<int>(DeviceY(3.5))), kColors[1]);
}

// The lines of z = x^2 + y^2 pass through every crossing of the level with a cell edge, at the truncated device
// point of the linear crossing, in the level's colour.
TEST_F(ContourPictureTest, LinesOfAParaboloidPassThroughTheEdgeCrossings) {
  Style(1, 4);
  const int n = 24;
  SetGrid(n, n, -1.2, 1.2, -1.2, 1.2, [](double x, double y) { return x * x + y * y; });
  doc().NumLevels = 4, doc().Settled.ContourLow = 0.25, doc().Settled.ContourHigh = 1.0;
  PixelCanvas canvas(320, 320);
  ASSERT_TRUE(PaintDocument(canvas));
  const PlotDocument &d = doc();
  const double step = 2.4 / n;
  auto z = [&](int i, int j) { return d.GridData[j * (n + 1) + i]; };
  int crossings = 0;
  for (int k = 1; k <= 4; ++k) {
    const double level = 0.25 * k;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        const double x = -1.2 + i * step, y = -1.2 + j * step;
        if (j < n && (z(i, j) >= level) != (z(i, j + 1) >= level)) {  // vertical edge
          const double cy = y + step * (level - z(i, j)) / (z(i, j + 1) - z(i, j));
          EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(x)), static_cast<int>(DeviceY(cy))), kColors[k - 1])
              << "level " << level << " at " << x << "," << cy;
          ++crossings;
        }
        if (i < n && (z(i, j) >= level) != (z(i + 1, j) >= level)) {  // horizontal edge
          const double cx = x + step * (level - z(i, j)) / (z(i + 1, j) - z(i, j));
          EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(cx)), static_cast<int>(DeviceY(y))), kColors[k - 1])
              << "level " << level << " at " << cx << "," << y;
          ++crossings;
        }
      }
  }
  EXPECT_GT(crossings, 100);
  // Nothing of any level inside the smallest circle or outside the largest.
  EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(0)), static_cast<int>(DeviceY(0))), RGB(255, 255, 255));
  EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(1.15)), static_cast<int>(DeviceY(1.15))), RGB(255, 255, 255));
}

// A line under a one-pixel pen, traced cell by cell, each piece drawn without its last pixel and that pixel set:
// one pixel in every row it crosses inside the plot (whose bottom row the clip leaves out), none doubled where
// pieces meet.
TEST_F(ContourPictureTest, ALineUnderAOnePixelPenIsOnePixelWideToItsEnds) {
  Style(1, 1);
  SetGrid(20, 20, 0, 10, 0, 10, [](double x, double y) { return x + 0.1 * y; });
  doc().NumLevels = 1,
  doc().Settled.ContourLow = doc().Settled.ContourHigh = 5.05;  // from x = 5.05 at the bottom to 4.05 at the top
  PixelCanvas canvas(300, 300);
  ASSERT_TRUE(PaintDocument(canvas));
  const int top = static_cast<int>(DeviceY(10)), bottom = static_cast<int>(DeviceY(0));
  for (int y = top; y < bottom; ++y) {
    int painted = 0;
    for (int x = static_cast<int>(DeviceX(3.5)); x <= static_cast<int>(DeviceX(5.5)); ++x)
      painted += canvas.at(x, y) == kColors[0];
    EXPECT_EQ(painted, 1) << "row " << y;
  }
}

// A mesh node moved to x = 1e150 after the mesh was made, the view kept on [0, 10]^2: the lines towards it run off
// the right of the plot, as far as a device coordinate reaches, and none turns back across its left part.
TEST_F(ContourPictureTest, LinesTowardsAFarNodeRunOffTheRightEdge) {
  Style(1, 5);
  ASSERT_TRUE(Ramp(3));
  PlotDocument &d = doc();
  d.PointData[3 * 8] = 1e150;  // the node at (10, 10), z = 10
  d.Zoomed = 1;
  d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 10;
  PixelCanvas canvas(300, 300);
  ASSERT_TRUE(PaintDocument(canvas));
  // The far node's level lines leave the plot to the right: each starts on an edge right of x = 5 and reaches the
  // plot's right edge; none of their pixels lies left of x = 5.
  int leftmost = canvas.width(), rightmost = -1;
  for (int y = static_cast<int>(DeviceY(10)) + 1; y < static_cast<int>(DeviceY(5)); ++y)
    for (int x = static_cast<int>(DeviceX(0)) + 1; x < static_cast<int>(DeviceX(10)); ++x)
      if (canvas.at(x, y) == kColors[3]) leftmost = std::min(leftmost, x), rightmost = std::max(rightmost, x);
  EXPECT_GT(leftmost, DeviceX(5));
  EXPECT_GE(rightmost, DeviceX(10) - 2);
}

// A ridge one node wide on a flat grid of 40 x 4 unit cells: each level crosses only the cells on either side of
// the ridge, halfway up at 0.5 and three quarters up at 0.75. Ridges at and beside a node that two runs of 16
// cells share are found on both sides.
TEST_F(ContourPictureTest, LinesBesideANarrowRidgeAreDrawnOnBothSides) {
  for (const int ridge : {15, 16, 17}) {
    SCOPED_TRACE(ridge);
    Style(1, 2);
    SetGrid(40, 4, 0, 40, 0, 4, [ridge](double x, double) { return std::fabs(x - ridge) < 0.25 ? 1.0 : 0.0; });
    doc().NumLevels = 2, doc().Settled.ContourLow = 0.5, doc().Settled.ContourHigh = 0.75;
    PixelCanvas canvas(640, 160);
    ASSERT_TRUE(PaintDocument(canvas));
    for (const double y : {1.0, 2.0, 3.0})
      for (const double side : {-1.0, 1.0}) {
        EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(ridge + 0.5 * side)), static_cast<int>(DeviceY(y))), kColors[0])
            << "level 0.5 at " << ridge + 0.5 * side << "," << y;
        EXPECT_EQ(canvas.at(static_cast<int>(DeviceX(ridge + 0.25 * side)), static_cast<int>(DeviceY(y))), kColors[1])
            << "level 0.75 at " << ridge + 0.25 * side << "," << y;
      }
  }
}

TEST_F(ContourPictureTest, TheColorKeyStacksTheBandColoursFromTheTop) {
  Bands(5);
  doc().ShowLegend = 1;
  PixelCanvas canvas(400, 300);
  ASSERT_TRUE(PaintDocument(canvas));
  const PlotDocument &d = doc();
  EXPECT_EQ(d.Drawn.ColorKeyEntryCount, 6);  // boundaries 10, 8, ..., 0
  EXPECT_GT(d.Drawn.ColorKeyRect.right, d.Drawn.ColorKeyRect.left);
  // Right of the plot: each band colour forms one box, the higher bands above the lower.
  double previousTop = 1e9;
  for (int k = 0; k < 5; ++k) {
    int top = 1 << 30, bottom = -1, count = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = static_cast<int>(d.Drawn.PlotRect[kX1]) + 2; x < canvas.width(); ++x)
        if (canvas.at(x, y) == kColors[k]) top = std::min(top, y), bottom = std::max(bottom, y), ++count;
    ASSERT_GT(count, 0) << "band " << k;
    EXPECT_LT(top, previousTop) << "band " << k;
    previousTop = top;
    EXPECT_GE(bottom, top);
  }
}

TEST_F(ContourPictureTest, NoLevelsToDrawFailsWithAReason) {
  Style(0, 2);
  SetGrid(4, 4, 0, 4, 0, 4, [](double x, double) { return x; });
  doc().CustomLevels = 1;
  doc().NumLevels = 1;  // one level bounds no band
  PixelCanvas canvas(200, 200);
  EXPECT_FALSE(PaintDocument(canvas));
  EXPECT_EQ(canvas.inked(), 0);
  EXPECT_NE(ReadFileText(home_ + "/errlog.txt").find("No contour levels to draw"), std::string::npos);
  EXPECT_EQ(doc().Drawn.ContourPaletteHandle, 0u);
}

TEST_F(ContourPictureTest, ATriangulatedRampIsBandedLikeTheGrid) {
  Style(0, 5);
  ASSERT_TRUE(Ramp(9));
  PixelCanvas canvas(300, 300);
  ASSERT_TRUE(PaintDocument(canvas));
  ExpectRampBands(canvas, 0, 2, 5);
}

}  // namespace

namespace {

// Horizontal black labels on the major lines of a paraboloid: the line pixels under each label's middle row are
// cut out, where the same plot without labels has them.
TEST_F(ContourPictureTest, LabelsAreWrittenOnTheLinesAndCutThem) {
  auto draw = [this](int labelLines, PixelCanvas &canvas) {
    Style(1, 4);
    SetGrid(40, 40, -1.2, 1.2, -1.2, 1.2, [](double x, double y) { return x * x + y * y; });
    doc().NumLevels = 4, doc().Settled.ContourLow = 0.25, doc().Settled.ContourHigh = 1.0;
    doc().LabelLines = labelLines;
    return PaintDocument(canvas);
  };
  PixelCanvas plain(400, 400), labelled(400, 400);
  ASSERT_TRUE(draw(0, plain));
  EXPECT_EQ(doc().Drawn.TextRectCount, 0);
  ASSERT_TRUE(draw(1 | 4 | 8 | (1 << 16), labelled));
  const PlotDocument &d = doc();
  ASSERT_GT(d.Drawn.TextRectCount, 0);
  EXPECT_LE(d.Drawn.TextRectCount, 12);  // at most three a level
  auto isLine = [](COLORREF c) { return std::find(kColors, kColors + 4, c) != kColors + 4; };
  int cut = 0;
  for (int k = 1; k <= d.Drawn.TextRectCount; ++k) {
    const RECT &r = d.Drawn.TextRects[k];
    EXPECT_GT(r.right, r.left);
    int ink = 0;  // text pixels: neither the white canvas nor a line colour
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        ink += labelled.at(x, y) != RGB(255, 255, 255) && !isLine(labelled.at(x, y));
    EXPECT_GT(ink, 0) << "label " << k;
    const int middle = (r.top + r.bottom) / 2;
    for (int x = r.left + 1; x < r.right - 1; ++x) {
      EXPECT_FALSE(isLine(labelled.at(x, middle))) << "label " << k << " column " << x;
      cut += isLine(plain.at(x, middle));
    }
  }
  EXPECT_GT(cut, 0);  // the labels sit where lines were
  // Away from the labels every line pixel of the plain picture is drawn in the labelled one too (a labelled level
  // walks its cells in another order, over the whole grid).
  auto nearLabel = [&d](int x, int y) {
    for (int k = 1; k <= d.Drawn.TextRectCount; ++k) {
      const RECT &r = d.Drawn.TextRects[k];
      if (x >= r.left - 2 && x < r.right + 2 && y >= r.top - 2 && y < r.bottom + 2) return true;
    }
    return false;
  };
  int missing = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x)
      if (isLine(plain.at(x, y)) && !nearLabel(x, y) && labelled.at(x, y) != plain.at(x, y) && ++missing <= 5)
        ADD_FAILURE() << "line pixel " << x << "," << y << " missing";
  EXPECT_EQ(missing, 0);
}

}  // namespace

// Tick numbers are measured without the blanks that pad them: the left margin holds two-digit Y labels, their gaps
// and the page margin, less than the 32 character widths a padded number field alone would take, and the labels'
// ink lies in it.
TEST_F(ContourPictureTest, TheLeftMarginIsAsWideAsTheYLabels) {
  Bands(5);
  doc().Contour3DAxes = 1;
  PixelCanvas canvas(600, 400);
  ASSERT_TRUE(PaintDocument(canvas));
  const PlotDocument &d = doc();
  const int cw = d.Drawn.FontCharWidth[1], left = static_cast<int>(d.Drawn.PlotRect[kX0]);
  ASSERT_GT(cw, 0);
  EXPECT_LT(left, 32 * cw);
  int ink = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < left - 1; ++x) ink += canvas.at(x, y) != RGB(255, 255, 255) ? 1 : 0;
  EXPECT_GT(ink, 0);
}

namespace {

constexpr COLORREF kRefColour = RGB(20, 40, 200);

int CountColour(const PixelCanvas &canvas, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) n += canvas.at(x, y) == colour;
  return n;
}

// Each line is mapped linearly from the shown extents, rounded and then offset by the rectangle's edge; width 0
// still draws one pixel; a hidden line or one outside the plot draws nothing.
TEST_F(ContourPictureTest, ReferenceLinesLieAtTheirValues) {
  struct Case {
    const char *name;
    int flags;
    double value;
    bool drawn;
  } cases[] = {
      {"Y line", 1, 3.3, true}, {"X line", 0, 7.7, true}, {"hidden", 0x81, 5, false}, {"outside", 0, 12, false}};
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    Bands(2);
    doc().NumRefLines = 1;
    ReferenceLine &line = doc().RefLines[1];
    line = ReferenceLine{};
    line.RefLineFlags = k.flags, line.RefLineValue = k.value, line.RefLineWidth = 0, line.RefLineType = 1;
    line.RefLineColor = static_cast<int32_t>(kRefColour);
    PixelCanvas canvas(300, 300);
    ASSERT_TRUE(PaintDocument(canvas));
    const double *r = doc().Drawn.PlotRect;
    if (!k.drawn) {
      EXPECT_EQ(CountColour(canvas, kRefColour), 0);
      continue;
    }
    const bool y = (k.flags & 1) != 0;
    const double low = y ? doc().Settled.ExtentYLow[1] : doc().Settled.ExtentXLow,
                 high = y ? doc().Settled.ExtentYHigh[1] : doc().Settled.ExtentXHigh;
    const double from = y ? r[kY0] : r[kX0], to = y ? r[kY1] : r[kX1];
    const int at = static_cast<int>(std::lround((k.value - low) * (to - from) / (high - low)) + from);
    const int a = static_cast<int>(y ? r[kX0] : r[kY1]) + 2, b = static_cast<int>(y ? r[kX1] : r[kY0]) - 2;
    for (int s = a; s < b; s += 7) {
      EXPECT_EQ(y ? canvas.at(s, at) : canvas.at(at, s), kRefColour) << s;
      EXPECT_NE(y ? canvas.at(s, at + 1) : canvas.at(at + 1, s), kRefColour) << s;
      EXPECT_NE(y ? canvas.at(s, at - 1) : canvas.at(at - 1, s), kRefColour) << s;
    }
  }
}

// A framed label stands on the middle of a Y line: its ink and box lie above the line, nothing below it, and the
// box holds the line's own label only (the texts are blank-padded: the next line's label follows in memory).
TEST_F(ContourPictureTest, AReferenceLineLabelStandsOnTheLine) {
  Bands(2);
  doc().FontColor[kFontLegend] = 0;
  doc().NumRefLines = 2;
  for (int k : {1, 2}) {
    ReferenceLine &line = doc().RefLines[k];
    line = ReferenceLine{};
    line.RefLineFlags = k == 1 ? 1 | 0x20 | 0x40 : 0x80, line.RefLineValue = 5, line.RefLineWidth = 0;
    line.RefLineType = 1, line.RefLineColor = static_cast<int32_t>(kRefColour);
    std::snprintf(line.RefLineText, sizeof line.RefLineText, k == 1 ? "Limit" : "Hidden line");
  }
  PixelCanvas canvas(300, 300);
  ASSERT_TRUE(PaintDocument(canvas));
  const double *r = doc().Drawn.PlotRect;
  const int at = static_cast<int>(std::lround(5 * (r[kY1] - r[kY0]) / 10) + r[kY0]);
  int above = 0, below = 0, left = canvas.width(), right = -1;
  for (int x = 0; x < canvas.width(); ++x) {
    for (int y = at - 30; y < at; ++y)
      if (canvas.at(x, y) == RGB(0, 0, 0)) ++above, left = std::min(left, x), right = std::max(right, x);
    for (int y = at + 1; y < at + 30; ++y) below += canvas.at(x, y) == RGB(0, 0, 0);
  }
  EXPECT_GT(above, 20);
  EXPECT_EQ(below, 0);
  EXPECT_LT(right - left, 9 * doc().Drawn.FontCharWidth[kFontLegend]);  // five letters and the box's margins
  EXPECT_NEAR((left + right) / 2.0, (r[kX0] + r[kX1]) / 2, 2);
}

// Data points of a size of 0 are black 3 x 3 squares at every node of the visible grid, rounded to the pixel; a grid
// of fewer than three columns draws none.
TEST_F(ContourPictureTest, DataPointsMarkEveryVisibleNode) {
  for (int nx : {4, 1}) {
    SCOPED_TRACE(nx);
    Style(0, 2);
    SetGrid(nx, 4, 0, 4, 0, 4, [](double x, double) { return x; });
    doc().NumLevels = 2, doc().Settled.ContourLow = 0, doc().Settled.ContourHigh = 4;
    doc().SymbolType[1] = 1, doc().SymbolSize[1] = 0;
    PixelCanvas canvas(300, 300);
    ASSERT_TRUE(PaintDocument(canvas));
    if (nx < 2) {
      EXPECT_EQ(CountColour(canvas, RGB(0, 0, 0)), 0);
      continue;
    }
    EXPECT_EQ(CountColour(canvas, RGB(0, 0, 0)), 25 * 9);
    for (int j = 0; j <= 4; ++j)
      for (int i = 0; i <= nx; ++i) {
        const int x = static_cast<int>(std::lround(DeviceX(i * 4.0 / nx))),
                  y = static_cast<int>(std::lround(DeviceY(j)));
        EXPECT_EQ(canvas.at(x - 1, y - 1), RGB(0, 0, 0)) << i << "," << j;
        EXPECT_EQ(canvas.at(x + 1, y + 1), RGB(0, 0, 0)) << i << "," << j;
      }
  }
}

// Each data point's square is one fill: in a metafile a rectangle fill of its own beside what the plot draws
// without data points, and no pixels.
TEST_F(ContourPictureTest, EachDataPointSquareIsOneFill) {
  struct Count {
    int fills = 0, images = 0, pixels = 0;
  };
  auto records = [this](bool points) {
    Style(0, 2);
    SetGrid(4, 4, 0, 4, 0, 4, [](double x, double) { return x; });
    doc().NumLevels = 2, doc().Settled.ContourLow = 0, doc().Settled.ContourHigh = 4;
    doc().SymbolType[1] = points ? 1 : 0, doc().SymbolSize[1] = 100;
    HDC screen = GetDC(nullptr);
    HDC emf = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
    SetMapMode(emf, MM_ANISOTROPIC);
    EXPECT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(1, emf, screen, RECT{0, 0, 5080, 5080}, DrawPurpose::Picture)));
    HENHMETAFILE metafile = CloseEnhMetaFile(emf);
    ReleaseDC(nullptr, screen);
    Count count;
    EnumEnhMetaFile(
        nullptr, metafile,
        [](HDC, HANDLETABLE *, const ENHMETARECORD *record, int, LPARAM data) {
          auto &c = *reinterpret_cast<Count *>(data);
          const DWORD type = record->iType;
          c.fills += type == 71;                                                             // FillRgn
          c.images += type == 76 || type == 77 || type == 81 || type == 114 || type == 116;  // bitmap records
          c.pixels += type == 15;                                                            // SetPixelV
          return 1;
        },
        &count, nullptr);
    DeleteEnhMetaFile(metafile);
    return count;
  };
  const Count without = records(false), with = records(true);
  EXPECT_EQ(with.fills - without.fills, 25);
  EXPECT_EQ(with.images, without.images);
  EXPECT_EQ(with.pixels, without.pixels);
}

}  // namespace

namespace {

// A custom label above the plot pushes the plot's top down by the room it needs, one text height and one line at
// least, and its ink lies in that room.
TEST_F(ContourPictureTest, ACustomLabelAboveThePlotGetsItsRoom) {
  Bands(2);
  doc().Contour3DAxes = 1;
  doc().NumberFormatX = doc().NumberFormatY = 12;  // no tick numbers
  doc().FontColor[kFontNumbers] = 0;
  doc().NumAxisTextLabels = 1;
  AxisTextLabel &label = doc().AxisTextLabels[1];
  label = AxisTextLabel{};
  label.Value = 5, label.Axis = 1;
  std::snprintf(label.Text, sizeof label.Text, "Top");
  PixelCanvas canvas(600, 300);
  ASSERT_TRUE(PaintDocument(canvas));
  const PlotDocument &d = doc();
  const int top = static_cast<int>(d.Drawn.PlotRect[kY1]);
  EXPECT_GE(top, 2 * d.Drawn.FontLineHeight[kFontNumbers]);
  int ink = 0;
  for (int y = 0; y < top - 1; ++y)
    for (int x = 0; x < canvas.width(); ++x) ink += canvas.at(x, y) != RGB(255, 255, 255);
  EXPECT_GT(ink, 0);
}

}  // namespace

namespace {

// A cropped copy records the extents of the whole drawing: every inked pixel of plot, tick numbers, title and key
// lies inside them, and they leave the empty canvas around the drawing out.
TEST_F(ContourPictureTest, TheCropRectangleHoldsTheWholeDrawing) {
  Bands(3);
  doc().Contour3DAxes = 1;
  doc().ShowLegend = 1;
  doc().CropPicture = 1;
  std::snprintf(doc().Title1, sizeof doc().Title1, "Ramp");
  PixelCanvas canvas(700, 400);
  ASSERT_TRUE(PaintDocument(canvas));
  const RECT e = WindowCropRect(canvas);  // the extents widened by 10 on every side
  RECT ink{canvas.width(), canvas.height(), -1, -1};
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.at(x, y) != RGB(255, 255, 255))
        ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x),
               std::max<LONG>(ink.bottom, y)};
  ASSERT_GE(ink.right, ink.left);
  EXPECT_GE(ink.left, e.left + 10);
  EXPECT_GE(ink.top, e.top + 10);
  EXPECT_LE(ink.right, e.right - 10);
  EXPECT_LE(ink.bottom, e.bottom - 10);
  EXPECT_GT(e.left + 10, 0);  // the plot is narrower than the canvas: its sides are left out
  EXPECT_LT(e.right - 10, canvas.width() - 1);
}

// A contour plot drawn over another document takes the base's plot rectangle and size for the drawing only: its
// own plot size, a setting of its own, stays as it was.
TEST_F(ContourPictureTest, AnOverlaidContourPlotKeepsItsOwnPlotSize) {
  Bands(3);
  doc().UserSize = 1, doc().PlotWidth = 2, doc().PlotHeight = 1.5;
  doc().NumCurves = 1;  // document 1 is taken: a second slot opens
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  doc().NumCurves = 0;
  ASSERT_GT(second, 1);
  SetGrid(
      10, 10, 0, 10, 0, 10, [](double, double y) { return y; }, second);
  PlotDocument &over = *g_DocTable[second];
  over.ContourMethod = 0;
  SetPalette(over, {kColors[3], kColors[4]});
  SetBare(over);
  over.NumLevels = 2, over.Settled.ContourLow = 0, over.Settled.ContourHigh = 10;
  over.UserSize = 1, over.PlotWidth = 4, over.PlotHeight = 3;
  // An overlay keeps the extents its own drawing last set.
  over.Settled.ExtentXLow = over.Settled.ExtentYLow[1] = over.Settled.ExtentZLow = 0;
  over.Settled.ExtentXHigh = over.Settled.ExtentYHigh[1] = over.Settled.ExtentZHigh = 10;
  doc().OverlayDocument = second, doc().OverlayOpacity = 0;
  PixelCanvas canvas(500, 400);
  ASSERT_TRUE(PaintDocument(canvas));
  EXPECT_GT(CountColour(canvas, kColors[3]), 100);  // the overlay is drawn
  EXPECT_EQ(over.PlotWidth, 4);
  EXPECT_EQ(over.PlotHeight, 3);
  EXPECT_EQ(doc().PlotWidth, 2);
}

}  // namespace

namespace {

// The texts of a drawing fill their fields with blanks: a title is its own text only, centred over the plot, and
// the axis title that follows it in memory is not drawn as part of it.
TEST_F(ContourPictureTest, ATitleIsCentredOverThePlot) {
  constexpr COLORREF kTitle = RGB(200, 100, 0);
  Bands(2);
  doc().Contour3DAxes = 1;
  doc().FontColor[kFontTitle1] = static_cast<int32_t>(kTitle);
  std::snprintf(doc().Title1, sizeof doc().Title1, "Ramp");
  std::snprintf(doc().XAxis, sizeof doc().XAxis, "Across");
  PixelCanvas canvas(600, 400);
  ASSERT_TRUE(PaintDocument(canvas));
  int left = canvas.width(), right = -1;
  for (int y = 0; y < static_cast<int>(doc().Drawn.PlotRect[kY1]); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const COLORREF c = canvas.at(x, y);
      if (GetRValue(c) - GetBValue(c) > 80 && GetGValue(c) > 40 && GetGValue(c) < 180)
        left = std::min(left, x), right = std::max(right, x);
    }
  ASSERT_GE(right, left);
  const double middle = (doc().Drawn.PlotRect[kX0] + doc().Drawn.PlotRect[kX1]) / 2;
  EXPECT_NEAR((left + right) / 2.0, middle, 4);
  EXPECT_LT(right - left, 8 * doc().Drawn.FontCharWidth[kFontTitle1]);  // four letters, not a field of blanks and more
}

}  // namespace

namespace {

// The date stands in the top right corner of the output and the caption in the bottom right one, each only when
// asked for.
TEST_F(ContourPictureTest, DateStampAndCaptionSitInTheRightCorners) {
  struct Case {
    int32_t date, caption;
  } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const Case &k : cases) {
    SCOPED_TRACE(std::to_string(k.date) + " " + std::to_string(k.caption));
    Style(0, 2);
    SetGrid(4, 4, 0, 4, 0, 4, [](double x, double) { return x; });
    doc().NumLevels = 2, doc().Settled.ContourLow = 0, doc().Settled.ContourHigh = 4;
    doc().LegendSide = 0;  // the right side free of the key
    doc().Date = k.date, doc().Caption = k.caption;
    std::snprintf(doc().FileTitle, sizeof doc().FileTitle, "Caption");
    PixelCanvas canvas(500, 300);
    ASSERT_TRUE(PaintDocument(canvas));
    const int lh = doc().Drawn.FontLineHeight[kFontNumbers],
              band = static_cast<int>(canvas.width() - doc().Drawn.PlotRect[kX1]) - 2;
    ASSERT_GT(band, 0);
    auto ink = [&](int y0, int y1) {
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = canvas.width() - band; x < canvas.width(); ++x) n += canvas.at(x, y) != RGB(255, 255, 255);
      return n;
    };
    EXPECT_EQ(ink(0, lh) > 0, k.date != 0);
    EXPECT_EQ(ink(canvas.height() - lh, canvas.height()) > 0, k.caption != 0);
    EXPECT_EQ(doc().Drawn.LayoutRect[0].right, canvas.width());
    EXPECT_EQ(doc().Drawn.LayoutRect[0].bottom, canvas.height());
  }
}

// Pictures anchored on the page make room as in every page layout. The canvas is tall, so that the aspect ratio cuts
// the height alone.
TEST_F(ContourPictureTest, PicturesOnThePageMakeTheirRoom) {
  Style(0, 3);
  SetGrid(10, 10, 0, 10, 0, 10, [](double x, double) { return x; });
  doc().NumLevels = 3;
  doc().Settled.ContourLow = 0, doc().Settled.ContourHigh = 10;
  PixelCanvas canvas(600, 1200);
  ASSERT_TRUE(PaintDocument(canvas));
  ExpectRoomForPagePictures(doc(), canvas.width(), [&] { return PaintDocument(canvas); });
}

}  // namespace

namespace {

// Text ink, smoothed or not, over light bands.
bool Dark(COLORREF c) { return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 100; }

int CountDark(const PixelCanvas &canvas) {
  int n = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) n += Dark(canvas.at(x, y)) ? 1 : 0;
  return n;
}

// With the toggle on, triangle t's number is written in black, centred on the triangle's centroid and raised by
// half a legend line: all the dark ink lies in the boxes around those places, each box holds ink, and two-digit
// numbers are wider than one-digit ones. With it off nothing is black.
TEST_F(ContourPictureTest, TriangleNumbersStandAtTheCentroids) {
  for (const int on : {0, 1}) {
    SCOPED_TRACE(on);
    Style(0, 5);
    for (int k = 0; k < 5; ++k) doc().CustomColors[k] = static_cast<int32_t>(RGB(255, 255 - 20 * k, 180 + 15 * k));
    doc().FontSlot[kFontLegend].lfHeight = 24;  // points
    ASSERT_TRUE(Ramp(4));
    doc().NumberTriangles = on;
    PixelCanvas canvas(400, 400);
    ASSERT_TRUE(PaintDocument(canvas));
    const int total = CountDark(canvas);
    if (on == 0) {
      EXPECT_EQ(total, 0);
      continue;
    }
    const PlotDocument &d = doc();
    ASSERT_GE(d.NumTriangles, 10);
    const int cw = d.Drawn.FontCharWidth[kFontLegend], lh = d.Drawn.FontLineHeight[kFontLegend];
    int inBoxes = 0, widestSingle = 0, narrowestDouble = 1 << 20;
    for (int t = 1; t <= d.NumTriangles; ++t) {
      double x = 0, y = 0;
      for (int node : d.TriangleData[t - 1].Node)
        x += d.PointData[3 * (node - 1)], y += d.PointData[3 * (node - 1) + 1];
      const int cx = static_cast<int>(DeviceX(x / 3)), top = static_cast<int>(DeviceY(y / 3)) - lh / 2;
      int ink = 0, left = 1 << 20, right = -1;
      for (int v = top; v < top + lh; ++v)
        for (int u = cx - 2 * cw - 2; u <= cx + 2 * cw + 2; ++u)
          if (Dark(canvas.at(u, v))) ++ink, left = std::min(left, u), right = std::max(right, u);
      EXPECT_GT(ink, 0) << "triangle " << t;
      inBoxes += ink;
      const int width = right - left + 1;
      if (t < 10)
        widestSingle = std::max(widestSingle, width);
      else
        narrowestDouble = std::min(narrowestDouble, width);
    }
    EXPECT_EQ(inBoxes, total);
    EXPECT_GT(narrowestDouble, widestSingle);
  }
}

// A framed note is framed with the plot's axis pen: the axis colour all along its top edge; a plot without axis
// lines leaves it unframed.
TEST_F(ContourPictureTest, AFramedNoteIsFramedWithTheAxisPen) {
  constexpr COLORREF kAxis = RGB(10, 120, 30);
  for (const bool axisLines : {true, false}) {
    SCOPED_TRACE(axisLines);
    Bands(2);
    doc().AxisColor = static_cast<int32_t>(kAxis);
    doc().AxisLineWidth = axisLines ? 1 : -1;
    uint32_t handle = 0;
    int count = 0;
    ASSERT_GT(kv_AddNote(1, handle, count), 0);
    NoteRecord &note = *kv_NoteAt(handle);
    std::strcpy(note.Text, "Framed");
    note.Flags = kNoteHasText | kNoteFramed;
    note.PosX = note.PosY = 0.5;
    note.Anchor = 1 | 4;  // centred in the plot rectangle
    PixelCanvas canvas(300, 300);
    ASSERT_TRUE(PaintDocument(canvas));
    const RECT box = kv_DrawnNoteBox(doc(), handle);
    ASSERT_GT(box.right - box.left, 10);
    int framed = 0, along = 0;
    for (int x = box.left + 2; x < box.right - 2; ++x, ++along) framed += canvas.at(x, box.top) == kAxis;
    EXPECT_EQ(framed, axisLines ? along : 0);
    if (!axisLines) { EXPECT_EQ(CountColour(canvas, kAxis), 0); }
    kv_RemoveNote(doc(), handle, true);
  }
}

}  // namespace
