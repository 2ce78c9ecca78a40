/*
 * Works out the tick steps of a 3D box and then the floor and two far walls that carry them. The
 * steps come first because choosing them may shift the bounds, and the walls are built from the
 * shifted bounds times the scale factors. Results go back through the caller's references: counts
 * and intervals in BoxTicks, bounds in BoxBounds, geometry in the three BoxWall entries.
 */
#include "view3d/box_walls.h"

#include <algorithm>
#include <cmath>

#include "axes/calendar_steps.h"
#include "axes/number_format.h"
#include "axes/tick_spacing.h"
#include "view3d/projection.h"

inline namespace kv_view3d {

namespace {

bool DateFormat(int format) { return format == kFormatDate || format == kFormatDateTime; }

// Tick interval of the X (coarse_when_counted on) or Y axis; the bounds may move.
void HorizontalTicks(const PlotDocument &doc, const BoxTicks &ticks, int axis, int format, double &lo, double &hi,
                     double cell, bool coarse_when_counted) {
  double &interval = ticks.interval[axis];
  // Date axes spanning 30 or less fall through to the number rules below.
  if (DateFormat(format) && hi - lo > 30) {
    if (ticks.method == 2) {
      interval = kv_SnapDateStep(interval, false);
    } else {
      int32_t count = 10;
      interval = kv_ChooseTickSpacing(ticks.method, lo, hi, count, format);
    }
    return;
  }
  if (ticks.method == 1) {
    const bool coarse = coarse_when_counted && doc.ManualScaleFlags != 0;
    if (doc.ContourMethod == 4) {
      // Ticks are fitted between the centres of the outer cells, then the half cells are put back:
      // bounds 0 to 10 with cell 2 offer 1 to 9 for the choice.
      double a = lo + cell / 2, b = hi - cell / 2;
      interval = kv_ChooseTickSpacing(ticks.method, a, b, ticks.count[axis], format, coarse);
      lo = a - cell / 2, hi = b + cell / 2;
    } else {
      interval = kv_ChooseTickSpacing(ticks.method, lo, hi, ticks.count[axis], format, coarse);
    }
  } else if (ticks.method != 2) {
    int32_t count = 8;
    interval = kv_ChooseTickSpacing(ticks.method, lo, hi, count, format, true);
  }
}

void ZTicks(const PlotDocument &doc, const BoxTicks &ticks, double &lo, double &hi) {
  if (ticks.method == 2) {
    // Rounds the quotient to the nearest whole, halves up, with at least 1 for a positive
    // quotient: 10 / 4 = 2.5 gives 3.
    ticks.count[3] = static_cast<int32_t>(std::trunc((hi - lo) / ticks.interval[3] - 0.5)) + 1;
    return;
  }
  ticks.interval[3] = kv_ChooseTickSpacing(ticks.method, lo, hi, ticks.count[3], doc.NumberFormatZ, ticks.method == 0);
}

// A wall in the plane of axes a and b (0 x, 1 y, 2 z) at `fixed` on the third axis.
void Wall(const View3D &view, BoxWall &w, int a, int b, double a0, double a1, double b0, double b1, double fixed,
          double tick_a, double tick_b) {
  // The axis numbers add up to 3, so x and z (0 and 2) leave y (1).
  const int c = 3 - a - b;
  w.low[a] = a0, w.low[b] = b0, w.low[c] = fixed;
  w.high[a] = a1, w.high[b] = b1, w.high[c] = fixed;
  const double corner_a[4] = {a0, a1, a1, a0}, corner_b[4] = {b0, b0, b1, b1};
  for (int k = 0; k < 4; ++k) {
    double p[3];
    p[a] = corner_a[k], p[b] = corner_b[k], p[c] = fixed;
    kv_Project3D(view, p[0], p[1], p[2], w.corners[k]);
  }
  w.tickA = tick_a, w.tickB = tick_b;
}

}  // namespace

void kv_Draw3DAxis(const PlotDocument &doc, const View3D &view, const BoxTicks &ticks, BoxWall walls[3], BoxBounds &b) {
  // Doubles the X interval until the range holds at most 2147483647 steps: range 1e10 with
  // interval 1 ends at 8. An interval of 0 would double forever, hence the test.
  if (ticks.method == 2 && ticks.interval[1] > 0) {
    const double q = (b.xhi - b.xlo) / 2147483647.0;
    while (q > ticks.interval[1]) ticks.interval[1] *= 2;
  }
  HorizontalTicks(doc, ticks, 1, doc.NumberFormatX, b.xlo, b.xhi, b.cellX, true);
  HorizontalTicks(doc, ticks, 2, doc.NumberFormatY, b.ylo, b.yhi, b.cellY, false);
  ZTicks(doc, ticks, b.zlo, b.zhi);

  const double x0 = b.xlo * b.sx, x1 = b.xhi * b.sx, y0 = b.ylo * b.sy, y1 = b.yhi * b.sy;
  const double z0 = b.zlo * b.sz, z1 = b.zhi * b.sz;
  const int az = kv_NormalAzimuth(doc.Azimuth), el = doc.Elevation;
  // Negative scale factors swap the scaled bounds, so min and max pick the far side. At azimuth 45
  // that is the larger x and the larger y.
  const double floor_z = el >= 0 ? std::min(z0, z1) : std::max(z0, z1);
  const double back_y = az < 180 ? std::max(y0, y1) : std::min(y0, y1);
  const double side_x = (az < 90 || az > 270) ? std::max(x0, x1) : std::min(x0, x1);
  Wall(view, walls[kFloorWall], 0, 1, x0, x1, y0, y1, floor_z, ticks.interval[1], ticks.interval[2]);
  Wall(view, walls[kBackWall], 0, 2, x0, x1, z0, z1, back_y, ticks.interval[1], ticks.interval[3]);
  Wall(view, walls[kSideWall], 1, 2, y0, y1, z0, z1, side_x, ticks.interval[2], ticks.interval[3]);
  if (el != 0)
    walls[kFloorWall].visible = 1;
  else if (az == 90 || az == 270)
    walls[kFloorWall].visible = -1;
  else if (az == 0 || az == 180)
    walls[kFloorWall].visible = -2;
  else
    walls[kFloorWall].visible = -3;
  walls[kBackWall].visible = (az == 0 || az == 180) ? 0 : 1;
  walls[kSideWall].visible = (az == 90 || az == 270) ? 0 : 1;
}

}  // namespace kv_view3d
