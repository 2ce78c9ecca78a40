// The tick steps of the three axes of a 3D box and the three walls of the box seen from the current view: the floor
// and the two back walls, on the far side of the data.
#ifndef KORVEX_VIEW3D_BOX_WALLS_H
#define KORVEX_VIEW3D_BOX_WALLS_H

#include "documents/plot_document.h"
#include "view3d/projection.h"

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

// The ticks of a box: the tick method in force (0 automatic, 1 counts, 2 intervals) and the counts and intervals of
// X, Y and Z ([1..3]) that the tick steps settle.
struct BoxTicks {
  int method;
  int32_t (&count)[4];
  double (&interval)[4];
};

// Settles the tick intervals (and counts) of the three axes for the tick method and fills the floor (X-Y), back wall
// (X-Z) and side wall (Y-Z) from the bounds, projecting their corners through the view. Floor visible: 1, or with
// elevation 0: -1 (azimuth 90, 270), -2 (0, 180), -3 otherwise; back wall 0 at azimuth 0 or 180; side wall 0 at
// azimuth 90 or 270 (the azimuth normalised).
void kv_Draw3DAxis(const PlotDocument &doc, const View3D &view, const BoxTicks &ticks, BoxWall walls[3], BoxBounds &b);

}  // namespace kv_view3d

#endif
