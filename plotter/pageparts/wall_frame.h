// Points on a wall of the 3D box and the texts written beside it: the shared pieces of grid lines, tick labels,
// axis titles and axis text labels.
#ifndef KORVEX_PAGEPARTS_WALL_FRAME_H
#define KORVEX_PAGEPARTS_WALL_FRAME_H

#include <string>
#include <vector>

#include "pageparts/page3d.h"

inline namespace kv_pageparts {

// The scaled point of a wall with data value v on axis `axis` (0 x, 1 y, 2 z) at the wall's low (0) or high (1)
// side of its other in-plane axis.
struct WallFrame {
  const Page3D &page;
  const BoxWall &wall;
  double scale[3];
  void scaledPoint(int axis, double v, int other, int side, double p[3]) const {
    p[0] = wall.low[0], p[1] = wall.low[1], p[2] = wall.low[2];
    p[axis] = v * scale[axis];
    p[other] = side == 0 ? wall.low[other] : wall.high[other];
  }
  POINT at(int axis, double v, int other, int side) const {
    double p[3];
    scaledPoint(axis, v, other, side, p);
    return page.devicePoint(p[0], p[1], p[2]);
  }
  double lo(int axis) const { return wall.low[axis] / scale[axis]; }
  double hi(int axis) const { return wall.high[axis] / scale[axis]; }
};

HFONT kv_SlotFont3D(const PlotDocument &d, int slot);
// Draws (draw 1) or measures (draw 0) a text in a slot's font and colour, the whole of it: blanks at its end too.
SIZE kv_Text3D(const Page3D &page, const char *text, int slot, int x, int y, int h_align, int v_align, int draw);
// The tick label of v on the X (slot 1) or Y (slot 2) axis.
std::string kv_TickText3D(const PlotDocument &d, int slot, double v, double t);
// The lines of a title without its trailing blanks, split at its "\n" escapes; none when it is blank.
std::vector<std::string> kv_TextLines3D(const char *text);

}  // namespace kv_pageparts

#endif
