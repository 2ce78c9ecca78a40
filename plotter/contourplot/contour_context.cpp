#include "contourplot/contour_context.h"

#include <cmath>

COLORREF ContourContext::bandColor(int k) const {
  return metafile() ? context.device.Colour(levelColors[static_cast<size_t>(k)]) : PALETTEINDEX(k);
}

int kv_Nint(double v) { return static_cast<int>(std::lround(v)); }
