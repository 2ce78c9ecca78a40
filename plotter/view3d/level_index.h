// The fractional level index of a value among a document's custom contour levels.
#ifndef KORVEX_VIEW3D_LEVEL_INDEX_H
#define KORVEX_VIEW3D_LEVEL_INDEX_H

#include "documents/plot_document.h"

inline namespace kv_view3d {

// Level k (1-based) of the NumLevels ascending ContourLevelValue entries has index k - 1; between two levels the
// index is interpolated, and the result lies in 0..n-1. With manual extents a value outside ExtentZLow..ExtentZHigh
// lies in an open band one band width beyond the first or last level, unlimited (0 with a single level).
double kv_LevelIndexOfValue(const PlotDocument &doc, double z);

}  // namespace kv_view3d

#endif
