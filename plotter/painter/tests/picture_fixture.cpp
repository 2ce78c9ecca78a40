/*
 * Helpers for painting tests: they fill a document with known data and plain settings, paint it to
 * an in-memory canvas, and check the pixels against positions worked out independently. Data goes
 * in first through SetGrid, then a style setter, then a paint call. The colour key checks and
 * FitBox read layout values under Drawn, so they need a document whose layout is already in place.
 * For 3D views, a box is passed to FitBox for scale and origin, and DevicePoint combines both to
 * place a data point on the canvas.
 */
#include "picture_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "painter/draw_to_dc.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

}  // namespace

// Rounds to the nearest integer with halves going away from zero, so 2.5 gives 3 and -2.5 gives
// -3.
int Nearest(double v) { return static_cast<int>(v >= 0 ? std::floor(v + 0.5) : -std::floor(-v + 0.5)); }

// A stored scale factor of zero counts as 1, so an unset factor does not flatten its axis.
double Factor(double f) { return f == 0 ? 1 : f; }

bool PaintDocument(PixelCanvas &canvas, std::string *failure) {
  HDC dc = canvas.dc();
  return kv_DrawDocumentToDC(
      kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, canvas.width(), canvas.height()}, DrawPurpose::Window), nullptr, nullptr,
      failure);
}

RECT WindowCropRect(PixelCanvas &canvas) {
  HDC dc = canvas.dc();
  std::optional<RECT> crop;
  EXPECT_TRUE(kv_DrawDocumentToDC(
      kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, canvas.width(), canvas.height()}, DrawPurpose::Window), nullptr, &crop));
  // EXPECT_TRUE does not stop the function, so the optional is tested before use; without it the
  // test fails and the caller gets an empty rectangle.
  if (!crop) {
    ADD_FAILURE() << "the drawing recorded no content rectangle";
    return RECT{0, 0, 0, 0};
  }
  return RECT{crop->left - 10, crop->top - 10, crop->right + 10, crop->bottom + 10};
}

// nx and ny count cells, not nodes, and both must be positive because they divide the axis ranges.
// The function is evaluated at (nx + 1) * (ny + 1) nodes, edges included.
void SetGrid(int nx, int ny, double x0, double x1, double y0, double y1, const std::function<double(double, double)> &f,
             int document) {
  PlotDocument &d = *g_DocTable[document];
  d.DocumentKind = kKindGrid;
  d.GridNx = nx, d.GridNy = ny;
  d.GridXMin = x0, d.GridXMax = x1, d.GridYMin = y0, d.GridYMax = y1;
  int result = 0;
  kv_AllocGridArray(document, result);
  // A failed assertion returns from this function only; the calling test carries on.
  ASSERT_EQ(result, 0);
  d.DataMin = 1e300, d.DataMax = -1e300;
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      const double z = f(x0 + i * (x1 - x0) / nx, y0 + j * (y1 - y0) / ny);
      // Rows follow y and x varies fastest: with nx = 4, node i = 2, j = 1 lands at 1 * 5 + 2 = 7.
      d.GridData[j * (nx + 1) + i] = z;
      // Values at or below -1e36 are stored but kept out of the data range. The comma puts both
      // updates under the condition.
      if (z > -1e36) d.DataMin = std::min(d.DataMin, z), d.DataMax = std::max(d.DataMax, z);
    }
  d.DataXMin = x0, d.DataXMax = x1, d.Settled.YDataLow[1] = y0, d.Settled.YDataHigh[1] = y1;
}

void SetPalette(PlotDocument &d, const std::vector<COLORREF> &colours) {
  d.ContourColorScheme = 2;
  d.NumUserColors = static_cast<int>(colours.size());
  for (size_t k = 0; k < colours.size(); ++k) d.CustomColors[k] = static_cast<int32_t>(colours[k]);
}

void SetBare(PlotDocument &d) {
  d.Contour3DAxes = 0;
  d.ShowLegend = 0;
  d.bkPlotColor = -1, d.bkColor = -1;
}

void SetBare3D(PlotDocument &d) {
  SetBare(d);
  d.ShowXYZKey = 0;
  d.ScaleFactorX = d.ScaleFactorY = d.ScaleFactorZ = 1;
  d.Perspective = 0;
}

// Call after SetGrid, since the contour range is copied from DataMin and DataMax. There is one
// level per colour.
void SetPlainSurface(PlotDocument &d, const std::vector<COLORREF> &colours, COLORREF edge) {
  d.Settled.View3D = 1;
  d.ContourMethod = 0;
  SetPalette(d, colours);
  d.NumLevels = static_cast<int>(colours.size());
  d.CustomLevels = 0;
  d.Settled.ContourLow = d.DataMin, d.Settled.ContourHigh = d.DataMax;
  SetBare3D(d);
  d.BorderColor = static_cast<int32_t>(edge);
  d.ContourGrid = 0;
  d.DrawSides = 0;
  d.Lighting = 0;
  d.TickMethod = 0;
}

void ExpectTwoBandKey(const PixelCanvas &canvas, const PlotDocument &d, int from, COLORREF high, COLORREF low,
                      bool shown, double base, int chars) {
  // A colour that was not found is expected to come back with left greater than right, which is
  // how a hidden key is recognised.
  const RECT top = canvas.boundsOf(high, from), bottom = canvas.boundsOf(low, from);
  if (!shown) {
    EXPECT_GT(top.left, top.right);
    EXPECT_GT(bottom.left, bottom.right);
    return;
  }
  // The bands sit between two and one character widths left of x. With base 400, 12 characters and
  // width 7, x is 484 and the bands run from 470 to 477.
  const int cw = d.Drawn.FontCharWidth[kFontLegend], x = static_cast<int>(std::trunc(base + chars * cw));
  for (const RECT &band : {top, bottom}) {
    EXPECT_EQ(band.left, x - 2 * cw);
    EXPECT_EQ(band.right, x - cw);
  }
  EXPECT_EQ(top.bottom + 1, bottom.top);
  EXPECT_EQ(d.Drawn.ColorKeyEntryCount, 3);
}

void ExpectKeyTitle(const PixelCanvas &canvas, const PlotDocument &d, bool titled) {
  const int cw = d.Drawn.FontCharWidth[kFontLegend], lh = d.Drawn.FontLineHeight[kFontLegend];
  const RECT key = d.Drawn.ColorKeyRect;
  // The title strip is one line high and ends half a line above the key. With line height 16 and
  // key top 100 it covers 76 to 92, and 92 to 100 must hold no dark pixels.
  const LONG left = key.left - 2 * cw, bottom = key.top - lh / 2;
  EXPECT_EQ(canvas.darkIn({left, bottom - lh, canvas.width(), bottom}) > 0, titled);
  EXPECT_EQ(canvas.darkIn({left, bottom, canvas.width(), key.top}), 0);
}

ViewBox ExtentsBox(const PlotDocument &d) {
  return ViewBox{{d.Settled.ExtentXLow, d.Settled.ExtentYLow[1], d.Settled.ExtentZLow},
                 {d.Settled.ExtentXHigh, d.Settled.ExtentYHigh[1], d.Settled.ExtentZHigh}};
}

// Scales about the box centre, turns by azimuth, then tilts by elevation; no perspective is
// applied. At zero azimuth and elevation, px is -dy and py is dz.
void ProjectInBox(const PlotDocument &d, const ViewBox &box, double x, double y, double z, double &px, double &py) {
  const double a = d.Azimuth * M_PI / 180, e = d.Elevation * M_PI / 180;
  const double dx = Factor(d.ScaleFactorX) * (x - (box.lo[0] + box.hi[0]) / 2);
  const double dy = Factor(d.ScaleFactorY) * (y - (box.lo[1] + box.hi[1]) / 2);
  const double dz = Factor(d.ScaleFactorZ) * (z - (box.lo[2] + box.hi[2]) / 2);
  const double r = dx * std::cos(a) + dy * std::sin(a), v = dy * std::cos(a) - dx * std::sin(a);
  px = -v, py = r * std::sin(e) + dz * std::cos(e);
}

ViewFit FitBox(const PlotDocument &d, const ViewBox &box) {
  double pxMin = 1e300, pxMax = -1e300, pyMin = 1e300, pyMax = -1e300;
  for (double x : {box.lo[0], box.hi[0]})
    for (double y : {box.lo[1], box.hi[1]})
      for (double z : {box.lo[2], box.hi[2]}) {
        double px, py;
        ProjectInBox(d, box, x, y, z, px, py);
        pxMin = std::min(pxMin, px), pxMax = std::max(pxMax, px);
        pyMin = std::min(pyMin, py), pyMax = std::max(pyMax, py);
      }
  const double *r = d.Drawn.PlotRect;
  // The smaller of the two scales is taken so the whole projected box fits both ways.
  const double s =
      std::min(std::fabs((r[kX1] - r[kX0]) / (pxMax - pxMin)), std::fabs((r[kY1] - r[kY0]) / (pyMax - pyMin)));
  // Centres the box, truncating before the integer halving. For edges 100 and 501 and a scaled
  // width of 300, 301 / 2 gives 150.
  const int ox = static_cast<int>(std::trunc(r[kX0] + r[kX1] - (pxMax - pxMin) * s)) / 2;
  const int oy = static_cast<int>(std::trunc(r[kY0] + r[kY1] - (pyMax - pyMin) * s)) / 2;
  return ViewFit{s, pxMin, pyMax, ox, oy, pxMax, pyMin};
}

void DevicePoint(const PlotDocument &d, const ViewBox &box, const ViewFit &f, double x, double y, double z, double &dx,
                 double &dy) {
  double px, py;
  ProjectInBox(d, box, x, y, z, px, py);
  // Device y grows downwards, so pyMax maps to oy. The fit must come from the same document angles
  // and box, and results stay fractional.
  dx = (px - f.pxMin) * f.s + f.ox, dy = (f.pyMax - py) * f.s + f.oy;
}
