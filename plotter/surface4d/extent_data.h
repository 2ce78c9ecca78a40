// Bounded views of a document's value blocks for the extents routines: counts never reach past the blocks that
// hold the values, whatever the document's counts say.
#ifndef KORVEX_SURFACE4D_EXTENT_DATA_H
#define KORVEX_SURFACE4D_EXTENT_DATA_H

#include "documents/plot_document.h"

inline namespace kv_surface4d {

// The values of one curve (X and Y arrays); count 0 for a curve without storage.
struct CurveValues {
  double *x = nullptr;
  double *y = nullptr;
  int count = 0;
};
CurveValues kv_CurveValues(PlotDocument &doc, int curve);

// The rows of the point block (kinds 4, 7, 8, 9): `stride` values a row (3, or 4 with the amplitude).
struct PointRows {
  double *values = nullptr;
  long long rows = 0;
  int stride = 3;
  double *Row(long long index) const { return values + index * stride; }
};
PointRows kv_PointRows(PlotDocument &doc);

// The rows of data set `set` (1-based) of a data-set document: min(NumPoints[set], NumNodes) rows, bounded by the
// block.
PointRows kv_SetRows(PlotDocument &doc, int set);

// The grid values of a kind-3 document, (GridNx + 1) x (GridNy + 1) of them; nullptr when the block is missing
// or shorter than that.
double *kv_GridValues(PlotDocument &doc);

// The triangles of the mesh, bounded by their block.
int kv_TriangleCount(const PlotDocument &doc);

// The number of curves, groups or data sets that have storage: NumCurves within 0..100 (and, for the curve
// kinds, within the allocated curves).
int kv_CurveCount(const PlotDocument &doc);

}  // namespace kv_surface4d

#endif
