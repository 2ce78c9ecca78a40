// The groups of a one-dimensional plot drawn into its plot rectangle: box-and-whisker figures or dot graphs, the
// group summaries and the grand mean or median line.
#ifndef KORVEX_ONEDPLOT_GROUP_DRAWING_H
#define KORVEX_ONEDPLOT_GROUP_DRAWING_H

#include <vector>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "onedplot/group_statistics.h"
#include "onedplot/stat_colours.h"
#include "xyplot/xy_frame.h"

inline namespace kv_onedplot {

// The device coordinate of group position t across the value axis (x, or y on a rotated plot).
int kv_GroupPosition(const PlotDocument &doc, double t);

// The sizes of a dot graph's group figures on the device: the room between a pile and its confidence bar, a dot's
// size, the step between piled dots and how far a figure's middle stands from its group's place. A quarter inch and
// the dot symbol's own size, made smaller together where the largest pile, its bar and mean would run past their
// group's slot.
struct DotSizes {
  int gap, dot, step, halfWidth;
};
DotSizes kv_DotSizes(DrawContext &context, const DotStacking &stacking);

// Both draw with the plot's clip region selected and leave it selected; their symbols centred in the plot are drawn
// whole (kv_StatSymbols).
// Every group with values as a box-and-whisker figure; the values of each group are reordered.
void kv_DrawBoxPlots(DrawContext &context, const PlotClipRegions &plot, std::vector<GroupValues> &groups,
                     const StatColours &colours);
// Every group with values as a dot graph; keeps the stacking's working values in the drawing's result.
void kv_DrawDotGraphs(DrawContext &context, const PlotClipRegions &plot, const std::vector<GroupValues> &groups,
                      const StatColours &colours);
// The summary block of each group with values, at the top of its slot.
void kv_DrawGroupSummaries(DrawContext &context, const std::vector<GroupValues> &groups);
// The line across the plot at the grand value.
void kv_DrawGrandLine(DrawContext &context, double grandValue, const StatColours &colours);

}  // namespace kv_onedplot

#endif
