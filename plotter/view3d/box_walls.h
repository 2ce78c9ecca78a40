// The tick steps of the three axes of a 3D box and the three walls of the box seen from the current view: the floor
// and the two back walls, on the far side of the data.
#ifndef KORVEX_VIEW3D_BOX_WALLS_H
#define KORVEX_VIEW3D_BOX_WALLS_H

#include "documents/plot_document.h"

inline namespace kv_view3d {

enum BoxWallIndex { kFloorWall = 0, kBackWall = 1, kSideWall = 2 };

struct BoxWall {
  int32_t visible;       // see kv_Draw3DAxis
  double low[3];         // scaled x, y, z of the first corner
  double high[3];        // scaled x, y, z of the opposite corner
  double corners[4][3];  // projections of the four corners
  double tickA, tickB;   // tick intervals of the wall's first and second axis (data units)
};

// The box bounds in data units (may be moved onto ticks), the scale factors (0 already read as 1) and the bar
// cells of the 3D bar renderer (0 for every other caller).
struct BoxBounds {
  double xlo, ylo, zlo, xhi, yhi, zhi;
  double sx, sy, sz;
  double cellX = 0, cellY = 0;
};

// Settles TickInterval (and NumTicks) of the three axes for the document's TickMethod and fills the floor
// (X-Y), back wall (X-Z) and side wall (Y-Z) from the bounds, projecting their corners through g_View3D
// (kv_SetView3D first). Floor visible: 1, or with elevation 0: -1 (azimuth 90, 270), -2 (0, 180), -3 otherwise;
// back wall 0 at azimuth 0 or 180; side wall 0 at azimuth 90 or 270.
void kv_Draw3DAxis(PlotDocument &doc, BoxWall walls[3], BoxBounds &b);

}  // namespace kv_view3d

#endif
