// The triangle mesh of a scattered-points document (kinds 4 and 8): built from its points by a direct split when
// they form a regular grid, otherwise by the Delaunay triangulation, then clipped to the border polygon.
#ifndef KORVEX_SCATTERED_DOCUMENT_MESH_H
#define KORVEX_SCATTERED_DOCUMENT_MESH_H

#include "documents/plot_document.h"

inline namespace kv_scattered {

// Results of kv_TriangulateDocument.
enum TriangulationResult : int {
  kTriangulated = 1,
  kTriangulationFailed = 0,  // no memory, or no document of a scattered kind
  kPointsCollinear = -1,     // also fewer than three usable points
  kPointsSameX = -3,
  kPointsSameY = -4,
  kPointsNotFinite = -5,  // fewer than three usable points because X or Y of the others is NaN or infinite
};

// Builds and stores the mesh of document `document` (NumTriangles, TriangleData, NumHullSegments, HullData, counted
// from 1; MeshEdited 0); applies a border of two or more points and brings the 3D scale factors up to date. With
// show_errors a result below 1 is reported in a box over the frame. TriangulationTime takes the milliseconds of
// the run. The stored point values are never changed.
void kv_TriangulateDocument(int &result, int document, int show_errors);

// Settles scattered document `document` after its nodes changed (merged already): when `triangulate`, builds its
// mesh without messages. With a mesh: NumCurves 1, linear scales, and the contour levels chosen afresh when their
// count is 0 or the Z range is empty. Without one (not asked, or the triangulation failed): NumCurves and
// NumTriangles 0. True when a mesh was built.
bool kv_MeshScatteredNodes(int document, bool triangulate);

// Factors that stretch the shorter side of the X-Y box of nodes 1..nodes (log10 on log axes) to the longer one; both
// 1 for a box without width or height.
void kv_MeshAspectFactors(const PlotDocument &doc, long long nodes, double &sx, double &sy);

}  // namespace kv_scattered

#endif
