// The device line widths and the axis pens of one XY drawing.
#ifndef KORVEX_XYPLOT_XY_RESOURCES_H
#define KORVEX_XYPLOT_XY_RESOURCES_H

#include "documents/plot_document.h"

// Fills doc.LinePixelWidths (at least 1 unit each) and makes the frame, grid and tick pens of the axes.
void kv_MakeXYResources(PlotDocument &doc);
// Deletes the pens made by kv_MakeXYResources.
void kv_FreeXYResources();

#endif
