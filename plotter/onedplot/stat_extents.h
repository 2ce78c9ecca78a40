// The box of everything a one-dimensional page draws, to which a metafile or a cropped copy is sized and the drawing
// moved.
#ifndef KORVEX_ONEDPLOT_STAT_EXTENTS_H
#define KORVEX_ONEDPLOT_STAT_EXTENTS_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "plotaxes/layout_texts.h"

inline namespace kv_onedplot {

// A dot graph's note on how its stacked points are grouped; it ends at the plot's right edge.
const char *kv_GroupingNoteText(const PlotDocument &doc);

// On a metafile or a cropped copy: measures the page's parts around the laid-out plot (tick labels, axis titles,
// titles, the legend box when `legend` has one, notes, the file name line, the dot graph's note line, placed
// pictures), moves the drawing and the legend box so that a metafile's box starts at the origin, and makes the box
// the drawing's rectangle. A page of fixed size on any other output moves, legend box and all, as little as brings
// its parts inside the output where it holds them. Elsewhere nothing changes.
void kv_FixStatContentBox(DrawContext &context, const LayoutMargins &margins, RECT &legend);

}  // namespace kv_onedplot

#endif
