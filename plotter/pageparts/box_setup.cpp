/*
 * Settles the ticks and walls of a 3D page's box and measures the area its walls cover once
 * projected. kv_SetUpBox passes the document's extents through kv_SetUpBoxWithin and writes the
 * bounds that come back to the result, leaving the document as it was. The page's view and scale
 * factors must be set beforehand, since the walls are computed from them.
 */
#include "pageparts/box_setup.h"

#include <cmath>
#include <limits>

inline namespace kv_pageparts {

void kv_CheckTicks(Page3D &page, double xspan, double yspan, double zspan) {
  double *interval = page.tickInterval;
  if (page.tickMethod == 2) {
    // Zeros go first because the spans are divided by these intervals: a span of 5000 at interval
    // 0 counts as 5000 ticks.
    for (int a = 1; a <= 3; ++a)
      if (interval[a] == 0) interval[a] = 1;
    if (std::fabs(xspan / interval[1]) > 1000 || std::fabs(yspan / interval[2]) > 1000 ||
        std::fabs(zspan / interval[3]) > 1000)
      page.tickMethod = 0;
  }
  for (int a = 1; a <= 3; ++a)
    if (page.tickCount[a] < 1) page.tickCount[a] = 8;
}

void kv_StoreBoxTicks(Page3D &page) {
  for (int a = 1; a <= 3; ++a) kv_StoreTicks(page.doc, page.result, a, page.tickInterval[a], page.tickCount[a]);
}

void kv_SetUpBox(Page3D &page, double cellX, double cellY) {
  const PlotDocument &d = page.doc;
  DrawResult &r = page.result;
  BoxBounds b{d.Settled.ExtentXLow,
              d.Settled.ExtentYLow[1],
              d.Settled.ExtentZLow,
              d.Settled.ExtentXHigh,
              d.Settled.ExtentYHigh[1],
              d.Settled.ExtentZHigh,
              page.fx,
              page.fy,
              page.fz,
              cellX,
              cellY};
  kv_SetUpBoxWithin(page, b);
  r.Settled.ExtentXLow = b.xlo, r.Settled.ExtentXHigh = b.xhi;
  r.Settled.ExtentYLow[1] = b.ylo, r.Settled.ExtentYHigh[1] = b.yhi;
  r.Settled.ExtentZLow = b.zlo, r.Settled.ExtentZHigh = b.zhi;
}

void kv_SetUpBoxWithin(Page3D &page, BoxBounds &b) {
  const PlotDocument &d = page.doc;
  kv_Draw3DAxis(d, page.view, BoxTicks{page.tickMethod, page.tickCount, page.tickInterval}, page.walls, b);
  kv_StoreBoxTicks(page);
  // The first visible corner replaces all four limits; with no visible wall they stay inverted,
  // minimum above maximum.
  page.pxMin = page.pyMin = std::numeric_limits<double>::max();
  page.pxMax = page.pyMax = -std::numeric_limits<double>::max();
  for (const BoxWall &w : page.walls) {
    if (w.visible == 0) continue;
    for (const auto &c : w.corners) {
      page.pxMin = std::min(page.pxMin, c[0]), page.pxMax = std::max(page.pxMax, c[0]);
      page.pyMin = std::min(page.pyMin, c[1]), page.pyMax = std::max(page.pyMax, c[1]);
    }
  }
  // Hidden only now, so that the bounds above are still measured from the walls when the axes are
  // off.
  if (d.Contour3DAxes == 0)
    for (BoxWall &w : page.walls) w.visible = 0;
  page.result.Drawn.ColorKeyEntryCount = 0;
}

}  // namespace kv_pageparts
