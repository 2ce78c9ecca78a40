// The renderers of the document kinds the painter does not lay out itself, each registered at start-up by the
// subsystem that draws that kind (kv_ConnectSubsystems), and the choice among them.
#ifndef KORVEX_PAINTER_PLOT_RENDERERS_H
#define KORVEX_PAINTER_PLOT_RENDERERS_H

#include <winport.h>

#include "documents/plot_document.h"

// PlotRendererFn: draws the active document into rect of target, measuring on reference; pass 0 the document,
// non-zero the overlay pass.
using PlotRendererFn = void (*)(HDC &target, HDC &reference, RECT &rect, int &pass);
using StatRendererFn = void (*)(HDC &target, HDC &reference, RECT &rect);

struct PlotRenderers {
  PlotRendererFn WaterfallPlot = nullptr;      // kv_DrawWaterfallPlot
  PlotRendererFn Bar3DPlot = nullptr;          // kv_Draw3DBarPlot
  PlotRendererFn SurfacePlot = nullptr;        // kv_DrawSurfacePlot
  PlotRendererFn ContourPlot = nullptr;        // kv_DrawContourPlot
  PlotRendererFn MeshWireframePlot = nullptr;  // kv_DrawMeshWireframePlot
  PlotRendererFn MeshSurfacePlot = nullptr;    // kv_DrawMeshSurfacePlot
  PlotRendererFn MeshContourPlot = nullptr;    // kv_DrawMeshContourPlot
  PlotRendererFn PatchSurfacePlot = nullptr;   // kv_DrawPatchSurfacePlot
  StatRendererFn StatPlot = nullptr;           // kv_DrawStatPlot
  PlotRendererFn XYPlot = nullptr;             // layout and drawing of the XY kinds after their preparation
  void (*ZStatsInExtents)() = nullptr;         // kv_ZStatsInExtents
};

extern PlotRenderers g_PlotRenderers;

// Which renderer draws a document kind.
enum class RendererChoice {
  XY,
  Waterfall,
  Bar3D,
  Surface,
  Contour,
  MeshWireframe,
  MeshSurface,
  MeshContour,
  PatchSurface,
  Stat,
};

// The renderer of the document; for Z grids and scattered points it first sets View3D where the contour style
// asks for a 3D view (the switch stays in the record).
RendererChoice kv_ChooseRenderer(PlotDocument &doc);

// Hands the active document to the chosen renderer (not the XY kinds). 1 when it was drawn; 0 with an error-log
// line when no renderer for it is registered.
int kv_RenderDocumentKind(RendererChoice choice, HDC &target, HDC &reference, RECT &rect, int &pass);

// The name of the renderer, as the error log names it.
const char *kv_RendererName(RendererChoice choice);

#endif
