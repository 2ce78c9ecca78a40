#include "contourplot/contour_lines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "contour/contour_levels.h"
#include "contourplot/contour_labels.h"
#include "contourplot/grid_bands.h"
#include "contourplot/grid_borders.h"
#include "contourplot/line_legend.h"
#include "contourplot/mesh_lines.h"
#include "drawing/antialias.h"

inline namespace kv_contourplot {

namespace {

// Points of a cell in the case table: edge crossings and crossings on the half-diagonals towards the centre.
enum CellPoint { eAB, eBC, eDC, eAD, mA, mB, mC, mD, kEnd = -1 };

constexpr signed char kCases[15][2][6] = {
    {{kEnd}, {kEnd}},
    {{eAB, mA, eAD, kEnd}, {kEnd}},
    {{eAB, mB, eBC, kEnd}, {kEnd}},
    {{eAD, mA, mB, eBC, kEnd}, {kEnd}},
    {{eDC, mC, eBC, kEnd}, {kEnd}},
    {{eAB, mA, eAD, kEnd}, {eDC, mC, eBC, kEnd}},
    {{eAB, mB, mC, eDC, kEnd}, {kEnd}},
    {{eAD, mA, mB, mC, eDC, kEnd}, {kEnd}},
    {{eDC, mD, eAD, kEnd}, {kEnd}},
    {{eAB, mA, mD, eDC, kEnd}, {kEnd}},
    {{eAB, mB, eBC, kEnd}, {eDC, mD, eAD, kEnd}},
    {{eBC, mB, mA, mD, eDC, kEnd}, {kEnd}},
    {{eAD, mD, mC, eBC, kEnd}, {kEnd}},
    {{eAB, mA, mD, mC, eBC, kEnd}, {kEnd}},
    {{eAB, mB, mC, mD, eAD, kEnd}, {kEnd}},
};

// The value range of each block of kBlock x kBlock visible cells, so that a level skips the blocks it cannot cross
// (a cell whose corners all lie on one side of a level draws nothing).
class GridBlocks {
 public:
  static constexpr int kBlock = 16;

  explicit GridBlocks(const ContourContext &c)
      : c_(c),
        columns_(c.mesh ? 0 : (c.nodeIHi - c.nodeILo + kBlock - 1) / kBlock),
        rows_(c.mesh ? 0 : (c.nodeJHi - c.nodeJLo + kBlock - 1) / kBlock),
        low_(static_cast<size_t>(std::max(columns_ * rows_, 0)), HUGE_VAL),
        high_(low_.size(), -HUGE_VAL) {
    if (c.mesh || c.grid == nullptr) return;
    // A block's cells have the nodes from its first cell's to one past its last cell's as corners.
    for (int bi = 0; bi < columns_; ++bi)
      for (int bj = 0; bj < rows_; ++bj) {
        const int i0 = c.nodeILo + bi * kBlock, j0 = c.nodeJLo + bj * kBlock;
        const int i1 = std::min(i0 + kBlock, c.nodeIHi), j1 = std::min(j0 + kBlock, c.nodeJHi);
        double &low = low_[index(bi, bj)], &high = high_[index(bi, bj)];
        for (int j = j0; j <= j1; ++j)
          for (int i = i0; i <= i1; ++i) {
            const double v = z(i, j);
            if (v >= kMissingGridValue) low = std::min(low, v), high = std::max(high, v);
          }
      }
  }

  double z(int i, int j) const { return c_.grid[(j - 1) * static_cast<long long>(c_.doc.GridNx + 1) + (i - 1)]; }

  // The cells of the level, block by block (columns of blocks, then rows), each block column by column.
  // In ordered mode the cells are visited column by column across the whole grid, so that label places are
  // offered in the order of the cells; a column still passes over the blocks the level does not cross.
  template <typename Cell>
  void walk(double level, bool ordered, Cell cell) const {
    if (ordered) {
      for (int i = c_.nodeILo; i <= c_.nodeIHi - 1; ++i)
        for (int bj = 0; bj < rows_; ++bj)
          if (crossed(level, (i - c_.nodeILo) / kBlock, bj))
            for (int j = c_.nodeJLo + bj * kBlock; j < std::min(c_.nodeJLo + (bj + 1) * kBlock, c_.nodeJHi); ++j)
              cell(i, j);
      return;
    }
    for (int bi = 0; bi < columns_; ++bi)
      for (int bj = 0; bj < rows_; ++bj) {
        if (!crossed(level, bi, bj)) continue;
        const int i0 = c_.nodeILo + bi * kBlock, j0 = c_.nodeJLo + bj * kBlock;
        for (int i = i0; i < std::min(i0 + kBlock, c_.nodeIHi); ++i)
          for (int j = j0; j < std::min(j0 + kBlock, c_.nodeJHi); ++j) cell(i, j);
      }
  }

 private:
  // Whether the level passes between the lowest and highest value of block (bi, bj).
  bool crossed(double level, int bi, int bj) const {
    const size_t k = index(bi, bj);
    return low_[k] < level && level <= high_[k];
  }

  size_t index(int bi, int bj) const {
    return static_cast<size_t>(bi) * static_cast<size_t>(rows_) + static_cast<size_t>(bj);
  }

  const ContourContext &c_;
  const int columns_, rows_;
  std::vector<double> low_, high_;
};

void GridLevel(ContourContext &c, const GridBlocks &blocks, const LineLevel &level) {
  const PlotDocument &d = c.doc;
  const double dx = (d.GridXMax - d.GridXMin) / d.GridNx, dy = (d.GridYMax - d.GridYMin) / d.GridNy;
  const double lowBand = c.levelLow + c.contourInterval, highBand = c.levelHigh - c.contourInterval;
  blocks.walk(level.value, level.labelled, [&](int i, int j) {
    const double zA = blocks.z(i, j), zB = blocks.z(i, j + 1), zC = blocks.z(i + 1, j + 1), zD = blocks.z(i + 1, j);
    // A level crosses a cell only between its lowest and highest corner; most cells of a block it crosses lie
    // wholly on one side.
    if (!(std::min(std::min(zA, zB), std::min(zC, zD)) < level.value &&
          level.value <= std::max(std::max(zA, zB), std::max(zC, zD))))
      return;
    if (!(zA >= kMissingGridValue && zB >= kMissingGridValue && zC >= kMissingGridValue && zD >= kMissingGridValue))
      return;
    if (c.equalEndColors) {
      auto inner = [&](double v) { return lowBand <= v && v <= highBand; };
      if (!inner(zA) && !inner(zB) && !inner(zC) && !inner(zD)) return;
    }
    const double x0 = d.GridXMin + (i - 1) * dx, y0 = d.GridYMin + (j - 1) * dy;
    const CellPieces pieces = kv_CellPieces(x0, y0, dx, dy, zA, zB, zC, zD, level.value);
    if (pieces.first == 0) return;
    kv_DrawLinePiece(c, level, pieces.points, pieces.first, true);
    if (pieces.second > 0) kv_DrawLinePiece(c, level, pieces.points + pieces.first, pieces.second, false);
  });
}

void SmoothPenWidths(ContourContext &c) {
  if (!c.context.antiAlias) return;
  for (int *w : {&c.majorPenWidth, &c.minorPenWidth})
    if (*w == 2)
      *w = -1;
    else if (*w >= 0)
      *w = std::max(*w - 1, 1);
}

}  // namespace

// The pieces of one level gathered while it is traced and drawn in one call at its end, where that paints what
// drawing each in turn paints: on a raster target whose selected pen is solid, overwrites and has the colour of the
// pieces' end pixels, every pixel the level paints takes that one colour, so the order of the pieces does not
// matter. Under a one-pixel pen each end pixel is a chain of its own, a step of one pixel, which paints its first
// pixel only; a wider pen's round end already covers it.
class LevelLines {
 public:
  LevelLines(ContourContext &c, const LineLevel &level) : c_(c), colour_(level.pointColour) {
    LOGPEN pen{};
    HGDIOBJ selected = GetCurrentObject(c.target, OBJ_PEN);
    gathering_ = !c.metafile() && !c.context.antiAlias && selected != nullptr &&
                 GetObjectA(selected, sizeof pen, &pen) == sizeof pen && pen.lopnStyle == PS_SOLID &&
                 pen.lopnColor == colour_ && GetROP2(c.target) == R2_COPYPEN;
    thin_ = pen.lopnWidth.x <= 1;
    if (gathering_) c.levelLines = this;
  }
  ~LevelLines() {
    if (!gathering_) return;
    c_.levelLines = nullptr;
    if (!counts_.empty()) PolyPolyline(c_.target, points_.data(), counts_.data(), static_cast<DWORD>(counts_.size()));
  }
  LevelLines(const LevelLines &) = delete;
  LevelLines &operator=(const LevelLines &) = delete;

  // A piece of device points; its last point is an end pixel.
  void Take(const POINT *device, int n) {
    points_.insert(points_.end(), device, device + n);
    counts_.push_back(static_cast<DWORD>(n));
    if (!thin_) return;
    const POINT end = device[n - 1];
    points_.insert(points_.end(), {end, POINT{end.x + 1, end.y}});
    counts_.push_back(2);
  }

 private:
  ContourContext &c_;
  const COLORREF colour_;
  bool gathering_ = false, thin_ = false;
  std::vector<POINT> points_;
  std::vector<DWORD> counts_;
};

CellPieces kv_CellPieces(double x0, double y0, double dx, double dy, double zA, double zB, double zC, double zD,
                         double level) {
  CellPieces out;
  const double x1 = x0 + dx, y1 = y0 + dy;
  const double zM = (zA + zB + zC + zD) * 0.25;
  int code = (zA >= level ? 1 : 0) | (zB >= level ? 2 : 0) | (zC >= level ? 4 : 0) | (zD >= level ? 8 : 0);
  if (zM >= level) code = 15 - code;
  auto point = [&](int p, double *xy) {
    switch (p) {
      case eAB: xy[0] = x0, xy[1] = y0 + dy * (level - zA) / (zB - zA); break;
      case eBC: xy[0] = x0 + dx * (level - zB) / (zC - zB), xy[1] = y1; break;
      case eDC: xy[0] = x1, xy[1] = y0 + dy * (level - zD) / (zC - zD); break;
      case eAD: xy[0] = x0 + dx * (level - zA) / (zD - zA), xy[1] = y0; break;
      case mA: {
        const double t = (level - zA) / (zM - zA);
        xy[0] = x0 + 0.5 * dx * t, xy[1] = y0 + 0.5 * dy * t;
        break;
      }
      case mB: {
        const double t = (level - zB) / (zM - zB);
        xy[0] = x0 + 0.5 * dx * t, xy[1] = y1 - 0.5 * dy * t;
        break;
      }
      case mC: {
        const double t = (level - zC) / (zM - zC);
        xy[0] = x1 - 0.5 * dx * t, xy[1] = y1 - 0.5 * dy * t;
        break;
      }
      default: {
        const double t = (level - zD) / (zM - zD);
        xy[0] = x1 - 0.5 * dx * t, xy[1] = y0 + 0.5 * dy * t;
        break;
      }
    }
  };
  int n = 0;
  for (int piece = 0; piece < 2; ++piece) {
    int count = 0;
    for (const signed char *p = kCases[code][piece]; *p != kEnd; ++p, ++count) point(*p, out.points[n++]);
    (piece == 0 ? out.first : out.second) = count;
  }
  return out;
}

LineLevel kv_LineLevel(const ContourContext &c, int k) {
  const PlotDocument &d = c.doc;
  LineLevel level{k, 0, false, false, 0, 0};
  if (d.CustomLevels != 0) {
    level.value = d.ContourLevelValue[k];
  } else {
    level.value = c.levelLow + (k - 1) * c.contourInterval;
    if (std::fabs(level.value) < std::fabs(c.contourInterval) / 100000) level.value = 0;
  }
  const int fromTop = d.ContourMethod == 6 ? c.levelCount + 1 - k : c.levelCount - k;
  level.major = fromTop % c.majorLineInterval == 0;
  level.labelled = c.labelsOn && level.major;
  if (d.ContourMethod != 6) {
    const int ci = (k - 1) % c.numPaletteColors;
    level.smoothColour = c.levelColors[static_cast<size_t>(ci)];
    level.pointColour = c.bandColor(ci);
  }
  return level;
}

void kv_DrawLinePiece(ContourContext &c, const LineLevel &level, const double (*points)[2], int n, bool offerLabel) {
  const PlotDocument &d = c.doc;
  if (c.labelPass == c.labelPassCount) {
    POINT device[6];
    for (int p = 0; p < n; ++p) device[p] = {c.px(points[p][0]), c.py(points[p][1])};
    if (!c.context.antiAlias) {
      const int width = level.major ? c.majorPenWidth : c.minorPenWidth;
      if (width > 0 && c.levelLines != nullptr) {
        c.levelLines->Take(device, n);
      } else if (width > 0) {
        Polyline(c.target, device, n);
        SetPixel(c.target, device[n - 1].x, device[n - 1].y, level.pointColour);
      }
    } else if ((level.major ? d.LineWidth[1] : d.LineWidth[2]) >= 0) {
      const int width = level.major ? c.majorPenWidth : c.minorPenWidth;
      for (int p = 0; p + 1 < n; ++p)
        kv_DrawAAThickLine(c.target, device[p].x, device[p].y, device[p + 1].x, device[p + 1].y, level.smoothColour,
                           width);
    }
  }
  if (!offerLabel || !level.labelled) return;
  // The first point and the next one that differs from it, on the device as doubles.
  const int second = n > 2 && points[1][0] == points[0][0] && points[1][1] == points[0][1] ? 2 : 1;
  const double xa = c.pxExact(points[0][0]), ya = c.pyExact(points[0][1]);
  const double xb = c.pxExact(points[second][0]), yb = c.pyExact(points[second][1]);
  kv_OfferContourLabel(c, level.k, kv_ClampedPlotCoordinate(0.5 * (xa + xb)), kv_ClampedPlotCoordinate(0.5 * (ya + yb)),
                       xb - xa, yb - ya);
}

void kv_DrawContourLines(ContourContext &c) {
  const PlotDocument &d = c.doc;
  SmoothPenWidths(c);
  if (c.plotClipRegion != nullptr) {
    SelectClipRgn(c.target, c.plotClipRegion);
    if (!c.mesh) c.labelHoleRegion = kv_MakeLabelHoleRegion(c);
  }
  kv_DrawContourGrid(c, true);
  kv_SetUpContourLabels(c);
  const bool legend = d.ShowLegend != 0 && d.ContourMethod == 1;
  const int lowest = d.ContourMethod == 6 ? 2 : 1;
  const bool upwards = d.ShowLegend != 0 && d.LegendSide >= 2;
  const bool gridded = !c.mesh && c.grid != nullptr && d.GridNx >= 1 && d.GridNy >= 1;
  const GridBlocks blocks(c);
  for (c.labelPass = 1; c.labelPass <= c.labelPassCount; ++c.labelPass) {
    if (c.mesh) {
      kv_DrawMeshLines(c);
      kv_DrawContourLabels(c);
      continue;
    }
    LineLegend key(c);
    if (legend) key.place();
    for (int step = 0; step <= c.levelCount - lowest; ++step) {
      const int k = upwards ? lowest + step : c.levelCount - step;
      const LineLevel level = kv_LineLevel(c, k);
      SelectObject(c.target,
                   d.ContourMethod == 6 ? c.pen(-1, level.major) : c.pen((k - 1) % c.numPaletteColors, level.major));
      if (d.Settled.ExtentZLow <= level.value && level.value <= d.Settled.ExtentZHigh && gridded) {
        const LevelLines lines(c, level);
        GridLevel(c, blocks, level);
      }
      if (legend && c.labelPass == c.labelPassCount) key.entry(level);
    }
    kv_DrawContourLabels(c);
  }
  if (legend && c.mesh) {
    if (c.outputClipRegion != nullptr) SelectClipRgn(c.target, c.outputClipRegion);
    LineLegend key(c);
    key.place();
    for (int step = 0; step <= c.levelCount - lowest; ++step)
      key.entry(kv_LineLevel(c, upwards ? lowest + step : c.levelCount - step));
  }
}

}  // namespace kv_contourplot
