// Services on the triangle mesh of a scattered-points document: clipping to the border polygon, removal of
// flagged triangles and the plane through a triangle.
#ifndef KORVEX_SCATTERED_MESH_EDIT_H
#define KORVEX_SCATTERED_MESH_EDIT_H

#include "documents/block_records.h"

inline namespace kv_documents {
struct PlotDocument;
}  // namespace kv_documents

inline namespace kv_scattered {

// A point of two doubles (X, Y).
struct PlanePoint {
  double X, Y;
};

// +1 when B lies left of the direction P -> A, else -1 (collinear points give -1).
int kv_OrientationSign(const PlanePoint &p, const PlanePoint &a, const PlanePoint &b);

// 1 when the ray piece P -> Q (Q right of P at its height) crosses the edge A -> B by the border test's rules.
int kv_SegmentsCross(const PlanePoint &p, const PlanePoint &q, const PlanePoint &a, const PlanePoint &b);

// Removes the triangles of a kind-4 or kind-8 document whose centroid lies outside its border polygon (an even
// number of crossings to the right). Other kinds, or a document without border points, are left alone; so is the
// mesh when the work memory cannot be had.
void kv_ApplyMeshBorder(int document);

// Removes the triangles whose flag is non-zero (`count` of them); the others keep their order. Nothing changes for
// a count of 0 or less, or when the new block cannot be had.
void kv_RemoveTriangles(int document, int count, const int *flags);

// After the triangles whose flag is non-zero were removed from the first `triangles`: the hull segments name their
// holding triangles by the new numbers, 0 for one removed or never there.
void kv_RenumberHullTriangles(PlotDocument &doc, int triangles, const int *flags);

// The plane through the triangle's three nodes (node numbers from 1): normal . (X, Y, Z) = constant, the normal of
// length 1; a degenerate triangle, or one naming a node the document does not have, gives the zero normal and 0.
void kv_GetTrianglePlane(int document, const MeshTriangle &triangle, double normal[3], double &constant);

}  // namespace kv_scattered

#endif
