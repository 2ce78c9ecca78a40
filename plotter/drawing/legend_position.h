// Where a document's legend stands about its plot rectangle: its anchor point from the document's legend position,
// and a box of a given size placed at it by the legend's alignment.
#ifndef KORVEX_DRAWING_LEGEND_POSITION_H
#define KORVEX_DRAWING_LEGEND_POSITION_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_drawing {

// The output point of the document's legend position: fractions of the plot rectangle, or outside 0..1
// numbers-font character widths and line heights beyond its near edge.
POINT kv_LegendPosToDevice(const PlotDocument &doc);

// A legend box of width x height with its corner, middle or centre (LegendAlignment) at the legend position.
RECT kv_LegendBoxAt(const PlotDocument &doc, int width, int height);

}  // namespace kv_drawing

#endif
