#include "pageparts/box_setup.h"

#include <cmath>
#include <limits>

inline namespace kv_pageparts {

void kv_CheckTicks(PlotDocument &d, double xspan, double yspan, double zspan) {
  if (d.TickMethod == 2) {
    for (int a = 1; a <= 3; ++a)
      if (d.TickInterval[a] == 0) d.TickInterval[a] = 1;
    if (std::fabs(xspan / d.TickInterval[1]) > 1000 || std::fabs(yspan / d.TickInterval[2]) > 1000 ||
        std::fabs(zspan / d.TickInterval[3]) > 1000)
      d.TickMethod = 0;
  }
  for (int a = 1; a <= 3; ++a)
    if (d.NumTicks[a] < 1) d.NumTicks[a] = 8;
}

void kv_SetUpBox(Page3D &page, double cellX, double cellY) {
  PlotDocument &d = page.doc;
  BoxBounds b{d.ExtentXLow, d.ExtentYLow[1], d.ExtentZLow, d.ExtentXHigh, d.ExtentYHigh[1], d.ExtentZHigh, page.fx,
              page.fy,      page.fz,         cellX,        cellY};
  kv_SetUpBoxWithin(page, b);
  d.ExtentXLow = b.xlo, d.ExtentXHigh = b.xhi;
  d.ExtentYLow[1] = b.ylo, d.ExtentYHigh[1] = b.yhi;
  d.ExtentZLow = b.zlo, d.ExtentZHigh = b.zhi;
}

void kv_SetUpBoxWithin(Page3D &page, BoxBounds &b) {
  PlotDocument &d = page.doc;
  kv_Draw3DAxis(d, page.walls, b);
  page.pxMin = page.pyMin = std::numeric_limits<double>::max();
  page.pxMax = page.pyMax = -std::numeric_limits<double>::max();
  for (const BoxWall &w : page.walls) {
    if (w.visible == 0) continue;
    for (const auto &c : w.corners) {
      page.pxMin = std::min(page.pxMin, c[0]), page.pxMax = std::max(page.pxMax, c[0]);
      page.pyMin = std::min(page.pyMin, c[1]), page.pyMax = std::max(page.pyMax, c[1]);
    }
  }
  if (d.Contour3DAxes == 0)
    for (BoxWall &w : page.walls) w.visible = 0;
  d.ColorKeyEntryCount = 0;
}

}  // namespace kv_pageparts
