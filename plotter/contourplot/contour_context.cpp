#include "contourplot/contour_context.h"

#include "support/device_coordinates.h"

double ContourContext::pxExact(double x) const {
  return xMinPx + (x - shownXMin) * (xMaxPx - xMinPx) / (shownXMax - shownXMin);
}
double ContourContext::pyExact(double y) const {
  return yMinPx + (y - shownYMin) * (yMaxPx - yMinPx) / (shownYMax - shownYMin);
}
int ContourContext::px(double x) const { return kv_TruncatedPlotCoordinate(pxExact(x)); }
int ContourContext::py(double y) const { return kv_TruncatedPlotCoordinate(pyExact(y)); }

COLORREF ContourContext::bandColor(int k) const {
  return metafile() ? context.device.Colour(levelColors[static_cast<size_t>(k)]) : PALETTEINDEX(k);
}
