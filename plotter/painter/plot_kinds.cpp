#include "painter/plot_kinds.h"

#include <iterator>

#include "contour/contour_levels.h"
#include "contourplot/contour_plot.h"
#include "documents/value_limits.h"
#include "meshview/mesh_surface.h"
#include "meshview/mesh_wireframe.h"
#include "onedplot/stat_plot.h"
#include "scatter4d/scatter_plot.h"
#include "surface3d/bar3d_plot.h"
#include "surface3d/surface_plot.h"
#include "surface3d/waterfall_plot.h"
#include "xyplot/xy_plot.h"
#include "xyplot/xy_preparation.h"
#include "documents/scale_type_names.h"

inline namespace kv_painter {

namespace {

// A grid or scattered-point document whose contour style asks for a 3D view is drawn in 3D whatever View3D says.
bool GridIn3D(const PlotDocument &d) {
  const int m = d.ContourMethod;
  return d.DocumentKind == kKindGrid && (d.Settled.View3D != 0 || m == 2 || m == 3 || m == 4);
}
bool ScatteredIn3D(const PlotDocument &d) {
  return d.DocumentKind == kKindScattered && (d.Settled.View3D != 0 || d.ContourMethod == 3);
}

bool Waterfall(const PlotDocument &d) { return GridIn3D(d) && d.ContourMethod == 2; }
bool Bar3D(const PlotDocument &d) { return GridIn3D(d) && d.ContourMethod == 4; }
bool Surface(const PlotDocument &d) { return GridIn3D(d); }
bool Contour(const PlotDocument &d) { return d.DocumentKind == kKindGrid; }
bool MeshWireframe(const PlotDocument &d) { return ScatteredIn3D(d) && d.ContourMethod == 3; }
bool MeshSurface(const PlotDocument &d) {
  return ScatteredIn3D(d) || (d.DocumentKind == kKindXYZV && d.Settled.View3D != 0);
}
bool MeshContour(const PlotDocument &d) { return d.DocumentKind == kKindScattered || d.DocumentKind == kKindXYZV; }
bool PatchSurface(const PlotDocument &d) { return d.DocumentKind == kKindXYZSets || d.DocumentKind == kKindXYZVSets; }
bool OneD(const PlotDocument &d) { return d.DocumentKind == kKindOneD; }
bool BarChart(const PlotDocument &d) { return d.ScaleType == kBarChartScale; }
bool AnyOther(const PlotDocument &) { return true; }

// Grids, scattered points and data sets: the Z statistics of the data in view, which the levels, the colour key and
// the text variables read.
void ZStats(DrawContext &context) { kv_ZStatsInExtents(context.doc, context.result.Drawn); }

// XY plots and bar charts: the extents the data and the scale settings give, into the drawing's result.
void XYExtents(DrawContext &context) { kv_SetXYExtents(context); }

// Shaded contours are drawn as pixels: no metafile picture of them is made. A style no word accepts is drawn shaded.
bool NotShaded(const PlotDocument &d) {
  const int m = d.ContourMethod;
  return !kv_KindTraits(d.DocumentKind).contourMap || (kv_IsContourStyle(m) && m != 0 && m != 6);
}

// Shaded bands alone: the contour maps of which no Windows metafile file is written either.
bool ShadedBandsAlone(const PlotDocument &d) {
  const int m = d.ContourMethod;
  return kv_KindTraits(d.DocumentKind).contourMap && (!kv_IsContourStyle(m) || m == 0);
}

// Tried in order: the first row whose test holds is the document's kind.
const PlotKind kKinds[] = {
    {PlotKindId::Waterfall, "waterfall plot", true, Waterfall, kv_DrawWaterfallPlot, ZStats, nullptr},
    {PlotKindId::Bar3D, "3D bar plot", true, Bar3D, kv_Draw3DBarPlot, ZStats, nullptr},
    {PlotKindId::Surface, "surface plot", true, Surface, kv_DrawSurfacePlot, ZStats, NotShaded},
    {PlotKindId::Contour, "contour plot", false, Contour, kv_DrawContourPlot, ZStats, NotShaded},
    {PlotKindId::MeshWireframe, "mesh wireframe plot", true, MeshWireframe, kv_DrawMeshWireframePlot, ZStats, nullptr},
    {PlotKindId::MeshSurface, "mesh surface plot", true, MeshSurface, kv_DrawMeshSurfacePlot, ZStats, NotShaded},
    {PlotKindId::MeshContour, "mesh contour plot", false, MeshContour, kv_DrawMeshContourPlot, ZStats, NotShaded},
    {PlotKindId::PatchSurface, "patch surface plot", true, PatchSurface, kv_Draw3DScatterPlot, ZStats, nullptr},
    {PlotKindId::OneD, "one-dimensional plot", false, OneD, kv_DrawStatPlot, nullptr, nullptr},
    {PlotKindId::BarChart, "bar chart", false, BarChart, kv_DrawXYPlot, XYExtents, nullptr},
    {PlotKindId::XY, "XY plot", false, AnyOther, kv_DrawXYPlot, XYExtents, nullptr},
};

}  // namespace

const PlotKind &kv_ChoosePlotKind(const PlotDocument &doc) {
  for (const PlotKind &kind : kKinds)
    if (kind.chosen(doc)) return kind;
  return kKinds[std::size(kKinds) - 1];
}

bool kv_MakesVectorPicture(const PlotDocument &doc) {
  const PlotKind &kind = kv_ChoosePlotKind(doc);
  return kind.vectorPicture == nullptr || kind.vectorPicture(doc);
}

bool kv_WritesWindowsMetafile(const PlotDocument &doc) { return kv_MakesVectorPicture(doc) || !ShadedBandsAlone(doc); }

const char *const kNoMetafileOfShadedBands = "3D data with shaded bands cannot be saved as a metafile.";

}  // namespace kv_painter
