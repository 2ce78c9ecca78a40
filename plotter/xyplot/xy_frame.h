// The frame of an XY plot: its clipping, the plot-area background and the frame or axis lines.
#ifndef KORVEX_XYPLOT_XY_FRAME_H
#define KORVEX_XYPLOT_XY_FRAME_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"

inline namespace kv_xyplot {

// The clip regions the drawing stages switch between; null when the context's clipping makes the primitives clip
// by themselves.
struct PlotClipRegions {
  HRGN plot = nullptr;    // the plot area (the clip rectangle); null on triangle plots
  HRGN device = nullptr;  // the whole output surface, for what may reach beyond the plot area
};

// Sets the context's clip and symbol clip rectangles for the plot rectangle on the context's device and, unless the context
// clips, makes the clip regions and selects the device region.
PlotClipRegions kv_SetUpXYClipping(DrawContext &context);
// Selects a clip region into target when it exists.
void kv_SelectClipRegion(HDC target, HRGN region);
// The drawing's end: the black pen selected, the axis pens freed, the background mode opaque, the clip regions
// deleted and none selected.
void kv_EndXYDrawing(HDC target, AxisOutput &axes, PlotClipRegions &regions);

// The colour behind symbols: the plot background, else the window background, else the system window colour.
COLORREF kv_PlotBackColor(const PlotDocument &doc);

// Fills the plot area (a disc on polar plots, the triangle on triangle plots) with the plot background.
void kv_FillPlotBackground(DrawContext &context);

// The frame rectangle in the frame pen of axes, or with GridType 0 the two axis lines (first drawing: with
// arrowheads, second: the plain corner line over the curves).
void kv_DrawPlotFrame(DrawContext &context, const AxisOutput &axes, bool second);

}  // namespace kv_xyplot

#endif
