// The group axis of a one-dimensional plot: a mark at every boundary between neighbouring groups and each
// group's name beside its slot, along the bottom (groups side by side) or the left (rotated plots).
#ifndef KORVEX_ONEDPLOT_GROUP_AXIS_H
#define KORVEX_ONEDPLOT_GROUP_AXIS_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"

inline namespace kv_onedplot {

// The marks are drawn with the grid pen of axes (GridType 1) or its tick pen, ticks axes' major tick length long.
void kv_DrawGroupAxisX(DrawContext &context, const AxisOutput &axes);
void kv_DrawGroupAxisY(DrawContext &context, const AxisOutput &axes);

}  // namespace kv_onedplot

#endif
