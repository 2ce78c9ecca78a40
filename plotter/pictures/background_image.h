// The document's background image: its switches and the renderers' drawing rule.
#ifndef KORVEX_PICTURES_BACKGROUND_IMAGE_H
#define KORVEX_PICTURES_BACKGROUND_IMAGE_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_pictures {

constexpr int32_t kBgFullExtents = 1;
constexpr int32_t kBgMatchAspect = 2;
constexpr int32_t kBgForeground = 4;

// Draws the background image over the plot rectangle when the pass is its layer: before the plot (foreground
// false) unless the image is drawn in front, after it (foreground true) when it is.
void kv_DrawBackgroundLayer(HDC dc, const PlotDocument &doc, bool foreground);

}  // namespace kv_pictures

#endif
