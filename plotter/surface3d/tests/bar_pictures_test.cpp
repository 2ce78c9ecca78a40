// 3D bars read back pixel by pixel: the colour expected at a point is that of the last bar, in the drawing order of
// the rules, one of whose painted faces covers the point.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "picture_fixture.h"
#include "pixel_canvas.h"
#include "view3d/projection.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
const COLORREF kColors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};

struct Face {
  double x[4], y[4];
};

// Whether the point lies inside the convex quadrilateral (a degenerate one covers nothing).
bool Inside(const Face &f, double px, double py) {
  double sign = 0;
  for (int k = 0; k < 4; ++k) {
    const double ax = f.x[k], ay = f.y[k], bx = f.x[(k + 1) % 4], by = f.y[(k + 1) % 4];
    const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    if (cross == 0) continue;
    if (sign == 0) sign = cross;
    if (cross * sign < 0) return false;
  }
  return sign != 0;
}

// Whether the point lies within 1.5 pixels of an edge of the face.
bool NearEdge(const Face &f, double px, double py) {
  for (int k = 0; k < 4; ++k) {
    const double ax = f.x[k], ay = f.y[k], bx = f.x[(k + 1) % 4], by = f.y[(k + 1) % 4];
    const double l2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    const double t = l2 > 0 ? std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / l2, 0.0, 1.0) : 0;
    if (std::hypot(px - ax - t * (bx - ax), py - ay - t * (by - ay)) < 1.5) return true;
  }
  return false;
}

class BarPictureTest : public DocumentTest {
 protected:
  PlotDocument &doc() { return *g_DocTable[1]; }

  // A 3 x 3 grid over [0, 2] x [0, 2]; bar heights z, one colour per level band of 0..3.
  void Bars(const double (&z)[9]) {
    SetGrid(2, 2, 0, 2, 0, 2, [&z](double x, double y) { return z[3 * static_cast<int>(y) + static_cast<int>(x)]; });
    PlotDocument &d = doc();
    d.ContourMethod = 4;
    d.DataMin = 0, d.DataMax = 3;
    SetPalette(d, {kColors[0], kColors[1], kColors[2]});
    d.NumLevels = 3, d.CustomLevels = 0, d.Settled.ContourLow = 0, d.Settled.ContourHigh = 3;
    d.ContourBarWidth[1] = d.ContourBarWidth[2] = 0.6;
    d.ContourGrid = 0;
    SetBare3D(d);
    d.ScaleFactorZ = 0.5;
  }

  // The device mapping of the drawing: the box widened by half a cell, the projected corners of its walls fitted into
  // the plot area. The view is set again from the document, which keeps the limits the drawing used.
  void Fit(double &s, double &pxMin, double &pyMax, int &ox, int &oy) {
    PlotDocument &d = doc();
    view_ = kv_View3D(d);
    // The corners of the walls seen: the floor, the back wall on the far Y side, the side wall on the far X side.
    const double x0 = d.Settled.ExtentXLow - 0.5, x1 = d.Settled.ExtentXHigh + 0.5, y0 = d.Settled.ExtentYLow[1] - 0.5,
                 y1 = d.Settled.ExtentYHigh[1] + 0.5, z0 = d.Settled.ExtentZLow * 0.5, z1 = d.Settled.ExtentZHigh * 0.5;
    const int a = d.Azimuth;
    const double far_y = a < 180 ? y1 : y0, far_x = (a < 90 || a > 270) ? x1 : x0;
    std::vector<std::array<double, 3>> corners = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}};
    if (a != 0 && a != 180)
      for (double x : {x0, x1})
        for (double z : {z0, z1}) corners.push_back({x, far_y, z});
    if (a != 90 && a != 270)
      for (double y : {y0, y1})
        for (double z : {z0, z1}) corners.push_back({far_x, y, z});
    double xMin = 1e300, xMax = -1e300, yMin = 1e300;
    pyMax = -1e300;
    for (const auto &c : corners) {
      double p[3];
      kv_Project3D(view_, c[0], c[1], c[2], p);
      xMin = std::min(xMin, p[0]), xMax = std::max(xMax, p[0]);
      yMin = std::min(yMin, p[1]), pyMax = std::max(pyMax, p[1]);
    }
    const double *r = d.Drawn.PlotRect;
    s = std::min(std::fabs((r[kX1] - r[kX0]) / (xMax - xMin)), std::fabs((r[kY1] - r[kY0]) / (pyMax - yMin)));
    pxMin = xMin;
    ox = static_cast<int>(std::trunc(r[kX0] + r[kX1] - (xMax - xMin) * s)) / 2;
    oy = static_cast<int>(std::trunc(r[kY0] + r[kY1] - (pyMax - yMin) * s)) / 2;
  }

  // The painted faces of bar (i, j) (0-based) with its colour, by the face tests of the rules.
  void BarFaces(int i, int j, bool perspective, std::vector<std::pair<Face, COLORREF>> &out) {
    const PlotDocument &d = doc();
    const double z = d.GridData[j * 3 + i], b = d.Settled.ExtentZLow;
    const double x0 = i - 0.3, x1 = i + 0.3, y0 = j - 0.3, y1 = j + 0.3;
    const double c[8][3] = {{x0, y0, b}, {x1, y0, b}, {x1, y1, b}, {x0, y1, b},
                            {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    const int a = d.Azimuth;
    const View3D &e = view_;
    const bool paint[5] = {perspective ? x0 > e.eyeX : (a < 90 || a > 270),
                           perspective ? x1 < e.eyeX : (a > 90 && a < 270), perspective ? y0 > e.eyeY : a < 180,
                           perspective ? y1 < e.eyeY : a > 180, perspective ? z * 0.5 < e.eyeZ : true};
    static const int kFaces[5][4] = {{0, 4, 7, 3}, {1, 2, 6, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {4, 5, 6, 7}};
    for (int f = 0; f < 5; ++f) {
      if (!paint[f]) continue;
      Face face;
      for (int k = 0; k < 4; ++k) {
        double p[3];
        const double *q = c[kFaces[f][k]];
        kv_Project3D(view_, q[0], q[1], q[2] * 0.5, p);
        face.x[k] = (p[0] - pxMin_) * s_ + ox_, face.y[k] = (pyMax_ - p[1]) * s_ + oy_;
      }
      out.push_back({face, kColors[std::min(2, static_cast<int>(z))]});
    }
  }

  View3D view_;
  double s_ = 0, pxMin_ = 0, pyMax_ = 0;
  int ox_ = 0, oy_ = 0;
};

TEST_F(BarPictureTest, NearBarsCoverFarOnesInBothDepthOrders) {
  // A tall bar in the middle of short ones: it hides what lies behind it and is hidden by what lies before it.
  const double heights[9] = {0.5, 1.5, 0.5, 1.5, 2.9, 1.5, 0.5, 1.5, 0.5};
  const struct {
    int azimuth, elevation;
    double perspective;
  } views[] = {{30, 20, 0}, {135, 35, 0}, {250, 25, 0}, {0, 20, 1}, {60, 30, 1.5}, {200, 15, 1}};
  for (const auto &v : views) {
    SCOPED_TRACE(v.azimuth);
    Bars(heights);
    doc().Azimuth = v.azimuth, doc().Elevation = v.elevation, doc().Perspective = v.perspective;
    PixelCanvas canvas(360, 300);
    ASSERT_TRUE(PaintDocument(canvas));
    Fit(s_, pxMin_, pyMax_, ox_, oy_);
    // Every bar's faces in the drawing order of the rules.
    const bool perspective = v.perspective > 0;
    std::vector<std::pair<Face, COLORREF>> faces;
    std::vector<std::pair<int, int>> order;  // (i, j), 0-based
    const int a = doc().Azimuth;
    const bool columns_outer = a < 45 || (a >= 135 && a < 225) || a >= 315;
    const bool outer_down = a < 135 || a >= 315, inner_down = a < 180 ? !(a >= 90 && a < 135) : (a >= 270 && a < 315);
    for (int o = 0; o < 3; ++o) {
      const int outer = outer_down ? 2 - o : o;
      std::vector<int> inner = {0, 1, 2};
      if (inner_down) std::reverse(inner.begin(), inner.end());
      if (perspective) {
        const double eye = columns_outer ? view_.eyeY : view_.eyeX;
        std::stable_sort(inner.begin(), inner.end(),
                         [eye](int p, int q) { return std::fabs(p - eye) > std::fabs(q - eye); });
      }
      for (int q : inner) order.push_back(columns_outer ? std::make_pair(outer, q) : std::make_pair(q, outer));
    }
    for (const auto &[i, j] : order) BarFaces(i, j, perspective, faces);
    int checked = 0;
    for (int y = 0; y < canvas.height(); y += 3)
      for (int x = 0; x < canvas.width(); x += 3) {
        COLORREF expected = RGB(255, 255, 255);
        bool near_edge = false;
        for (const auto &[face, colour] : faces) {
          if (Inside(face, x, y)) expected = colour;
          near_edge = near_edge || NearEdge(face, x, y);
        }
        if (near_edge) continue;
        EXPECT_EQ(canvas.at(x, y), expected) << x << "," << y;
        ++checked;
      }
    EXPECT_GT(checked, 1000);
  }
}

}  // namespace
