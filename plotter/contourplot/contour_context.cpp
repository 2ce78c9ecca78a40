#include "contourplot/contour_context.h"

#include <cmath>

#include "drawing/line_state.h"
#include "support/output_kind.h"

bool ContourContext::metafile() const { return g_OutputKind == kOutputMetafile || g_OutputKind == kOutputEnhMetafile; }

double ContourContext::pxExact(double x) const {
  return xMinPx + (x - shownXMin) * (xMaxPx - xMinPx) / (shownXMax - shownXMin);
}
double ContourContext::pyExact(double y) const {
  return yMinPx + (y - shownYMin) * (yMaxPx - yMinPx) / (shownYMax - shownYMin);
}
int ContourContext::px(double x) const { return static_cast<int>(std::trunc(pxExact(x))); }
int ContourContext::py(double y) const { return static_cast<int>(std::trunc(pyExact(y))); }

COLORREF ContourContext::bandColor(int k) const {
  if (metafile()) return 0x02000000 | levelColors[static_cast<size_t>(k)];
  return PALETTEINDEX(k);
}

int kv_Nint(double v) { return static_cast<int>(std::lround(v)); }
