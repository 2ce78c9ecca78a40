// The frame of an XY plot: its clipping, the plot-area background and the frame or axis lines.
#ifndef KORVEX_XYPLOT_XY_FRAME_H
#define KORVEX_XYPLOT_XY_FRAME_H

#include <winport.h>

#include "documents/plot_document.h"
#include "rendering/draw_request.h"

extern RECT g_DeviceRect;        // the output surface
extern HRGN g_PlotClipRegion;    // g_ClipRect as a region; 0 with g_ClipOn and on triangle plots
extern HRGN g_DeviceClipRegion;  // g_DeviceRect as a region; 0 with g_ClipOn

// Sets g_ClipRect, g_SymbolClipRect, g_DeviceRect and the clip regions for the plot rectangle on the request's
// device, and selects the device region.
void kv_SetUpXYClipping(const DrawRequest &request, const PlotDocument &doc);
// Selects a clip region into target when it exists.
void kv_SelectClipRegion(HDC target, HRGN region);
// Deletes the clip regions.
void kv_FreeXYClipping();
// The drawing's end: the black pen selected, the drawing's pens and brushes freed, the background mode opaque, the
// clip regions deleted and none selected.
void kv_EndXYDrawing(HDC target);

// The colour behind symbols: the plot background, else the window background, else the system window colour.
COLORREF kv_PlotBackColor(const PlotDocument &doc);

// Fills the plot area (a disc on polar plots, the triangle on triangle plots) with the plot background.
void kv_FillPlotBackground(HDC target, const PlotDocument &doc);

// The frame rectangle, or with GridType 0 the two axis lines (first drawing: with arrowheads, second: the plain
// corner line over the curves).
void kv_DrawPlotFrame(HDC target, const PlotDocument &doc, bool second);

#endif
