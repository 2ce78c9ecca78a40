/*
 * Draws a document's background image in one of two passes, its plot rectangle clamped for the
 * device.
 */
#include "pictures/background_image.h"

#include "pictures/image_library.h"
#include "support/device_coordinates.h"

inline namespace kv_pictures {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };  // PlotRect: left, bottom, right, top

}  // namespace

void kv_DrawBackgroundLayer(HDC dc, const PlotDocument &doc, bool foreground) {
  const BackgroundImage &bg = doc.Background;
  if (bg.ImageHandle == 0 || ((bg.ImageFlags & kBgForeground) != 0) != foreground) return;
  const auto edge = [&doc](int i) { return kv_ClampedPlotCoordinate(doc.Drawn.PlotRect[i]); };
  // The stored order left, bottom, right, top goes out as left, top, right, bottom.
  kv_DrawDIB_(dc, bg, edge(kX0), edge(kY1), edge(kX1), edge(kY0));
}

}  // namespace kv_pictures
