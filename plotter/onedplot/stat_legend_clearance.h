// A one-dimensional plot's legend kept off its groups: a legend at its own place that would lie over a group's
// figure or the group names slides clear of the plot, as triangle and 3D legends do, or where the page has no room
// beside the plot, to the nearest place inside the plot clear of every figure. A page of fixed size is one figure on
// every output: its legend takes that place inside the plot first, and where there is none, slides right of the plot
// whatever the output's room.
#ifndef KORVEX_ONEDPLOT_STAT_LEGEND_CLEARANCE_H
#define KORVEX_ONEDPLOT_STAT_LEGEND_CLEARANCE_H

#include <winport.h>

#include <vector>

#include "drawing/draw_context.h"
#include "onedplot/group_statistics.h"

inline namespace kv_onedplot {

// Moves the legend box, at its drawn size, off the groups when it lies over one of them (its values and the symbols
// at them) or over the group names and the user did not place it (kLegendPlacedByUser); it stays where no free room
// on the page takes it.
void kv_KeepStatLegendOffGroups(DrawContext &context, const std::vector<GroupValues> &groups, RECT &box);

}  // namespace kv_onedplot

#endif
