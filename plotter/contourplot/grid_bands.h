// The band phase of gridded data: plot background, clip regions and the shaded cells.
#ifndef KORVEX_CONTOURPLOT_GRID_BANDS_H
#define KORVEX_CONTOURPLOT_GRID_BANDS_H

#include "contour/contour_levels.h"
#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

// Whether a grid value is present for the bands (strictly above the missing-value marker).
inline bool kv_GridValuePresent(double z) { return z > kMissingGridValue; }

// Fills the plot background, makes the plot and output clip regions and, unless the style is lines only, paints
// the visible cells.
void kv_DrawGridBands(ContourContext &c);

// The plot background, the clip regions and the Legend font of the band phase (shared with the mesh renderer).
void kv_FillPlotBackground(ContourContext &c);
void kv_MakeClipRegions(ContourContext &c);
void kv_SelectBandFont(ContourContext &c);
// The region of the plot rectangle from which the label holes are cut.
HRGN kv_MakeLabelHoleRegion(const ContourContext &c);

}  // namespace kv_contourplot

#endif
