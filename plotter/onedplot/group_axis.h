// The group axis of a one-dimensional plot: a mark at every boundary between neighbouring groups and each
// group's name beside its slot, along the bottom (groups side by side) or the left (rotated plots).
#ifndef KORVEX_ONEDPLOT_GROUP_AXIS_H
#define KORVEX_ONEDPLOT_GROUP_AXIS_H

#include <winport.h>

#include "drawing/draw_context.h"

void kv_DrawGroupAxisX(DrawContext &context);
void kv_DrawGroupAxisY(DrawContext &context);

#endif
