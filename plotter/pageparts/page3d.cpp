/*
 * Maps projected coordinates to the device for a 3D page and settles values that its phases share.
 * A point is projected first, then shifted and scaled, so devicePoint needs the view, the
 * projected bounds and the fit in place. kv_StoreViewMetrics records that same fit and so has to
 * follow it.
 */
#include "pageparts/page3d.h"

#include <algorithm>
#include <cmath>

#include "drawing/line_state.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "view3d/projection.h"

inline namespace kv_pageparts {

POINT Page3D::devicePoint(double x, double y, double z) const {
  double p[3];
  kv_Project3D(view, x, y, z, p);
  return POINT{kv_TruncatedPlotCoordinate(deviceX(p[0])), kv_TruncatedPlotCoordinate(deviceY(p[1]))};
}

int kv_MarkerSize(const Page3D &page, double size) {
  const double reach =
      std::max(0.0, static_cast<double>(page.rect.right - page.rect.left) + (page.rect.bottom - page.rect.top));
  // NaN alone differs from itself and is caught here because the clamp would let it through. On an
  // 800 by 600 page a size of 5000 becomes 1400.
  return size == size ? kv_Nearest(std::clamp(size, -reach, reach)) : 0;
}

void kv_SettleLevelRange(Page3D &page) {
  page.levelLow = page.doc.Settled.ContourLow, page.levelHigh = page.doc.Settled.ContourHigh;
  // Keeps the step from becoming 0: both ends at 5 turn into 4 and 6, a step of 0.5 over 4 bands.
  if (page.levelHigh == page.levelLow) page.levelHigh += 1, page.levelLow -= 1;
  if (page.doc.ResetExtents != 0)
    page.result.Settled.ContourLow = page.levelLow, page.result.Settled.ContourHigh = page.levelHigh;
  page.levelStep = page.bands > 0 ? (page.levelHigh - page.levelLow) / page.bands : 1;
}

std::array<std::array<double, 3>, 8> kv_ProjectedBoxCorners(const Page3D &page) {
  const PlotDocument &d = page.doc;
  std::array<std::array<double, 3>, 8> corners{};
  size_t k = 0;
  // Z varies fastest and X slowest, so corner 1 is low X, low Y, high Z.
  for (double x : {d.Settled.ExtentXLow, d.Settled.ExtentXHigh})
    for (double y : {d.Settled.ExtentYLow[1], d.Settled.ExtentYHigh[1]})
      for (double z : {d.Settled.ExtentZLow, d.Settled.ExtentZHigh})
        kv_Project3D(page.view, page.fx * x, page.fy * y, page.fz * z, corners[k++].data());
  return corners;
}

void kv_StoreViewMetrics(Page3D &page) {
  DrawResult &r = page.result;
  KORVEX_METRICS m = r.Drawn.LastViewMetrics;
  m.PlotX0 = page.ox;
  // Device y runs downward, so the lowest projected y gives PlotY0 and the highest gives PlotY1.
  m.PlotY0 = kv_TruncatedPlotCoordinate((page.pyMax - page.pyMin) * page.s + page.oy);
  m.PlotX1 = kv_TruncatedPlotCoordinate((page.pxMax - page.pxMin) * page.s + page.ox);
  m.PlotY1 = page.oy;
  m.XLow = page.pxMin, m.YLow = page.pyMin, m.XHigh = page.pxMax, m.YHigh = page.pyMax;
  m.XScale3D = page.fx, m.YScale3D = page.fy, m.ZScale3D = page.fz, m.ViewScale3D = page.s;
  r.Drawn.LastViewMetrics = m;
  KORVEX_METRICS &s = r.Drawn.Metrics;
  s.PlotX0 = m.PlotX0, s.PlotY0 = m.PlotY0, s.PlotX1 = m.PlotX1, s.PlotY1 = m.PlotY1;
  s.XLow = m.XLow, s.YLow = m.YLow, s.XHigh = m.XHigh, s.YHigh = m.YHigh;
  s.XScale3D = m.XScale3D, s.YScale3D = m.YScale3D, s.ZScale3D = m.ZScale3D, s.ViewScale3D = m.ViewScale3D;
}

}  // namespace kv_pageparts
