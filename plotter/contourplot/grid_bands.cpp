#include "contourplot/grid_bands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "contour/contour_levels.h"
#include "contourplot/band_fill.h"
#include "drawing/document_fonts.h"

inline namespace kv_contourplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// The band of every pixel the four triangles of a cell paint, when that is one band inside the Z window; -1 when
// the pixels may differ. A span interpolates between values of the cell and reaches one pixel past its end, so its
// values lie within the cell's range widened by that range on either side, give or take rounding. At own levels a
// pixel where the span's ends meet takes the band of the level index interpolated between corners, so the range
// is widened far enough to move the index well past its rounding, unless the corners are equal.
// The band index is (value - levelLow) / interval; `perInterval` is 1 / interval, whose product is within a few
// units in the last place of the quotient, far inside the rounding allowance.
int UniformBand(const ContourContext &c, double perInterval, const double (&z)[5]) {
  if (c.equalEndColors) return -1;
  const bool custom = c.doc.CustomLevels != 0;
  double zLo = z[0], zHi = z[0];
  for (double v : z) zLo = std::min(zLo, v), zHi = std::max(zHi, v);
  // The band index is monotonic in the value, rounding included.
  const double fa = custom ? 0 : (zLo - c.levelLow) * perInterval, fb = custom ? 0 : (zHi - c.levelLow) * perInterval;
  double fLo = std::min(fa, fb), fHi = std::max(fa, fb);
  // Widened by the range and by a rounding allowance; NaN or infinite ends fail the comparisons.
  auto widened = [](double &lo, double &hi, double least) {
    const double spread = hi - lo, step = std::max(spread + 1e-12 * (std::fabs(lo) + std::fabs(hi)), least);
    lo -= step, hi += step;
    return std::isfinite(lo) && std::isfinite(hi);
  };
  const double least = custom && zHi > zLo ? c.levelBands.Resolution() : 0;
  if (!widened(zLo, zHi, least) || !widened(fLo, fHi, 0) || !(c.shownZMin <= zLo && zHi <= c.shownZMax)) return -1;
  if (custom) {
    if (!c.levelBands.Rising(zLo, zHi)) return -1;
    const int band = c.levelBands.Band(zLo);
    return band == c.levelBands.Band(zHi) ? band : -1;
  }
  const int band = kv_BandOf(c, fLo);
  return band == kv_BandOf(c, fHi) ? band : -1;
}

// The four triangles of a cell with corners xL, xR, yT, yB and values A (left bottom), B (left top), C (right top),
// D (right bottom) and zc in the middle, each with its corners in the filler's order.
using CellTriangles = std::array<std::array<ShadedVertex, 3>, 4>;
CellTriangles TrianglesOf(const ContourContext &c, int xL, int xR, int yT, int yB, const double (&z)[5]) {
  const ShadedVertex m{(xL + xR) / 2, (yT + yB) / 2, z[4], z[4]};
  const ShadedVertex lt{xL, yT, z[1], z[1]}, lb{xL, yB, z[0], z[0]}, rt{xR, yT, z[2], z[2]}, rb{xR, yB, z[3], z[3]};
  CellTriangles triangles{{{lt, m, lb}, {lt, rt, m}, {rt, m, rb}, {m, lb, rb}}};
  if (c.yDirection < 0)
    for (auto &t : triangles) std::swap(t[0], t[2]);
  return triangles;
}

// The pixels the four triangles of a cell of one band paint, as runs relative to its corner (xL, yT), for each
// shape of cell the drawing meets (its width and height and where its middle falls): worked out once a shape.
class CellShapes {
 public:
  struct Run {
    int dy, x, length;
  };

  const std::vector<Run> &Of(const ContourContext &c, int xL, int xR, int yT, int yB) {
    const Key key{xR - xL, yB - yT, (xL + xR) / 2 - xL, (yT + yB) / 2 - yT};
    for (const Shape &shape : shapes_)
      if (shape.key.width == key.width && shape.key.height == key.height && shape.key.middleX == key.middleX &&
          shape.key.middleY == key.middleY)
        return shape.runs;
    Shape &shape = shapes_.emplace_back();
    shape.key = key;
    // Each row's pixels, the spans of the triangles joined.
    std::map<int, std::vector<std::pair<int, int>>> rows;
    for (const auto &t : TrianglesOf(c, xL, xR, yT, yB, {0, 0, 0, 0, 0}))
      kv_TriangleCover(t[0], t[1], t[2], [&](int y, int x, int length) { rows[y - yT].push_back({x - xL, length}); });
    for (auto &[dy, spans] : rows) {
      std::sort(spans.begin(), spans.end());
      for (const auto &[x, length] : spans) {
        Run &last = shape.runs.empty() ? shape.runs.emplace_back(Run{dy, x, 0}) : shape.runs.back();
        if (last.dy == dy && x <= last.x + last.length)
          last.length = std::max(last.length, x + length - last.x);
        else
          shape.runs.push_back({dy, x, length});
      }
    }
    return shape.runs;
  }

 private:
  struct Key {
    int width, height, middleX, middleY;  // the corners' and the middle's offsets from the corner (xL, yT)
  };
  struct Shape {
    Key key;
    std::vector<Run> runs;
  };
  std::deque<Shape> shapes_;
};

void PaintCells(ContourContext &c) {
  const PlotDocument &d = c.doc;
  const double dx = (d.GridXMax - d.GridXMin) / d.GridNx, dy = (d.GridYMax - d.GridYMin) / d.GridNy;
  const int cw =
      (static_cast<int>(std::abs(c.xMaxPx - c.xMinPx) * dx / std::fabs(c.shownXMax - c.shownXMin)) + 1) * c.xDirection;
  const int ch =
      (static_cast<int>(std::abs(c.yMaxPx - c.yMinPx) * dy / std::fabs(c.shownYMax - c.shownYMin)) + 1) * c.yDirection;
  if (c.nodeJHi <= c.nodeJLo || c.nodeIHi <= c.nodeILo) return;
  const bool pixelPath = cw == 1 && ch == 1 && !c.equalEndColors;
  const long long stride = d.GridNx + 1;
  auto z = [&](int i, int j) { return c.grid[(j - 1) * stride + (i - 1)]; };
  const int top = kv_BandTopRow(c), bottom = kv_BandBottomRow(c);
  BandRows rows(c, std::min(c.xMinPx, c.xMaxPx), std::max(c.xMinPx, c.xMaxPx), top, bottom);
  CellShapes shapes;
  const double perInterval = 1 / c.contourInterval;
  double yTop = d.GridYMin + (c.nodeJHi - 1) * dy;
  for (int j = c.nodeJHi - 1; j >= c.nodeJLo; --j, yTop -= dy) {
    const int yT = c.py(yTop), yB = c.py(yTop - dy);
    double x = d.GridXMin + (c.nodeILo - 1) * dx;
    int left = c.px(x);  // px(x) of the next cell: the right edge of the one before
    for (int i = c.nodeILo; i <= c.nodeIHi - 1; ++i, x += dx) {
      const int xL = left, xR = c.px(x + dx);
      left = xR;
      const double zA = z(i, j), zB = z(i, j + 1), zD = z(i + 1, j), zC = z(i + 1, j + 1);
      if (!kv_GridValuePresent(zA) || !kv_GridValuePresent(zB) || !kv_GridValuePresent(zD) || !kv_GridValuePresent(zC))
        continue;
      const double zc = 0.25 * (zA + zD + zB + zC);
      if (pixelPath) {
        if (c.shownZMin <= zc && zc <= c.shownZMax) rows.paint(xL, yT, 1, kv_BandOfValue(c, zc));
        continue;
      }
      const double values[5] = {zA, zB, zC, zD, zc};
      // A cell of one band paints the pixels its triangles cover in that band.
      if (const int band = UniformBand(c, perInterval, values); band >= 0) {
        for (const CellShapes::Run &run : shapes.Of(c, xL, xR, yT, yB))
          if (const int y = yT + run.dy; top <= y && y <= bottom) rows.paint(xL + run.x, y, run.length, band);
        continue;
      }
      for (const auto &t : TrianglesOf(c, xL, xR, yT, yB, values)) {
        // Present values are never NaN.
        const double hi = std::max({t[0].z, t[1].z, t[2].z}), lo = std::min({t[0].z, t[1].z, t[2].z});
        if (hi >= c.shownZMin && lo <= c.shownZMax) kv_FillShadedTriangle(c, t[0], t[1], t[2]);
      }
    }
    // The next row of cells paints from yB on; the rows before it are finished.
    rows.leave(yB, yB >= yT ? 1 : -1);
  }
}

}  // namespace

void kv_FillPlotBackground(ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (d.bkPlotColor < 0) return;
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(d.bkPlotColor));
  const RECT area{kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kX0]), kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kY1]),
                  kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kX1]), kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kY0])};
  FillRect(c.target, &area, brush);
  DeleteObject(brush);
}

void kv_MakeClipRegions(ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (c.metafile()) return;
  c.plotClipRegion =
      CreateRectRgn(kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kX0]), kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kY1]),
                    kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kX1]), kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kY0]));
  c.outputClipRegion = CreateRectRgn(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
}

void kv_SelectBandFont(ContourContext &c) {
  SetTextAlign(c.target, TA_LEFT | TA_TOP);
  HFONT legend = kv_HandleFrom<HFONT>(c.doc.Drawn.FontHandle[kFontLegend]);
  SelectObject(c.target, legend);
  if (c.reference != c.target) SelectObject(c.reference, legend);
}

HRGN kv_MakeLabelHoleRegion(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  const int x0 = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kX0]), y0 = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kY0]),
            x1 = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kX1]), y1 = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kY1]);
  const POINT corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  return CreatePolygonRgn(corners, 4, WINDING);
}

void kv_DrawGridBands(ContourContext &c) {
  kv_SelectBandFont(c);
  kv_FillPlotBackground(c);
  kv_MakeClipRegions(c);
  if (c.doc.ContourMethod == 1) return;
  if (c.plotClipRegion != nullptr) SelectClipRgn(c.target, c.plotClipRegion);
  if (c.grid != nullptr && c.doc.GridNx >= 1 && c.doc.GridNy >= 1) PaintCells(c);
  kv_ReleaseBandBrushes(c);
  if (c.plotClipRegion != nullptr) SelectClipRgn(c.target, c.outputClipRegion);
}

}  // namespace kv_contourplot
