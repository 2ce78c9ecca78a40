/*
 * Walks the floor's tick step from its low corner to its high one, in data units; the caller's
 * function supplies calendar steps that have no case of their own.
 */
#include "pageparts/surface_ticks.h"

#include <cmath>

#include "axes/calendar_steps.h"
#include "axes/number_format.h"

inline namespace kv_pageparts {

std::vector<double> kv_SurfaceLineTicks(const Page3D &page, int axis, OtherDateStep other) {
  const PlotDocument &d = page.doc;
  const BoxWall &floor = page.walls[kFloorWall];
  const double scale = axis == 0 ? page.fx : page.fy;
  const double lo = floor.low[axis] / scale, hi = floor.high[axis] / scale;
  const double s = axis == 0 ? floor.tickA : floor.tickB;
  const int format = axis == 0 ? d.NumberFormatX : d.NumberFormatY;
  std::vector<double> ticks;
  if (!(s > 0) || !std::isfinite(lo) || !std::isfinite(hi)) return ticks;
  const bool calendar = (format == kFormatDate || format == kFormatDateTime) && s >= 15;
  double v = lo;
  if (!calendar) {
    // Truncation goes towards zero, so a negative start is already rounded up: -2.5 with step 1
    // gives -2. A positive one may fall short, as 2.5 gives 2, and moves on to 3.
    const double k = std::trunc(lo / s);
    v = k * s;
    if (lo > v) v = (k + 1) * s;
  }
  // The cap ends the loop even when a step is too small to change v.
  for (; v <= hi && ticks.size() < 100000;) {
    ticks.push_back(v);
    if (!calendar) {
      v += s;
      continue;
    }
    const int32_t day = kv_Nearest(v);
    switch (kv_Nearest(s)) {
      case 15: v = kv_NextHalfMonthTick(day); break;
      case 30: v = kv_NextMonthTick(day); break;
      case 60: v = kv_NextTwoMonthTick(day); break;
      case 90: v = kv_NextQuarterTick(day); break;
      case 120: v = kv_NextThirdYearTick(day); break;
      case 180: v = kv_NextHalfYearTick(day); break;
      case 365: v = kv_NextYearTick(day); break;
      case 730: v = kv_NextTwoYearTick(day); break;
      case 3650: v = kv_NextDecadeTick(day); break;
      case 36500: v = kv_NextCenturyTick(day); break;
      default: v = other(kv_Nearest(s), day); break;
    }
  }
  return ticks;
}

}  // namespace kv_pageparts
