/*
 * Turns the points of a scattered document into a triangle mesh with a hull and stores both in the
 * document. kv_TriangulateDocument runs a MeshBuilder, which takes one of three routes: a direct
 * split of a full grid, a split of a large regular block with the points before and after it
 * triangulated separately, or one Delaunay run over the points. Each route has its arrays
 * allocated once the counts are known and only then fills them. Stored node and triangle numbers
 * count from 1, the triangulation's from 0, so its results are shifted when stored. Border and 3D
 * scale factors come last.
 */
#include "scattered/document_mesh.h"

#include <algorithm>
#include <climits>
#include <new>
#include <cmath>
#include <vector>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "scattered/mesh_edit.h"
#include "scattered/triangulate.h"
#include "view3d/scale_factors.h"
#include "support/messages.h"
#include "support/frame_link.h"

inline namespace kv_scattered {

namespace {

// Largest distance in Y at which CheckSpread still takes a point as lying on the line, in data
// units and not relative to the size of the values.
constexpr double kCollinearTolerance = 9.999999974752427e-07;  // 0.000001 in single precision
constexpr int kLogX = 0x100, kLogY = 0x200;
constexpr int kBlockSplitNodes = 50000;  // above this many points a large regular block is split directly

// A regular block of columns of equal X: `columns` columns of `rows` nodes from node `start`.
struct Block {
  long long start = 0, rows = 0, columns = 0;
};

// The triangles and hull of one part of the points, as the triangulation delivers them (counted from 0).
struct PartMesh {
  std::vector<MeshTriangle> triangles;
  // Value holds the two end nodes and then the triangle the edge belongs to, negative for none.
  std::vector<HullSegment> segments;
};

}  // namespace

void kv_MeshAspectFactors(const PlotDocument &doc, long long nodes, double &sx, double &sy) {
  const int stride = kv_ValuesPerNode(doc.DocumentKind);
  double low_x = INFINITY, high_x = -INFINITY, low_y = INFINITY, high_y = -INFINITY;
  for (long long k = 0; k < nodes; ++k) {
    const double x = doc.PointData[k * stride], y = doc.PointData[k * stride + 1];
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    low_x = std::min(low_x, x);
    high_x = std::max(high_x, x);
    low_y = std::min(low_y, y);
    high_y = std::max(high_y, y);
  }
  // On a log axis the length is the logarithm of the ratio, so a range from 10 to 1000 counts as
  // 2.
  double rx = (doc.LogFlags3D & kLogX) ? std::log10(high_x / low_x) : high_x - low_x;
  double ry = (doc.LogFlags3D & kLogY) ? std::log10(high_y / low_y) : high_y - low_y;
  sx = sy = 1;
  // An X range of 100 with a Y range of 4 gives sy = 25 and sx = 1, so that both sides span 100.
  if (rx != 0 && ry != 0) {
    if (rx > ry)
      sy = rx / ry;
    else
      sx = ry / rx;
  }
  // Catches what the divisions let through: without a finite node the ranges are infinite, and a
  // zero or negative limit on a log axis can give an infinite, NaN or negative factor.
  if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0 || sy <= 0) sx = sy = 1;
}

namespace {

// Holds the state of one run. It keeps a reference to the document, which must outlive it, and
// numbers nodes from 1 throughout; n_ is set once by the constructor and limits the reads of the
// points.
class MeshBuilder {
 public:
  MeshBuilder(PlotDocument &doc, int document) : doc_(doc), document_(document) {
    stride_ = kv_ValuesPerNode(doc.DocumentKind);
    long long rows = 0;
    // The size of the block limits the count, so that a larger node count does not lead to reads
    // past its end. Only whole nodes count: 100 doubles at 3 values a node give 33.
    if (doc.PointData != nullptr && doc.PointDataHandle != 0)
      rows = static_cast<long long>(GlobalSize(kv_HandleFrom<HGLOBAL>(doc.PointDataHandle)) / sizeof(double)) / stride_;
    long long distinct = doc.NumUniqueNodes > 0 ? doc.NumUniqueNodes : doc.NumNodes;
    // INT_MAX / 4 keeps 2 * n_, the room asked for triangles, within int; a negative count becomes
    // 0.
    n_ = static_cast<int>(std::clamp<long long>(std::min<long long>(distinct, rows), 0, INT_MAX / 4));
  }

  int Build() {
    // The result tells why there are too few points: 5 nodes of which 3 hold NaN give
    // kPointsNotFinite, a document of just 2 finite nodes gives kPointsCollinear.
    if (const int usable = CountUsable(); usable < 3) return usable < n_ ? kPointsNotFinite : kPointsCollinear;
    // Must come before the block and Delaunay routes, which multiply the coordinates by these
    // factors. The grid split does not use them.
    kv_MeshAspectFactors(doc_, n_, sx_, sy_);
    int columns_of = GridColumnLength();
    if (columns_of >= 2) return SplitGrid(columns_of);
    if (n_ > kBlockSplitNodes) {
      Block block = FindBlock();
      if (block.columns >= 10) return SplitAroundBlock(block);
    }
    // kTriangulated from this check only means that the run may go on; no mesh exists yet.
    int check = CheckSpread();
    if (check != kTriangulated) return check;
    return ThroughDelaunay();
  }

 private:
  double X(long long k) const { return doc_.PointData[(k - 1) * stride_]; }
  double Y(long long k) const { return doc_.PointData[(k - 1) * stride_ + 1]; }
  bool Usable(long long k) const { return std::isfinite(X(k)) && std::isfinite(Y(k)); }

  int CountUsable() const {
    int usable = 0;
    for (long long k = 1; k <= n_; ++k) usable += Usable(k);
    return usable;
  }

  // M when the points are columns of M equal X each (M of 2 or more), else 0. Y is not compared.
  int GridColumnLength() const {
    // Length of the first run of equal X. It stays 0 when no X differs, so a single column is not
    // a grid.
    long long m = 0;
    for (long long k = 2; k <= n_ && m == 0; ++k)
      if (X(k) != X(k - 1)) m = k - 1;
    if (m < 2) return 0;
    // Each further run must be exactly m long, the last one included, which makes n_ a multiple of
    // m. A NaN X equals nothing, not even itself, so it forms a run of one and the points are no
    // grid.
    for (long long start = m + 1; start <= n_;) {
      long long end = start;
      while (end < n_ && X(end + 1) == X(start)) ++end;
      if (end - start + 1 != m) return 0;
      start = end + 1;
    }
    return static_cast<int>(m);
  }

  // kv_AllocTriangleArrays is given no sizes, so the counts are put into the document first.
  // Counts beyond int are refused before the document is touched. Callers fetch the array pointers
  // only after this call.
  bool Allocate(long long triangles, long long segments) {
    if (triangles > INT_MAX || segments > INT_MAX) return false;
    doc_.NumTriangles = static_cast<int>(triangles);
    doc_.NumHullSegments = static_cast<int>(segments);
    doc_.MeshEdited = 0;
    int status = 0;
    kv_AllocTriangleArrays(document_, status);
    return status == 0;
  }

  // Two triangles a cell of `columns` columns of `rows` nodes from node `start`, written from `t` on.
  static MeshTriangle *CellTriangles(MeshTriangle *t, long long start, long long rows, long long columns) {
    auto p = [&](long long j, long long r) { return static_cast<int32_t>(start - 1 + (j - 1) * rows + r); };
    // Each cell is cut from p(j, r) to p(j + 1, r + 1): with start 1 and 3 rows the first cell
    // gives triangles 1-4-5 and 1-5-2. Cell r of column j therefore holds triangle 2 * ((j - 1) *
    // (rows - 1) + r) - 1 and the next one. The holder formulas in SplitGrid and SplitAroundBlock
    // depend on this order.
    for (long long j = 1; j < columns; ++j) {
      for (long long r = 1; r < rows; ++r) {
        *t++ = {{p(j, r), p(j + 1, r), p(j + 1, r + 1)}};
        *t++ = {{p(j, r), p(j + 1, r + 1), p(j, r + 1)}};
      }
    }
    return t;
  }

  int SplitGrid(int m) {
    long long w = n_ / m;
    // 4 columns of 3 nodes give 2 * 3 * 2 = 12 triangles and 6 + 8 - 4 = 10 hull edges.
    if (!Allocate(2 * (w - 1) * (m - 1), 2LL * m + 2 * w - 4)) return kTriangulationFailed;
    CellTriangles(doc_.TriangleData, 1, m, w);
    auto p = [m](long long j, long long r) { return static_cast<int32_t>((j - 1) * m + r); };
    HullSegment *s = doc_.HullData;
    auto number = [](long long v) { return static_cast<int32_t>(v); };
    // The hull runs once around the grid: along row 1, the last column, back along row m and back
    // along the first column. The third value is the triangle holding the edge: with m = 3 the row
    // 1 edge from column 2 lies in triangle 5.
    for (long long j = 1; j < w; ++j) *s++ = {{p(j, 1), p(j + 1, 1), number(2 * (j - 1) * (m - 1) + 1)}};
    for (long long r = 1; r < m; ++r) *s++ = {{p(w, r), p(w, r + 1), number(2 * (w - 2) * (m - 1) + 2 * r - 1)}};
    for (long long j = w - 1; j >= 1; --j) *s++ = {{p(j + 1, m), p(j, m), number(2 * j * (m - 1))}};
    for (long long r = m - 1; r >= 1; --r) *s++ = {{p(1, r + 1), p(1, r), number(2 * r)}};
    return kTriangulated;
  }

  // Twenty consecutive runs of equal X of one length above 100, then as many columns of that length as follow
  // with the block's first and last Y; fewer than 10 columns is no block.
  Block FindBlock() const {
    Block block;
    long long m = 0, q = 0, s = 0, run_start = 1;
    // Only a change of X ends a run, so the run that reaches n_ is not counted here. Runs of 100
    // or fewer leave q at 1, because q is raised only behind the test of m.
    for (long long k = 2; k <= n_; ++k) {
      if (X(k) == X(k - 1)) continue;
      long long length = k - run_start;  // the run run_start .. k-1 ends here
      if (q == 0 || length != m) {
        m = length;
        q = 1;
        s = run_start;
      } else if (m > 100 && ++q == 20) {
        break;
      }
      run_start = k;
    }
    if (q < 20) return block;
    long long columns = 1;
    // Counts the columns again from the second one, now with Y compared at both ends. With s = 501
    // and m = 200 the second column is nodes 701 to 900. The range test stands first so that
    // nothing beyond n_ is read.
    for (long long k = s + m; k + m - 1 <= n_ && X(k) == X(k + m - 1) && Y(k) == Y(s) && Y(k + m - 1) == Y(s + m - 1);
         k += m)
      ++columns;
    block.start = s;
    block.rows = m;
    block.columns = columns;
    return block;
  }

  // Triangulates nodes first..last (with the aspect factors, no logarithms).
  bool TriangulatePart(long long first, long long last, PartMesh &part) const {
    long long count = last - first + 1;
    std::vector<double> plane(2 * static_cast<size_t>(count));
    for (long long k = first; k <= last; ++k) {
      plane[2 * (k - first)] = X(k) * sx_;
      plane[2 * (k - first) + 1] = Y(k) * sy_;
    }
    // A planar triangulation of n points has at most 2n - 5 triangles, so twice the count leaves
    // room.
    int capacity = static_cast<int>(std::min<long long>(2 * count, INT_MAX));
    return kv_Triangulate(static_cast<int>(count), 2, plane.data(), capacity, part.triangles, part.segments) == 1;
  }

  // The neighbouring parts share the block's outer columns, which joins the meshes without a gap.
  // With s = 501, m = 200 and b = 20 the leading part is nodes 1 to 700 and the trailing part
  // starts at e = 4301. Triangles are numbered leading, block, trailing; the holder numbers and
  // the copying at the end must keep to the same order.
  int SplitAroundBlock(const Block &block) {
    const long long s = block.start, m = block.rows, b = block.columns;
    const long long e = s + (b - 1) * m;  // first node of the block's last column
    PartMesh leading, trailing;
    bool has_leading = s > 1, has_trailing = s + b * m - 1 < n_;
    try {
      if (has_leading && !TriangulatePart(1, s + m - 1, leading)) return kTriangulationFailed;
      if (has_trailing && !TriangulatePart(e, n_, trailing)) return kTriangulationFailed;
    } catch (const std::bad_alloc &) { return kTriangulationFailed; }
    const long long tl = static_cast<long long>(leading.triangles.size());
    const long long block_triangles = 2 * (b - 1) * (m - 1);
    auto p = [&](long long j, long long r) { return static_cast<int32_t>(s - 1 + (j - 1) * m + r); };
    auto number = [](long long v) { return static_cast<int32_t>(v); };
    std::vector<HullSegment> hull;
    for (long long j = 1; j < b; ++j) hull.push_back({{p(j, 1), p(j + 1, 1), number(tl + 2 * (j - 1) * (m - 1) + 1)}});
    if (has_trailing) {
      for (const HullSegment &g : trailing.segments) {
        // Nodes 0 to m - 1 of the trailing part are the shared column, and an edge between two of
        // them lies inside the joined mesh.
        if (g.Value[0] < m && g.Value[1] < m) continue;  // along the block's last column
        // With b = 20 and m = 200 the block has 7562 triangles, so trailing triangle 0 becomes tl
        // + 7563.
        int32_t holder = g.Value[2] < 0 ? 0 : number(tl + block_triangles + g.Value[2] + 1);
        hull.push_back({{number(e + g.Value[0]), number(e + g.Value[1]), holder}});
      }
    } else {
      for (long long r = 1; r < m; ++r)
        hull.push_back({{p(b, r), p(b, r + 1), number(tl + 2 * (b - 2) * (m - 1) + 2 * r - 1)}});
    }
    for (long long j = b - 1; j >= 1; --j) hull.push_back({{p(j + 1, m), p(j, m), number(tl + 2 * j * (m - 1))}});
    if (has_leading) {
      for (const HullSegment &g : leading.segments) {
        long long from = g.Value[0] + 1, to = g.Value[1] + 1;
        if (from >= s && from <= s + m - 1 && to >= s && to <= s + m - 1) continue;  // along the first column
        hull.push_back({{number(from), number(to), g.Value[2] < 0 ? 0 : g.Value[2] + 1}});
      }
    } else {
      // Without a leading part tl is 0, so these holders need no offset.
      for (long long r = m - 1; r >= 1; --r) hull.push_back({{p(1, r + 1), p(1, r), number(2 * r)}});
    }
    long long total = tl + block_triangles + static_cast<long long>(trailing.triangles.size());
    // Dropping the shared edges makes the hull count known only now, which is why the hull was
    // gathered in a list first.
    if (!Allocate(total, static_cast<long long>(hull.size()))) return kTriangulationFailed;
    MeshTriangle *t = doc_.TriangleData;
    for (const MeshTriangle &g : leading.triangles) *t++ = {{g.Node[0] + 1, g.Node[1] + 1, g.Node[2] + 1}};
    t = CellTriangles(t, s, m, b);
    for (const MeshTriangle &g : trailing.triangles)
      *t++ = {{number(e + g.Node[0]), number(e + g.Node[1]), number(e + g.Node[2])}};
    std::copy(hull.begin(), hull.end(), doc_.HullData.get());
    return kTriangulated;
  }

  // Equal X, equal Y and points on one line cannot be triangulated.
  int CheckSpread() const {
    long long a = 0, b = 0, e = 0, f = 0;
    for (long long k = 1; k <= n_; ++k) {
      if (!Usable(k)) continue;
      if (a == 0 || X(k) < X(a)) a = k;
      if (b == 0 || X(k) > X(b)) b = k;
      if (e == 0 || Y(k) < Y(e)) e = k;
      if (f == 0 || Y(k) > Y(f)) f = k;
    }
    // Strict comparisons keep the first of equal values, so a and b are one node exactly when the
    // usable X are all equal. Past this test the slope divides by a positive number.
    if (a == b) return kPointsSameX;
    if (e == f) return kPointsSameY;
    double slope = (Y(b) - Y(a)) / (X(b) - X(a));
    double offset = Y(a) - slope * X(a);
    for (long long k = 2; k <= n_; ++k)
      if (Usable(k) && !(std::fabs(slope * X(k) + offset - Y(k)) <= kCollinearTolerance)) return kTriangulated;
    return kPointsCollinear;
  }

  int ThroughDelaunay() {
    // The triangulation sees logarithms on log axes and the aspect factors, in a list of its own: the stored
    // values stay exactly as they are.
    std::vector<double> plane;
    try {
      plane.resize(2 * static_cast<size_t>(n_));
    } catch (const std::bad_alloc &) { return kTriangulationFailed; }
    bool log_x = doc_.LogFlags3D & kLogX, log_y = doc_.LogFlags3D & kLogY;
    for (long long k = 1; k <= n_; ++k) {
      double x = log_x ? std::log10(X(k)) : X(k), y = log_y ? std::log10(Y(k)) : Y(k);
      plane[2 * (k - 1)] = x * sx_;
      plane[2 * (k - 1) + 1] = y * sy_;
    }
    std::vector<MeshTriangle> triangles;
    std::vector<HullSegment> segments;
    int capacity = static_cast<int>(std::min<long long>(2LL * n_, INT_MAX));
    if (kv_Triangulate(n_, 2, plane.data(), capacity, triangles, segments) != 1) return kTriangulationFailed;
    if (triangles.empty()) return kPointsCollinear;  // on one line within exact arithmetic
    if (!Allocate(static_cast<long long>(triangles.size()), static_cast<long long>(segments.size())))
      return kTriangulationFailed;
    for (size_t t = 0; t < triangles.size(); ++t)
      for (int k = 0; k < 3; ++k) doc_.TriangleData[t].Node[k] = triangles[t].Node[k] + 1;
    // Shifts end nodes and holder alike; a holder of -1 becomes 0, the stored mark for none.
    for (size_t s = 0; s < segments.size(); ++s)
      for (int k = 0; k < 3; ++k) doc_.HullData[s].Value[k] = segments[s].Value[k] + 1;
    return kTriangulated;
  }

  PlotDocument &doc_;
  int document_;
  int stride_ = 3;
  int n_ = 0;
  double sx_ = 1, sy_ = 1;
};

// When g_3DSquareExtents is 0 or FixedScaleFactors is 7 or more, existing factors are kept, and a
// zero ScaleFactorX alone decides that all three are set to 1. Otherwise they are recalculated
// only if ManualScaleFlags or ZoomState is non-zero.
void UpdateScaleFactors(PlotDocument &doc) {
  if (g_3DSquareExtents == 0 || doc.FixedScaleFactors >= 7) {
    if (doc.ScaleFactorX == 0) doc.ScaleFactorX = doc.ScaleFactorY = doc.ScaleFactorZ = 1.0;
  } else if (doc.ManualScaleFlags != 0 || doc.ZoomState != 0) {
    kv_Set3DScaleFactors(doc, doc.ManualXLow, doc.ManualXHigh, doc.ManualYLow[1], doc.ManualYHigh[1], doc.ManualZLow,
                         doc.ManualZHigh);
  }
}

// Meant for results below 1; the last text also serves kPointsSameX and kPointsSameY.
const char *ResultText(int result) {
  if (result == kTriangulationFailed) return "Error triangulating data.";
  if (result == kPointsNotFinite)
    return "Fewer than three points have finite X and Y values (the others hold NaN or infinite values). Cannot "
           "triangulate.";
  return "All points are collinear. Cannot triangulate.";
}

}  // namespace

void kv_TriangulateDocument(int &result, int document, int show_errors) {
  DWORD start = GetTickCount();
  kv_ShowStatusMessage("Triangulating data");
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  PlotDocument *doc = kv_Document(document);
  result = kTriangulationFailed;
  if (doc != nullptr && kv_KindTraits(doc->DocumentKind).triangulated) {
    result = MeshBuilder(*doc, document).Build();
    // The result stays kTriangulated even if the border then removes every triangle; NumTriangles
    // tells what is left.
    if (result == kTriangulated) {
      if (doc->NumBorderPoints > 1) kv_ApplyMeshBorder(document);
      UpdateScaleFactors(*doc);
    }
  }
  // Restored before the message, so that the box does not come up under the wait cursor.
  SetCursor(previous);
  if (result < 1 && show_errors != 0) kv_ReportMessage(kv_ActiveOwner(), ResultText(result), "Korvex");
  // The unsigned subtraction stays right when the tick count wraps to 0 during the run.
  if (doc != nullptr) doc->TriangulationTime = static_cast<int32_t>(GetTickCount() - start);
}

bool kv_MeshScatteredNodes(int document, bool triangulate) {
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) return false;
  // Starting as a failure lets a call without triangulation share the path that clears the counts.
  int result = kTriangulationFailed;
  if (triangulate) kv_TriangulateDocument(result, document, 0);
  if (result < kTriangulated) {
    doc->NumCurves = 0;
    doc->NumTriangles = 0;
    return false;
  }
  doc->NumCurves = 1;
  if (doc->DataMax <= doc->DataMin || doc->NumLevels == 0) doc->NumLevels = -1;
  doc->ScaleType = 1;
  return true;
}

}  // namespace kv_scattered
