// The legend of a triangle plot kept off the triangle: its plot rectangle is a square frame around the triangle,
// and a legend placed by its fractions of that frame may land on the triangle.
#ifndef KORVEX_XYPLOT_TRIANGLE_LEGEND_H
#define KORVEX_XYPLOT_TRIANGLE_LEGEND_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "xyplot/legend_layout.h"

inline namespace kv_xyplot {

// Leaves the legend box where it is when it keeps clear of the triangle and the room of its tick labels (the
// triangle grown outward by `labelRoom`). Otherwise the box slides sideways, at its own height and then at the top of
// the plot rectangle, first towards the side of the apex it stands on and then towards the other, to the first place
// clear of the triangle that lies inside `room`; when there is none it stays.
void kv_KeepLegendOffTriangle(const PlotDocument &doc, const RECT &room, int labelRoom, LegendLayout &layout);

}  // namespace kv_xyplot

#endif
