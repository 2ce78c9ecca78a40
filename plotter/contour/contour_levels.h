// The contour levels of a document and the statistics of the data in view.
#ifndef KORVEX_CONTOUR_CONTOUR_LEVELS_H
#define KORVEX_CONTOUR_CONTOUR_LEVELS_H

#include "documents/plot_document.h"

inline namespace kv_contour {

// A grid value at or below this one (-1e37 in single precision, widened) is a hole in the grid.
constexpr double kMissingGridValue = static_cast<double>(-1.0e37f);

// Sorts the custom levels ascending, drops exact duplicates and sets NumLevels (at most 256), ContourLow and
// ContourHigh. A list of one level or none sets low and high to level 1 and leaves the count alone.
void kv_SortContourLevels(PlotDocument &doc);

// Automatic levels from Drawn.ZStatMin..ZStatMax at a rounded interval for about `count` intervals: sets ContourLow and
// ContourHigh and, for bands (method 0) the band count, for lines (method 1) the line count; other styles keep
// the count. A count below 1 counts as 1.
void kv_ContourLevelRange(PlotDocument &doc, int &count);
// The same into low and high, which keep their values when the range cannot be measured.
void kv_ContourLevelRange(const PlotDocument &doc, int &count, double &low, double &high);

// The Z statistics and the X and Y ranges of the data inside the displayed extents (the whole-data values while
// the document is neither zoomed nor scaled by hand) into the drawn part `stats`; all 0 when nothing lies in view.
void kv_ZStatsInExtents(const PlotDocument &doc, DrawnPart &stats);

}  // namespace kv_contour

#endif
