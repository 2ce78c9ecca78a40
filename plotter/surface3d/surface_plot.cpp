/*
 * Renders a gridded document as a 3D surface. One Page3D and one SurfaceGrid pass through scale
 * factors, lighting choice, view set-up, palette and the drawing steps. A failed set-up step ends
 * the drawing, but kv_EndGridPage still runs to release what was allocated.
 */
#include "surface3d/surface_plot.h"

#include <cstdio>

#include "support/output_kind.h"
#include "pageparts/box_frame.h"
#include "pageparts/color_key3d.h"
#include "pageparts/page_frame.h"
#include "pageparts/page_notes.h"
#include "surface3d/surface_pass.h"
#include "surface3d/surface_view.h"
#include "view3d/projection.h"

inline namespace kv_surface3d {

namespace {

// Eight bits per pixel or fewer turns lighting off on a display only; other devices keep it.
int LightingInEffect(const Page3D &page) {
  const PlotDocument &d = page.doc;
  if (d.ContourMethod == 3) return 0;
  if (page.context.device.Display() && GetDeviceCaps(page.reference, BITSPIXEL) <= 8) return 0;
  return d.Lighting == 1 || d.Lighting == 2 ? d.Lighting : 0;
}

bool GridUsable(const Page3D &page, const SurfaceGrid &g) {
  if (page.doc.GridData != nullptr && g.nx >= 2 && g.ny >= 2) return true;
  char text[96];
  std::snprintf(text, sizeof text, "Document %d has no grid of two or more nodes each way to draw in 3D",
                page.context.document);
  kv_LoggedDrawFailure(page.context, text);
  return false;
}

bool Draw(Page3D &page, SurfaceGrid &grid) {
  // The grid test comes first because the view set-up divides by nx - 1 and ny - 1.
  if (!GridUsable(page, grid) || !kv_SetUpSurfaceView(page, grid) || !kv_MakeLevelPalette(page, true)) return false;
  kv_DrawPageFrame(page);
  kv_DrawSurfacePass(page, grid);
  kv_StoreView3DMapping(page);
  kv_DrawColorKey3D(page);
  kv_DrawNotes3D(page);
  return true;
}

}  // namespace

bool kv_DrawSurfacePlot(DrawContext &context) {
  Page3D page(context);
  SurfaceGrid grid;
  kv_BeginGridPage(page, grid);
  // Set before Draw, whose view set-up works out the light direction only when this is not 0.
  grid.lighting = LightingInEffect(page);
  const bool drawn = Draw(page, grid);
  kv_EndGridPage(page, grid);
  return drawn;
}

}  // namespace kv_surface3d
