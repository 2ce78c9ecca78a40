// The data point under a position on a plot: the nearest point within a few pixels, or the nearer end of the line
// segment there.
#ifndef KORVEX_MOUSE_NEAREST_POINT_H
#define KORVEX_MOUSE_NEAREST_POINT_H

#include <winport.h>

inline namespace kv_mouse {

// Searches document n for the data point at client point `point`. curve and index are 0 when nothing lies within
// the tolerance (4 pixels, 100 while kv_Mouse().NotePicking is 1); a non-zero `segments` also takes a position within 3
// pixels of a line between two points, giving its nearer end. For a Z grid, curve and index are the node's column
// and row (1-based); for scattered points curve is 1 and index the point. On a find, foundPoint is the point's plot
// position and PickedX, PickedY (and PickedZ for grids and scattered points) of kv_Mouse() its values.
void kv_FindNearestPoint(int n, POINT point, POINT &foundPoint, int &curve, int &index, int segments);

}  // namespace kv_mouse

#endif
