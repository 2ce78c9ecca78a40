/*
 * Strips thin triangles from the edge of a mesh inward, in repeated passes. Each pass indexes the
 * directed edges of the mesh, dooms the thin triangles with too few neighbours, then closes the
 * gaps in the triangle array, which can bare further thin ones for the next pass. Shapes are
 * measured in the first pass only and move along with their triangles, so the shape array and the
 * triangle array must keep the same order.
 */
#include "meshedit/thin_triangles.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <unordered_map>
#include <vector>

#include "documents/document_table.h"
#include "scattered/document_mesh.h"
#include "scattered/mesh_edit.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "undo/undo.h"

inline namespace kv_meshedit {

namespace {

constexpr int kLogX = 0x100, kLogY = 0x200;

// What is kept of a triangle between passes. Sound exempts it from all later tests, though it
// still counts as a neighbour; Doomed lasts until Remove drops it.
struct TriangleShape {
  double CosAngle[3];
  bool Doomed = false;
  int ShortestSide = 1;  // 1: nodes 1-2, 2: nodes 2-3, 3: nodes 3-1
  bool Sound = false;
};

void Status(const char *text) {
  std::snprintf(kv_StatusBar().StatusText, sizeof kv_StatusBar().StatusText, "%s", text);
  kv_ShowStatusString(static_cast<UINT>(-1));
}

// The order of the nodes matters: Key(1, 2) is 0x100000002 and Key(2, 1) is 0x200000001. The casts
// through uint32_t keep the sign of b out of the upper half.
uint64_t Key(int32_t a, int32_t b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

class ThinTriangles {
 public:
  ThinTriangles(PlotDocument &doc, int document, double threshold)
      : d_(doc), document_(document), threshold_(threshold) {
    kv_MeshAspectFactors(doc, doc.NumUniqueNodes > 0 ? doc.NumUniqueNodes : doc.NumNodes, sx_, sy_);
  }

  bool run(std::vector<TriangleShape> &shapes) {
    bool deleted = false;
    // Ends because each further pass needs a doomed triangle, and removing it leaves fewer.
    for (int pass = 1;; ++pass) {
      char text[64];
      std::snprintf(text, sizeof text, "Deleting thin triangles, pass %d", pass);
      Status(text);
      const bool doomed = Pass(shapes, pass == 1);
      if (!doomed) break;
      // Saved only ahead of the first removal, so one undo brings back the whole mesh and a run
      // that finds nothing saves no state.
      if (!deleted && g_AllowUndo != 0) kv_UndoSaveState(document_, kUndoDataChange, "Delete Thin Triangles");
      Remove(shapes);
      deleted = true;
    }
    return deleted;
  }

 private:
  // Gives the node's place in the plane where angles are measured. The logarithm comes before the
  // stretch: on a log axis, 1 to 1e10 becomes 0 to 10 and is then scaled.
  void Plane(int32_t node, double &x, double &y) const {
    const int stride = kv_ValuesPerNode(d_.DocumentKind);
    x = d_.PointData[static_cast<size_t>(node - 1) * stride];
    y = d_.PointData[static_cast<size_t>(node - 1) * stride + 1];
    if (d_.LogFlags3D & kLogX) x = std::log10(x);
    if (d_.LogFlags3D & kLogY) y = std::log10(y);
    x *= sx_, y *= sy_;
  }

  bool NodesValid(const MeshTriangle &t) const {
    for (int32_t n : t.Node)
      if (n < 1 || n > d_.NumNodes) return false;
    return true;
  }

  void Measure(const MeshTriangle &t, TriangleShape &s) const {
    double X[3], Y[3];
    for (int c = 0; c < 3; ++c) Plane(t.Node[c], X[c], Y[c]);
    const double l1 = std::hypot(X[1] - X[0], Y[1] - Y[0]), l2 = std::hypot(X[2] - X[1], Y[2] - Y[1]);
    const double l3 = std::hypot(X[0] - X[2], Y[0] - Y[2]);
    // Ties go to the lower side number: lengths 3, 3, 5 give side 1, and 5, 3, 3 give side 2.
    s.ShortestSide = l1 <= l2 && l1 <= l3 ? 1 : (l2 < l1 && l2 <= l3 ? 2 : 3);
    // Each cosine is the dot product of the two sides leaving a node, divided by their lengths;
    // entry 0 belongs to the first node.
    s.CosAngle[0] = ((X[1] - X[0]) * (X[2] - X[0]) + (Y[1] - Y[0]) * (Y[2] - Y[0])) / (l1 * l3);
    s.CosAngle[1] = ((X[2] - X[1]) * (X[0] - X[1]) + (Y[2] - Y[1]) * (Y[0] - Y[1])) / (l1 * l2);
    s.CosAngle[2] = ((X[1] - X[2]) * (X[0] - X[2]) + (Y[1] - Y[2]) * (Y[0] - Y[2])) / (l2 * l3);
  }

  bool Thin(const TriangleShape &s) const {
    // The absolute value catches blunt angles as well as sharp ones: at a threshold of 5 degrees,
    // 0.9962, an angle of 176 degrees has the cosine -0.9976 and is thin.
    for (double c : s.CosAngle)
      if (std::fabs(c) > threshold_) return true;
    return false;
  }

  // Dooms the thin triangles with at most one of their two longer sides shared with a triangle not doomed; the
  // neighbours are looked up by the directed edges of the triangles, counted once each.
  bool Pass(std::vector<TriangleShape> &shapes, bool first) {
    std::unordered_multimap<uint64_t, int> edges;
    edges.reserve(static_cast<size_t>(d_.NumTriangles) * 3);
    for (int m = 0; m < d_.NumTriangles; ++m) {
      const int32_t *k = d_.TriangleData[m].Node;
      for (int e = 0; e < 3; ++e) edges.emplace(Key(k[e], k[(e + 1) % 3]), m);
    }
    bool any = false;
    for (int m = 0; m < d_.NumTriangles; ++m) {
      TriangleShape &s = shapes[static_cast<size_t>(m)];
      if (s.Sound) continue;
      const MeshTriangle &t = d_.TriangleData[m];
      if (first) {
        // A triangle with a node number out of range is kept and not measured, since Plane would
        // read outside PointData.
        if (!NodesValid(t)) {
          s.Sound = true;
          continue;
        }
        Measure(t, s);
        if (!Thin(s)) {
          s.Sound = true;
          continue;
        }
      }
      int neighbours = 0;
      for (int side = 1; side <= 3; ++side) {
        if (side == s.ShortestSide) continue;
        const int32_t a = t.Node[side - 1], b = t.Node[side % 3];
        // Neighbours with the same winding run along a shared side in opposite directions, hence
        // the reversed key. In {1, 5, 2} the side 5-2 is looked up as 2-5, which {5, 6, 2} has.
        const auto range = edges.equal_range(Key(b, a));
        for (auto it = range.first; it != range.second; ++it)
          if (it->second != m && !shapes[static_cast<size_t>(it->second)].Doomed) ++neighbours;
      }
      // Doomed triangles stop counting at once, even within the pass. A sliver with both longer
      // sides shared stays until a neighbour there goes.
      if (neighbours <= 1 && Thin(s)) {
        s.Doomed = true;
        any = true;
      }
    }
    return any;
  }

  // Moves the kept triangles and their shapes down in place. If triangle 1 of 3 goes, 2 and 3
  // become 1 and 2, and hull segments held by 1, 1, 2, 3, 3 end up with 0, 0, 1, 2, 2.
  void Remove(std::vector<TriangleShape> &shapes) {
    std::vector<int> doomed(static_cast<size_t>(d_.NumTriangles));
    int kept = 0;
    for (int m = 0; m < d_.NumTriangles; ++m) {
      doomed[static_cast<size_t>(m)] = shapes[static_cast<size_t>(m)].Doomed ? 1 : 0;
      if (shapes[static_cast<size_t>(m)].Doomed) continue;
      d_.TriangleData[kept] = d_.TriangleData[m];
      shapes[static_cast<size_t>(kept)] = shapes[static_cast<size_t>(m)];
      ++kept;
    }
    // The flags are indexed by the old numbers, so the old count is passed before it is replaced.
    kv_RenumberHullTriangles(d_, d_.NumTriangles, doomed.data());
    d_.NumTriangles = kept;
  }

  PlotDocument &d_;
  const int document_;
  const double threshold_;
  double sx_ = 1, sy_ = 1;
};

}  // namespace

int kv_DeleteThinTriangles(int document, int32_t angle) {
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr || doc->NumTriangles <= 0 || doc->TriangleData == nullptr || doc->PointData == nullptr) return 0;
  // An angle of 5.5 degrees has the cosine 0.9954: thin at the setting 6, whose threshold is
  // 0.9945, but not at the fallback 0.996.
  const double threshold = angle >= 1 && angle <= 89 ? std::cos(angle * M_PI / 180) : 0.996;
  std::vector<TriangleShape> shapes;
  try {
    shapes.resize(static_cast<size_t>(doc->NumTriangles));
  } catch (const std::bad_alloc &) { return 0; }
  Status("Deleting thin triangles, please wait");
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const bool deleted = ThinTriangles(*doc, document, threshold).run(shapes);
  SetCursor(previous != nullptr ? previous : LoadCursorA(nullptr, IDC_ARROW));
  return deleted ? 1 : 0;
}

}  // namespace kv_meshedit
