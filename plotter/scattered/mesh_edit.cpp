/*
 * Edits a finished triangle mesh and gives the plane through a single triangle. kv_ApplyMeshBorder
 * sends a ray to the right from each centroid inside the border's box, flags the triangles that
 * lie outside and passes the flags to kv_RemoveTriangles, which copies the rest to a new block and
 * then has the hull's triangle numbers brought in line. Node, triangle and border counts are first
 * cut to what their memory blocks hold.
 */
#include "scattered/mesh_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "documents/document_table.h"
#include "support/status_bar.h"

inline namespace kv_scattered {

namespace {

// Rows of the point block, bounded by the block itself.
long long NodeRows(const PlotDocument &doc) {
  if (doc.PointData == nullptr || doc.PointDataHandle == 0) return 0;
  long long rows = static_cast<long long>(GlobalSize(kv_HandleFrom<HGLOBAL>(doc.PointDataHandle)) / sizeof(double)) /
                   kv_ValuesPerNode(doc.DocumentKind);
  return std::min<long long>(rows, std::max(doc.NumNodes, 0));
}

// Takes node numbers from 1 and checks nothing; callers compare them with NodeRows first.
const double *Node(const PlotDocument &doc, long long number) {
  return doc.PointData + (number - 1) * kv_ValuesPerNode(doc.DocumentKind);
}

int TriangleRecords(const PlotDocument &doc) {
  if (doc.TriangleData == nullptr || doc.TriangleDataHandle == 0 || doc.NumTriangles < 1) return 0;
  long long records =
      static_cast<long long>(GlobalSize(kv_HandleFrom<HGLOBAL>(doc.TriangleDataHandle)) / sizeof(MeshTriangle));
  // GlobalSize can report more than was asked for, so the stored count has to limit the records as
  // well.
  return static_cast<int>(std::min<long long>(records, doc.NumTriangles));
}

}  // namespace

int kv_OrientationSign(const PlanePoint &p, const PlanePoint &a, const PlanePoint &b) {
  double ax = a.X - p.X, ay = a.Y - p.Y, bx = b.X - p.X, by = b.Y - p.Y;
  // P (0, 0), A (1, 0) and B (0, 1) compare 1 with 0 and give 1.
  return ax * by > ay * bx ? 1 : -1;
}

int kv_SegmentsCross(const PlanePoint &p, const PlanePoint &q, const PlanePoint &a, const PlanePoint &b) {
  if (p.X > a.X && p.X > b.X) return 0;
  if ((p.Y < a.Y && p.Y < b.Y) || (p.Y > a.Y && p.Y > b.Y)) return 0;
  if ((p.X == a.X && p.Y == a.Y) || (p.X == b.X && p.Y == b.Y)) return 1;
  // An end at the height of the ray matters only strictly between P and Q; behind P there is no
  // crossing.
  if (a.Y == p.Y && !(a.X > p.X && a.X < q.X)) return 0;
  if (b.Y == p.Y && !(b.X > p.X && b.X < q.X)) return 0;
  int r = kv_OrientationSign(p, q, a), t = kv_OrientationSign(p, q, b);
  int u = kv_OrientationSign(a, b, p), v = kv_OrientationSign(a, b, q);
  // A product of -1 means that the two points lie on different sides. An end on the ray gets -1
  // like one below it, so a border passing through the ray at a vertex counts once, and one that
  // only touches it there counts twice or not at all.
  return r * t == u * v ? 1 : 0;
}

void kv_ApplyMeshBorder(int document) {
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr || !kv_KindTraits(doc->DocumentKind).triangulated) return;
  int triangles = TriangleRecords(*doc);
  long long border_count = doc->BorderData == nullptr ? 0 : std::max(doc->NumBorderPoints, 0);
  if (doc->BorderDataHandle != 0)
    border_count = std::min<long long>(
        border_count, GlobalSize(kv_HandleFrom<HGLOBAL>(doc->BorderDataHandle)) / (2 * sizeof(double)));
  if (triangles == 0 || border_count < 1) return;
  std::vector<int> flags;
  try {
    flags.assign(triangles, 0);
  } catch (const std::bad_alloc &) { return; }
  kv_ShowStatusMessage("Checking border segments");

  const PlanePoint *border = reinterpret_cast<const PlanePoint *>(doc->BorderData.get());
  double low_x = border[0].X, high_x = low_x, low_y = border[0].Y, high_y = low_y;
  for (long long k = 1; k < border_count; ++k) {
    low_x = std::min(low_x, border[k].X);
    high_x = std::max(high_x, border[k].X);
    low_y = std::min(low_y, border[k].Y);
    high_y = std::max(high_y, border[k].Y);
  }
  long long nodes = NodeRows(*doc);
  int flagged = 0;
  for (int t = 0; t < triangles; ++t) {
    const MeshTriangle &tri = doc->TriangleData[t];
    bool known = true;
    for (int k = 0; k < 3; ++k) known = known && tri.Node[k] >= 1 && tri.Node[k] <= nodes;
    PlanePoint g{0, 0};
    if (known) {
      const double *n1 = Node(*doc, tri.Node[0]), *n2 = Node(*doc, tri.Node[1]), *n3 = Node(*doc, tri.Node[2]);
      g = {(n1[0] + n2[0] + n3[0]) / 3, (n1[1] + n2[1] + n3[1]) / 3};
    }
    // A triangle naming a node outside the block counts as outside and is removed. The box test
    // spares the others the walk along the border.
    bool outside = !known || g.X < low_x || g.X > high_x || g.Y < low_y || g.Y > high_y;
    if (!outside) {
      // Ends to the right of the whole border, so no edge on that side is missed.
      PlanePoint r{high_x + 1, g.Y};
      int crossings = 0;
      for (long long k = 0; k < border_count; ++k) {
        // The remainder closes the polygon from the last point back to the first.
        const PlanePoint &a = border[k], &b = border[(k + 1) % border_count];
        // An edge lying along the ray is left out; the edges next to it settle the count.
        if (a.Y == g.Y && b.Y == g.Y) continue;
        crossings += kv_SegmentsCross(g, r, a, b);
      }
      // In a square border from (0, 0) to (4, 4), the ray from (1, 1) meets only the edge at X =
      // 4: one crossing, so inside.
      outside = crossings % 2 == 0;
    }
    if (outside) {
      flags[t] = 1;
      ++flagged;
    }
  }
  if (flagged > 0) kv_RemoveTriangles(document, flagged, flags.data());
}

// `count` must equal the number of non-zero flags, because it alone sets the size of the new
// block, and `flags` needs an entry for each triangle record.
void kv_RemoveTriangles(int document, int count, const int *flags) {
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr || count <= 0) return;
  int triangles = TriangleRecords(*doc);
  int kept = std::max(triangles - count, 0);
  HGLOBAL block = nullptr;
  if (kept > 0) {
    // Allocated before the old block is released, so that a failure leaves the mesh as it was.
    // When nothing is kept there is no block and the pointer becomes null.
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(kept) * sizeof(MeshTriangle));
    if (block == nullptr) return;
  }
  char text[256];
  std::snprintf(text, sizeof text, "Removing %d triangles", count);
  kv_ShowStatusMessage(text);
  // The new block stays locked, since TriangleData keeps this pointer; the old one is unlocked
  // only to be freed, after its records were copied.
  MeshTriangle *records = block != nullptr ? static_cast<MeshTriangle *>(GlobalLock(block)) : nullptr;
  int written = 0;
  for (int t = 0; t < triangles && written < kept; ++t)
    if (flags[t] == 0) records[written++] = doc->TriangleData[t];
  if (doc->TriangleDataHandle != 0) {
    HGLOBAL old = kv_HandleFrom<HGLOBAL>(doc->TriangleDataHandle);
    GlobalUnlock(old);
    GlobalFree(old);
  }
  doc->TriangleData = records;
  doc->TriangleDataHandle = kv_HandleId(block);
  doc->NumTriangles = kept;
  // Takes the triangle count from before the removal, as the hull still uses the old numbers.
  kv_RenumberHullTriangles(*doc, triangles, flags);
}

void kv_RenumberHullTriangles(PlotDocument &doc, int triangles, const int *flags) {
  if (doc.HullData == nullptr) return;
  // One entry longer than the triangle count, so that old numbers from 1 serve as the index. Flags
  // 0, 1, 0 give number[1] = 1, number[2] = 0 and number[3] = 2.
  std::vector<int> number(static_cast<size_t>(std::max(triangles, 0)) + 1, 0);
  for (int t = 0, kept = 0; t < triangles; ++t)
    if (flags[t] == 0) number[static_cast<size_t>(t) + 1] = ++kept;
  for (int k = 0; k < doc.NumHullSegments; ++k) {
    int32_t &holding = doc.HullData[k].Value[2];
    holding = holding >= 1 && holding <= triangles ? number[static_cast<size_t>(holding)] : 0;
  }
}

void kv_GetTrianglePlane(int document, const MeshTriangle &triangle, double normal[3], double &constant) {
  // Cleared first, so that each early return leaves the zero plane.
  normal[0] = normal[1] = normal[2] = 0;
  constant = 0;
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) return;
  long long nodes = NodeRows(*doc);
  for (int k = 0; k < 3; ++k)
    if (triangle.Node[k] < 1 || triangle.Node[k] > nodes) return;
  const double *p1 = Node(*doc, triangle.Node[0]), *p2 = Node(*doc, triangle.Node[1]),
               *p3 = Node(*doc, triangle.Node[2]);
  double a[3] = {p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
  double b[3] = {p3[0] - p2[0], p3[1] - p2[1], p3[2] - p2[2]};
  // Cross product of the sides from node 2 to nodes 1 and 3. Nodes (0, 0, 5), (1, 0, 5), (0, 1, 5)
  // give the normal (0, 0, -1) and the constant -5, so counterclockwise nodes seen from above have
  // a normal pointing down.
  double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // Turns away a zero length, which would divide by zero, as well as NaN and infinity from such
  // coordinates.
  if (!(length != 0) || !std::isfinite(length)) return;
  for (int k = 0; k < 3; ++k) normal[k] = n[k] / length;
  constant = normal[0] * p1[0] + normal[1] * p1[1] + normal[2] * p1[2];
}

}  // namespace kv_scattered
