#include "contourplot/contour_lines.h"

#include <cmath>

#include "contour/contour_levels.h"
#include "contourplot/grid_bands.h"
#include "contourplot/grid_borders.h"
#include "contourplot/line_legend.h"
#include "contourplot/mesh_lines.h"
#include "drawing/antialias.h"
#include "support/messages.h"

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

void GridLevel(ContourContext &c, const LineLevel &level) {
  const PlotDocument &d = c.doc;
  const double dx = (d.GridXMax - d.GridXMin) / d.GridNx, dy = (d.GridYMax - d.GridYMin) / d.GridNy;
  const long long stride = d.GridNx + 1;
  auto z = [&](int i, int j) { return c.grid[(j - 1) * stride + (i - 1)]; };
  const double lowBand = d.ContourLow + c.contourInterval, highBand = d.ContourHigh - c.contourInterval;
  double x0 = d.GridXMin + (c.nodeILo - 2) * dx;
  for (int i = c.nodeILo; i <= c.nodeIHi - 1; ++i) {
    x0 += dx;
    double y0 = d.GridYMin + (c.nodeJLo - 2) * dy;
    for (int j = c.nodeJLo; j <= c.nodeJHi - 1; ++j) {
      y0 += dy;
      const double zA = z(i, j), zB = z(i, j + 1), zC = z(i + 1, j + 1), zD = z(i + 1, j);
      if (!(zA >= kMissingGridValue && zB >= kMissingGridValue && zC >= kMissingGridValue && zD >= kMissingGridValue))
        continue;
      if (c.equalEndColors) {
        auto inner = [&](double v) { return lowBand <= v && v <= highBand; };
        if (!inner(zA) && !inner(zB) && !inner(zC) && !inner(zD)) continue;
      }
      const CellPieces pieces = kv_CellPieces(x0, y0, dx, dy, zA, zB, zC, zD, level.value);
      if (pieces.first == 0) continue;
      kv_DrawLinePiece(c, level, pieces.points, pieces.first, true);
      if (pieces.second > 0) kv_DrawLinePiece(c, level, pieces.points + pieces.first, pieces.second, false);
    }
  }
}

void SmoothPenWidths(ContourContext &c) {
  if (g_AntiAlias == 0) return;
  for (int *w : {&c.majorPenWidth, &c.minorPenWidth})
    if (*w == 2)
      *w = -1;
    else if (*w >= 0)
      *w = std::max(*w - 1, 1);
}

}  // namespace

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
    level.value = d.ContourLow + (k - 1) * c.contourInterval;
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
    if (g_AntiAlias == 0) {
      const int width = level.major ? c.majorPenWidth : c.minorPenWidth;
      if (width > 0) {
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
  (void)offerLabel;
}

void kv_DrawContourLines(ContourContext &c) {
  PlotDocument &d = c.doc;
  SmoothPenWidths(c);
  if (c.plotClipRegion != nullptr) {
    SelectClipRgn(c.target, c.plotClipRegion);
    if (!c.mesh) c.labelHoleRegion = kv_MakeLabelHoleRegion(c);
  }
  kv_DrawContourGrid(c, true);
  if (c.labelsOn) kv_LogMessage("Contour line labels are not drawn yet");
  c.labelPassCount = 1;
  const bool legend = d.ShowLegend != 0 && d.ContourMethod == 1;
  const int lowest = d.ContourMethod == 6 ? 2 : 1;
  const bool upwards = d.ShowLegend != 0 && d.LegendSide >= 2;
  for (c.labelPass = 1; c.labelPass <= c.labelPassCount; ++c.labelPass) {
    if (c.mesh) {
      kv_DrawMeshLines(c);
      continue;
    }
    LineLegend key(c);
    if (legend) key.place();
    for (int step = 0; step <= c.levelCount - lowest; ++step) {
      const int k = upwards ? lowest + step : c.levelCount - step;
      const LineLevel level = kv_LineLevel(c, k);
      SelectObject(c.target,
                   d.ContourMethod == 6 ? c.pen(-1, level.major) : c.pen((k - 1) % c.numPaletteColors, level.major));
      if (d.ExtentZLow <= level.value && level.value <= d.ExtentZHigh && c.grid != nullptr && d.GridNx >= 1 &&
          d.GridNy >= 1)
        GridLevel(c, level);
      if (legend && c.labelPass == c.labelPassCount) key.entry(level);
    }
  }
  if (legend && c.mesh) {
    if (c.outputClipRegion != nullptr) SelectClipRgn(c.target, c.outputClipRegion);
    LineLegend key(c);
    key.place();
    for (int step = 0; step <= c.levelCount - lowest; ++step)
      key.entry(kv_LineLevel(c, upwards ? lowest + step : c.levelCount - step));
  }
}
