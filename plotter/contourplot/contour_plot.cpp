/*
 * Runs a contour drawing from checks to clean-up, for grids and triangle meshes alike; the two
 * entry points differ in the mesh flag alone. Draw first passes a chain of checks and set-up
 * steps, then paints from back to front: images and background, frame and axes, bands, key, lines,
 * overlays. The steps share one ContourContext, which holds the GDI objects made along the way.
 * Clean-up runs whether or not the checks passed, so it must cope with a half-filled context.
 */
#include "contourplot/contour_plot.h"

#include <cmath>
#include <cstdio>

#include "contour/contour_levels.h"
#include "contourplot/band_fill.h"
#include "contourplot/color_key.h"
#include "contourplot/contour_axes.h"
#include "contourplot/contour_context.h"
#include "contourplot/contour_layout.h"
#include "contourplot/contour_lines.h"
#include "contourplot/contour_overlays.h"
#include "contourplot/contour_pens.h"
#include "contourplot/contour_setup.h"
#include "contourplot/grid_bands.h"
#include "contourplot/grid_borders.h"
#include "contourplot/mesh_bands.h"
#include "pictures/background_image.h"
#include "pictures/placed_pictures.h"

inline namespace kv_contourplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

bool DataUsable(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  // GridNx and GridNy count intervals, so 1 already means two nodes in that direction.
  const bool usable = c.mesh ? d.PointData != nullptr && d.TriangleData != nullptr && d.NumTriangles > 0
                             : d.GridData != nullptr && d.GridNx >= 1 && d.GridNy >= 1;
  if (usable) return true;
  char text[96];
  std::snprintf(text, sizeof text, "Document %d has no %s to contour", c.context.document,
                c.mesh ? "triangle mesh" : "grid of two or more nodes each way");
  kv_LoggedDrawFailure(c.context, text);
  return false;
}

bool PlotAreaUsable(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  // The height is kY0 minus kY1 because the bottom edge has the larger device y. Equal extents
  // leave no range to scale, and isfinite turns away an infinite or NaN interval.
  if (d.Drawn.PlotRect[kX1] - d.Drawn.PlotRect[kX0] >= 1 && d.Drawn.PlotRect[kY0] - d.Drawn.PlotRect[kY1] >= 1 &&
      c.shownXMax != c.shownXMin && c.shownYMax != c.shownYMin && std::isfinite(c.contourInterval))
    return true;
  char text[96];
  std::snprintf(text, sizeof text, "No room or no extent to draw the contour plot of document %d", c.context.document);
  kv_LoggedDrawFailure(c.context, text);
  return false;
}

void Release(ContourContext &c) {
  // A stock font replaces whatever font was last selected, so that the turned label fonts deleted
  // next are no longer in use by the target.
  SelectObject(c.target, GetStockObject(SYSTEM_FONT));
  kv_ReleaseContourPens(c);
  kv_ReleaseBandBrushes(c);
  for (HRGN *region : {&c.plotClipRegion, &c.outputClipRegion, &c.labelHoleRegion}) {
    if (*region != nullptr) DeleteObject(*region);
    *region = nullptr;
  }
  if (c.paletteSelected) {
    // The earlier palette goes back before the contour palette is deleted, as a palette should not
    // be deleted while selected.
    SelectPalette(c.target, c.savedPalette, TRUE);
    RealizePalette(c.target);
  }
  if (c.palette != nullptr) DeleteObject(c.palette);
  // The record must not keep the id of a palette that no longer exists.
  c.result.Drawn.ContourPaletteHandle = 0;
  kv_DrawStatus(c.context, nullptr);
}

bool Draw(DrawContext &context, bool mesh) {
  ContourContext c(context, mesh);
  // The order matters: the layout needs the levels and extents from set-up, and the last check
  // reads what both have settled. The first failure stops the chain.
  bool drawn = DataUsable(c) && kv_SetUpContourDrawing(c) && kv_LayOutContourPlot(c) && PlotAreaUsable(c);
  if (drawn) {
    const PlotDocument &d = c.doc;
    if (d.NumPlacedImages > 0) kv_DrawPlotImages(c.context, c.target, 1);
    kv_DrawBackgroundLayer(c.target, d, false);
    kv_MakeContourPens(c);
    kv_DrawContourAxes(c);
    if (mesh)
      kv_DrawMeshBands(c);
    else
      kv_DrawGridBands(c);
    // Method 1 gets lines without a colour key, 6 gets both, and the other methods get the key
    // without lines.
    if (d.ContourMethod != 1) {
      kv_DrawColorKey(c);
      if (!mesh && (d.ContourGrid & 3) != 0) kv_DrawContourGrid(c, false);
    }
    if (d.ContourMethod == 1 || d.ContourMethod == 6) kv_DrawContourLines(c);
    if (c.outputClipRegion != nullptr) SelectClipRgn(c.target, c.outputClipRegion);
    kv_DrawContourOverlays(c);
    kv_DrawBackgroundLayer(c.target, d, true);
  }
  Release(c);
  return drawn;
}

}  // namespace

bool kv_DrawContourPlot(DrawContext &context) { return Draw(context, false); }

bool kv_DrawMeshContourPlot(DrawContext &context) { return Draw(context, true); }

}  // namespace kv_contourplot
