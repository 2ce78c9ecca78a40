/*
 * Draws the complete shaded surface page, from view set-up through the pixel arrays, palette,
 * frame, triangle records and surface to the colour key and notes. Each stage runs only if the
 * earlier ones succeeded, while the page is released on every path. The result is true only when
 * the palette was made.
 */
#include "meshview/mesh_surface.h"

#include "drawing/pixel_blocks.h"

#include "meshview/mesh_view.h"
#include "meshview/mesh_pixels.h"
#include "meshview/surface_content.h"
#include "pageparts/box_frame.h"
#include "pageparts/color_key3d.h"
#include "pageparts/page_frame.h"
#include "pageparts/page_notes.h"

inline namespace kv_meshview {

bool kv_DrawMeshSurfacePlot(DrawContext &context) {
  const PlotDocument &work = context.doc;
  Page3D page(context);
  page.style = PageStyle::kMeshSurface;
  page.keyAxis = work.DocumentKind == kKindXYZV ? 4 : 3;
  MeshView view(page, true);
  MeshPixels pixels;
  bool drawn = kv_SetUpMeshView(view);
  if (drawn && !pixels.make(context.rect.right, context.rect.bottom, view.lighting == 2, kv_PixelCell(context))) {
    kv_DrawFailure(page.context, "Insufficient memory!");
    drawn = false;
  }
  const bool palette = drawn && kv_MakeLevelPalette(page, true);
  if (palette) {
    kv_DrawPageFrame(page);
    kv_MakeScreenTriangles(view, true);
    kv_DrawSurfaceContent(view, pixels);
    kv_StoreViewMetrics(page);
    kv_DrawColorKey3D(page);
    kv_DrawNotes3D(page);
  }
  kv_ReleasePage3D(page);
  // This depends on the set-up and pixel arrays alone, so the key is drawn even when the palette
  // could not be made.
  if (drawn && work.ShowXYZKey != 0) kv_DrawXYZKey(page);
  return palette;
}

}  // namespace kv_meshview
