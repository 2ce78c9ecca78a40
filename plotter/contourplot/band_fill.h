// Shaded bands: the band of a value and the scan-line fill of a triangle whose pixels take the band of the value
// interpolated across it.
#ifndef KORVEX_CONTOURPLOT_BAND_FILL_H
#define KORVEX_CONTOURPLOT_BAND_FILL_H

#include "contourplot/contour_context.h"

// The fractional band index of a value: by the level interval, or among the custom levels.
double kv_BandIndex(const ContourContext &c, double w);
// The palette index of a fractional band index, limited to the palette.
int kv_BandOf(const ContourContext &c, double f);

// Paints length pixels of row y from x on in the colour of a band (one pixel as SetPixel does, a longer run in
// one stroke), under the target's clip region.
void kv_PaintBandRun(const ContourContext &c, int x, int y, int length, int band);
// Deletes the band brushes.
void kv_ReleaseBandBrushes(const ContourContext &c);

// A vertex of a shaded triangle: device point, window value z and colour value w.
struct ShadedVertex {
  int x, y;
  double z, w;
};

// Fills the triangle (y ascending from v1 to v3) pixel by pixel in the bands of w, painting only where the
// interpolated z lies in the displayed Z window. A triangle within one pixel paints the pixel of v1, inside the
// window only when windowTiny.
void kv_FillShadedTriangle(const ContourContext &c, const ShadedVertex &v1, const ShadedVertex &v2,
                           const ShadedVertex &v3, bool windowTiny = false);

#endif
