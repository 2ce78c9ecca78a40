// The walks of the point kinds over their rows, 3 values a row (X, Y, Z: kinds 4 and 7) or 4 (with the amplitude:
// kinds 8 and 9). The statistics an entry keeps are those of a row's last value; the data extents a walk stores
// from a box are X, Y, Z as DataZMin..DataZMax when a row holds 4 values, and the last value as DataMin..DataMax.
#ifndef KORVEX_SURFACE4D_POINT_WALKS_H
#define KORVEX_SURFACE4D_POINT_WALKS_H

#include "documents/plot_document.h"
#include "surface4d/point_helpers.h"

inline namespace kv_surface4d {

// The box as entry e of the curve arrays, with the amplitude's range when a row holds 4 values.
void kv_StoreBoxEntry(PlotDocument &doc, int e, const Box &box, int dims);

// The point block: its coordinates flushed, the box of its usable rows stored as the data extents (the former ones
// kept when no row is usable), the statistics of entry 1, DataMean and the mesh's area. The box, and in `usable` how
// many rows took part.
Box kv_WalkPointBlock(PlotDocument &doc, int dims, long long &usable);

// The data sets: each set's coordinates flushed and its box and statistics stored as its entry; the box of all sets
// as entry 0 and the data extents, and DataMean the sets' means weighted by their usable rows. Sets without usable
// rows take no part in the whole-document entries.
void kv_WalkDataSets(PlotDocument &doc, int dims);

}  // namespace kv_surface4d

#endif
