/*
 * Chooses a renderer from a document's kind and contour style, then calls it through a table of
 * function pointers. The choice and the call are separate steps linked by the enum value, which
 * also gives the name used in the error log. Choosing can switch the record to 3D, so it is not a
 * pure query. The table has to be filled before the call, since an empty entry draws nothing.
 */
#include "painter/plot_renderers.h"

#include <cstdio>

#include "support/messages.h"

PlotRenderers g_PlotRenderers;

RendererChoice kv_ChooseRenderer(PlotDocument &doc) {
  const int method = doc.ContourMethod;
  switch (doc.DocumentKind) {
    case kKindGrid:
      // This must come before the View3D test: style 3 with View3D at 0 then gives a surface, not
      // a contour plot.
      if (method == 2 || method == 3 || method == 4) doc.View3D = 1;
      if (!doc.View3D) return RendererChoice::Contour;
      if (method == 2) return RendererChoice::Waterfall;
      if (method == 4) return RendererChoice::Bar3D;
      return RendererChoice::Surface;
    case kKindScattered:
      // Only style 3 forces 3D here; style 2 with View3D at 0 stays a mesh contour plot.
      if (method == 3) doc.View3D = 1;
      if (!doc.View3D) return RendererChoice::MeshContour;
      return method == 3 ? RendererChoice::MeshWireframe : RendererChoice::MeshSurface;
    case kKindXYZV: return doc.View3D ? RendererChoice::MeshSurface : RendererChoice::MeshContour;
    case kKindXYZSets:
    case kKindXYZVSets: return RendererChoice::PatchSurface;
    case kKindOneD: return RendererChoice::Stat;
    // Every kind not listed above, negative or unknown values included, is drawn as an XY plot.
    default: return RendererChoice::XY;
  }
}

const char *kv_RendererName(RendererChoice choice) {
  switch (choice) {
    case RendererChoice::XY: return "XY plot";
    case RendererChoice::Waterfall: return "waterfall plot";
    case RendererChoice::Bar3D: return "3D bar plot";
    case RendererChoice::Surface: return "surface plot";
    case RendererChoice::Contour: return "contour plot";
    case RendererChoice::MeshWireframe: return "mesh wireframe plot";
    case RendererChoice::MeshSurface: return "mesh surface plot";
    case RendererChoice::MeshContour: return "mesh contour plot";
    case RendererChoice::PatchSurface: return "patch surface plot";
    case RendererChoice::Stat: return "one-dimensional plot";
  }
  return "plot";
}

int kv_RenderDocumentKind(RendererChoice choice, HDC &target, HDC &reference, RECT &rect, int &pass) {
  PlotRendererFn fn = nullptr;
  switch (choice) {
    case RendererChoice::Waterfall: fn = g_PlotRenderers.WaterfallPlot; break;
    case RendererChoice::Bar3D: fn = g_PlotRenderers.Bar3DPlot; break;
    case RendererChoice::Surface: fn = g_PlotRenderers.SurfacePlot; break;
    case RendererChoice::Contour: fn = g_PlotRenderers.ContourPlot; break;
    case RendererChoice::MeshWireframe: fn = g_PlotRenderers.MeshWireframePlot; break;
    case RendererChoice::MeshSurface: fn = g_PlotRenderers.MeshSurfacePlot; break;
    case RendererChoice::MeshContour: fn = g_PlotRenderers.MeshContourPlot; break;
    case RendererChoice::PatchSurface: fn = g_PlotRenderers.PatchSurfacePlot; break;
    case RendererChoice::Stat:
      // This renderer takes no pass and so has a type of its own, which fn cannot hold. It is
      // called here, and an empty entry falls through to the shared log line.
      if (g_PlotRenderers.StatPlot == nullptr) break;
      g_PlotRenderers.StatPlot(target, reference, rect);
      return 1;
    case RendererChoice::XY: fn = g_PlotRenderers.XYPlot; break;
  }
  if (fn == nullptr) {
    char text[96];
    std::snprintf(text, sizeof text, "No renderer draws the %s", kv_RendererName(choice));
    kv_LogMessage(text);
    return 0;
  }
  fn(target, reference, rect, pass);
  // Renderers return nothing, so 1 says that one was called, not that it put anything on the
  // target.
  return 1;
}
