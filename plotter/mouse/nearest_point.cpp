/*
 * Finds which data point lies under a pixel position, with a separate search for each kind of
 * document. XY plots are searched point by point through PointPass and then, if asked, along the
 * connecting lines through SegmentPass; flat grids compute the node directly, and flat
 * triangulated data are scanned in full. The searches fill a Found record, where a zero curve or
 * index means a miss. Picked values go into the shared mouse state on a hit and keep their earlier
 * contents on a miss.
 */
#include "mouse/nearest_point.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "axes/point_transforms.h"
#include "axes/scale_transforms.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "mouse/mouse_state.h"
#include "support/number_utils.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_mouse {

namespace {

constexpr int kSegmentReach = 3;

// Plot positions of one curve's points: straight through the axis transforms for plain XY scales, through the
// dispatching transform (on the document made active) for polar, triangle and swapped plots.
class CurvePlot {
 public:
  // Built once per curve so that the axis transforms are not set up again for each point. The axis
  // number is clamped to 1 to 8, and axis_ must stay declared ahead of y_, whose initializer uses
  // it. The document is held by reference and must outlive this object.
  CurvePlot(const PlotDocument &doc, int curve)
      : doc_(doc),
        curve_(curve),
        axis_(std::clamp(doc.AxisNum[curve], 1, 8)),
        direct_(doc.ScaleType != kPolarScale && doc.ScaleType != kTriangleScale && doc.Drawn.AxesSwapped == 0),
        x_(kv_XAxisTransform(doc)),
        y_(kv_YAxisTransform(doc, axis_)) {}
  int Axis() const { return axis_; }
  double X(int i) const { return kv_X(doc_, i, curve_); }
  double Y(int i) const { return kv_Y(doc_, i, curve_); }
  POINT At(int i) const {
    int32_t px = -1, py = -1;
    if (direct_) {
      kv_AxisToPlot(x_, X(i), px);
      kv_AxisToPlot(y_, Y(i), py);
    } else {
      kv_DataToPlotPoint(doc_, axis_, X(i), Y(i), px, py);
    }
    return {px, py};
  }
  int PlotX(int i) const { return At(i).x; }

 private:
  const PlotDocument &doc_;
  int curve_, axis_;
  bool direct_;
  AxisTransform x_, y_;
};

// Squared distances are compared with squared tolerances, which avoids a root; the 64-bit product
// cannot overflow for pixel differences.
int64_t Distance2(POINT a, POINT b) {
  const int64_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Both passes use this filter before reading points. Requiring at least one point also lets
// Rightward read point 1 and the last point without a check of its own.
bool Searched(const PlotDocument &doc, int c) {
  return doc.NumPoints[c] >= 1 && doc.CurveHidden[c] == 0 && doc.HoldsErrorValues[c] == 0 &&
         doc.HoldsBubbleValues[c] == 0 && doc.HoldsVectorAngles[c] == 0 && doc.HoldsVectorMagnitudes[c] == 0;
}

bool Ascending(const PlotDocument &doc, int c) {
  return doc.XSorted[c] > 0 && doc.ScaleType != kPolarScale && doc.ScaleType != kTriangleScale;
}

// Whether the curve's plot x never decreases along it: X ascending on an axis that runs left to right.
bool Rightward(const PlotDocument &doc, const CurvePlot &plot, int c) {
  return Ascending(doc, c) && plot.PlotX(1) <= plot.PlotX(doc.NumPoints[c]);
}

// For a curve running rightward, the first point whose plot x reaches `left`; 1 otherwise.
int FirstReaching(const PlotDocument &doc, const CurvePlot &plot, int c, int left) {
  const int count = doc.NumPoints[c];
  if (count < 2 || !Rightward(doc, plot, c)) return 1;
  // Binary search that ends with lo equal to hi. For plot x 10, 20, 30, 40 and left 25, mid 2
  // gives 20, so lo becomes 3; mid 3 gives 30, so hi becomes 3, the answer. If no point reaches
  // `left`, the last index comes back and the caller still tests that point.
  int lo = 1, hi = count;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (plot.PlotX(mid) < left)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

struct Found {
  int curve = 0, index = 0;
  POINT at{0, 0};
  bool exact = false;
};

// Looks for the point with the smallest pixel distance among those inside the shown extents. An
// exact hit returns at once; with equal distances the earlier curve or point stays.
Found PointPass(const PlotDocument &doc, int first, int last, POINT point, int t) {
  Found best;
  int64_t nearest = 65535;
  // The extents may run from high to low on a reversed axis, so the limits are sorted before use.
  const double xmin = std::min(doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh),
               xmax = std::max(doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh);
  for (int c = first; c <= last; ++c) {
    if (!Searched(doc, c)) continue;
    const CurvePlot plot(doc, c);
    const int a = plot.Axis();
    const double ymin = std::min(doc.Settled.ExtentYLow[a], doc.Settled.ExtentYHigh[a]);
    const double ymax = std::max(doc.Settled.ExtentYLow[a], doc.Settled.ExtentYHigh[a]);
    const bool ascending = Ascending(doc, c), rightward = Rightward(doc, plot, c);
    for (int i = FirstReaching(doc, plot, c, point.x - t); i <= doc.NumPoints[c]; ++i) {
      const double x = plot.X(i), y = plot.Y(i);
      if (x < xmin) continue;
      if (x > xmax) {
        // With ascending X all later points lie beyond the range too; in unsorted data a later one
        // may be back inside.
        if (ascending) break;
        continue;
      }
      if (y < ymin || y > ymax) continue;
      const POINT p = plot.At(i);
      if (p.x == point.x && p.y == point.y) return {c, i, p, true};
      const int64_t d = Distance2(p, point);
      if (d < nearest) nearest = d, best = {c, i, p, false};
      // Once a point is t or more pixels to the right, the following ones cannot come nearer than
      // t. With t 4 and the pointer at 100, the scan stops after a point at 104.
      if (rightward && p.x - t + 1 > point.x) break;
    }
  }
  // A distance equal to the tolerance still counts: for t 4, offset (4,0) gives 16 and is kept,
  // while (3,3) gives 18 and is dropped.
  if (nearest > static_cast<int64_t>(t) * t) best.curve = best.index = 0;
  return best;
}

// The cutoff range is compared with the point's x value, both ends included.
bool Inside(const PlotDocument &doc, int i, int c) {
  const double x = kv_X(doc, i, c);
  return x >= doc.YCutoffMin && x <= doc.YCutoffMax;
}

// The nearer end of a segment from a to b within reach of point, if any.
bool OnSegment(POINT point, POINT a, POINT b) {
  const int r = kSegmentReach;
  // Widening the segment's box by the reach rejects positions beyond its ends, which the offset
  // from the line alone would not do. For a segment from x 10 to 50, a pointer at x 54 fails
  // because it is past 53.
  if (point.x < std::min(a.x, b.x) - r || point.x > std::max(a.x, b.x) + r) return false;
  if (point.y < std::min(a.y, b.y) - r || point.y > std::max(a.y, b.y) + r) return false;
  return std::abs(kv_OffsetFromLine(point, a, b)) <= r;
}

// Returns the first segment within reach in curve order, not the closest of several. Curves with a
// single point or with line type 0 have no segments to test.
Found SegmentPass(const PlotDocument &doc, int first, int last, POINT point) {
  for (int c = first; c <= last; ++c) {
    const int count = doc.NumPoints[c];
    if (!Searched(doc, c) || count < 2 || doc.LineType[c] == 0) continue;
    const CurvePlot plot(doc, c);
    const bool cutoff = doc.YCutoff != 0;
    int i = 1;
    if (cutoff) {
      while (i <= count && !Inside(doc, i, c)) ++i;
      if (i > count) continue;
    } else {
      // Steps back one point, because the segment that ends at the first point within reach may
      // pass under the pointer.
      i = std::max(1, FirstReaching(doc, plot, c, point.x - kSegmentReach) - 1);
    }
    const bool rightward = Rightward(doc, plot, c);
    while (i < count) {
      const POINT a = plot.At(i);
      if (rightward && a.x - kSegmentReach > point.x) break;
      // No segment is tested across points outside the cutoff. If points 1, 2, 5 and 6 are inside,
      // segment 1-2 is tested, then i jumps from 2 to 5 and segment 5-6 follows.
      if (cutoff && !Inside(doc, i + 1, c)) {
        do ++i;
        while (i <= count && !Inside(doc, i, c));
        if (i > count) break;
        continue;
      }
      const POINT b = plot.At(i + 1);
      if (OnSegment(point, a, b)) {
        // When both ends are equally far the later point is taken.
        const bool start = Distance2(a, point) < Distance2(b, point);
        return {c, start ? i : i + 1, start ? a : b, false};
      }
      ++i;
    }
  }
  return {};
}

void FindXY(const PlotDocument &doc, POINT point, int segments, Found &found) {
  int first = 1, last = doc.NumCurves;
  // In this mode the search covers just the range of shown curves; the clamps below then keep the
  // numbers valid as array indexes.
  if (doc.DataProcessMode != 0) first = kv_ShownCurves(doc).first, last = kv_ShownCurves(doc).last;
  first = std::max(first, 1);
  last = std::min(last, kMaxCurves);
  const int t = kv_Mouse().NotePicking == 1 ? 100 : 4;
  found = PointPass(doc, first, last, point, t);
  // A data point within the tolerance takes precedence over a line, even if the line runs closer
  // to the pointer.
  if (found.curve != 0 || segments == 0) return;
  const Found on = SegmentPass(doc, first, last, point);
  if (on.curve != 0) found = on;
}

// The grid node nearest the point: column and row from 1, or nothing beyond the tolerance or the grid.
void FindGridNode(const PlotDocument &doc, POINT point, int t, Found &found) {
  MouseState &mouse = kv_Mouse();
  const double *r = doc.Drawn.PlotRect;
  // Equal edges of the plot rectangle would make the divisions below divide by zero.
  if (doc.GridNx < 1 || doc.GridNy < 1 || doc.GridData == nullptr || r[2] == r[0] || r[3] == r[1]) return;
  // The fraction across the plot is scaled to grid intervals and rounded to the nearest node. With
  // edges 100 and 500, GridNx 10 and the pointer at 223, 3.075 gives i 3, reported as column 4.
  const double i = std::round((point.x - r[0]) / (r[2] - r[0]) * doc.GridNx);
  const double j = std::round((point.y - r[1]) / (r[3] - r[1]) * doc.GridNy);
  const double x = i * (doc.Settled.ExtentXHigh - doc.Settled.ExtentXLow) / doc.GridNx + doc.Settled.ExtentXLow;
  const double y =
      j * (doc.Settled.ExtentYHigh[1] - doc.Settled.ExtentYLow[1]) / doc.GridNy + doc.Settled.ExtentYLow[1];
  int32_t px = -1, py = -1;
  kv_DataToPlotPoint(doc, 1, x, y, px, py);
  const POINT at{px, py};
  if (Distance2(at, point) > static_cast<int64_t>(t) * t) return;
  // Must come before the casts and the array access, since a pointer just off the plot can round
  // to a node that does not exist.
  if (i < 0 || i > doc.GridNx || j < 0 || j > doc.GridNy) return;
  found = {static_cast<int>(i) + 1, static_cast<int>(j) + 1, at, false};
  mouse.PickedX = x;
  mouse.PickedY = y;
  // Rows hold GridNx + 1 values because GridNx counts intervals, not nodes. With GridNx 10, i 3
  // and j 2 read element 25.
  mouse.PickedZ = doc.GridData[static_cast<size_t>(j) * (doc.GridNx + 1) + static_cast<size_t>(i)];
}

// The scattered point nearest the point within the tolerance.
void FindScatteredPoint(const PlotDocument &doc, POINT point, int t, Found &found) {
  MouseState &mouse = kv_Mouse();
  if (doc.PointData == nullptr) return;
  const size_t stride = kv_ValuesPerNode(doc.DocumentKind);
  int64_t best = INT64_MAX;
  // Each node is projected in turn; a distance of zero ends the loop because nothing can be
  // nearer.
  for (int k = 1; k <= doc.NumNodes && best != 0; ++k) {
    const double *v = doc.PointData + static_cast<size_t>(k - 1) * stride;
    int32_t px = -1, py = -1;
    kv_DataToPlotPoint(doc, 1, v[0], v[1], px, py);
    const int64_t d = Distance2({px, py}, point);
    if (d < best) best = d, found = {1, k, {px, py}, false};
  }
  // With no nodes at all, best is still INT64_MAX, so this return also protects the index - 1
  // below.
  if (best >= static_cast<int64_t>(t) * t) {
    found = {};
    return;
  }
  const double *v = doc.PointData + static_cast<size_t>(found.index - 1) * stride;
  mouse.PickedX = v[0], mouse.PickedY = v[1], mouse.PickedZ = v[2];
}

}  // namespace

void kv_FindNearestPoint(int n, POINT point, POINT &foundPoint, int &curve, int &index, int segments) {
  MouseState &mouse = kv_Mouse();
  curve = index = 0;
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  const int kind = doc->DocumentKind, t = mouse.NotePicking == 1 ? 100 : 4;
  Found found;
  if (kind == kKindXY) {
    FindXY(*doc, point, segments, found);
    if (found.curve != 0 && found.index != 0)
      mouse.PickedX = kv_X(*doc, found.index, found.curve), mouse.PickedY = kv_Y(*doc, found.index, found.curve);
  } else if (kind == kKindGrid && doc->Settled.View3D == 0) {
    FindGridNode(*doc, point, t, found);
  } else if (kv_KindTraits(kind).triangulated && doc->Settled.View3D == 0) {
    FindScatteredPoint(*doc, point, t, found);
  }
  // Written on a miss as well, so callers must check curve and index before using the position.
  foundPoint = found.at;
  if (found.curve == 0 || found.index == 0) return;
  curve = found.curve;
  index = found.index;
}

}  // namespace kv_mouse
