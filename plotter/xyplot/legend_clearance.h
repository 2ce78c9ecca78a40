// Legends kept off what they would hide: a legend box placed by its fractions of the plot rectangle may land on
// the plot itself where the plot does not fill that rectangle (the triangle of a triangle plot, the box of a 3D
// page, the circle of a polar plot). The box then slides sideways to the nearest free room.
#ifndef KORVEX_XYPLOT_LEGEND_CLEARANCE_H
#define KORVEX_XYPLOT_LEGEND_CLEARANCE_H

#include <winport.h>

#include <optional>
#include <vector>

#include "documents/plot_document.h"
#include "xyplot/legend_layout.h"

inline namespace kv_xyplot {

// A convex outline in device units, its corners in order.
struct Outline {
  std::vector<double> x, y;
};

// The convex hull of the points, grown about its centre until each of its sides has moved out by at least `grow`.
Outline kv_OutlineAround(const std::vector<POINT> &points, int grow);

// Leaves the box where it is when it keeps clear of the outline. Otherwise the box slides sideways, at its own height
// and then with its top at `otherTop`, first away from `middle` on the side it stands and then towards the other
// side, to the first place clear of the outline that lies inside `room`; when there is none it stays. True when the
// box ends clear of the outline.
bool kv_SlideBoxClear(RECT &box, const Outline &keepOff, const RECT &room, int middle, int otherTop);

// The room a legend of a page of fixed size slides in: the outline's bounds grown by the box's width and height, so
// that the box finds the same place about the outline on every output, whatever the output's own room.
RECT kv_RoomAbout(const Outline &keepOff, const RECT &box);

// A triangle plot's legend kept off the triangle and the room of its tick labels (`labelRoom` around the triangle),
// within the room, or without one (a page of fixed size) the room about the triangle; a legend the user placed
// (kLegendPlacedByUser) stays where it is.
void kv_KeepLegendOffTriangle(const PlotDocument &doc, const std::optional<RECT> &room, int labelRoom,
                              LegendLayout &layout);

// A polar plot's legend kept off the circle and the room of its spoke labels (`labelRoom` around the circle), within
// the room or about the circle as a triangle's is; a legend the user placed stays where it is.
void kv_KeepLegendOffCircle(const PlotDocument &doc, const std::optional<RECT> &room, int labelRoom,
                            LegendLayout &layout);

}  // namespace kv_xyplot

#endif
