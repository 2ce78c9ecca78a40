/*
 * Gives a band's colour as a device colour on metafiles, else as a palette index.
 */
#include "contourplot/contour_context.h"

#include "support/device_coordinates.h"

inline namespace kv_contourplot {

COLORREF ContourContext::bandColor(int k) const {
  return metafile() ? context.device.Colour(levelColors[static_cast<size_t>(k)]) : PALETTEINDEX(k);
}

}  // namespace kv_contourplot
