// The document's background image: the renderers' drawing rule and the plot proportions it can force.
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

// The dialog's rule: the plot's width and height follow the proportions of the crop rectangle (or of the whole
// image with full extents); a plot without a user size becomes 8 inches on its longer side.
void kv_ForceBackgroundProportions(PlotDocument &doc);

// The command's rule: the crop rectangle is first brought inside the image (unless full extents), then the fixed
// size keeps its longer side (or becomes 8 inches) and follows the proportions.
void kv_FitPlotToBackground(PlotDocument &doc);

}  // namespace kv_pictures

#endif
