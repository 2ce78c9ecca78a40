/*
 * Paints the band phase of a triangle mesh. The clip set-up comes first, so that the background,
 * the triangles and the borders over them are all confined to the plot, and the regions it makes
 * stay in the context. Triangles outside the extents are dropped, the rest are sorted by height
 * and passed to the shared filler with their pixel corners and values.
 */
#include "contourplot/mesh_bands.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "contourplot/band_fill.h"
#include "contourplot/grid_bands.h"
#include "contourplot/grid_borders.h"
#include "contourplot/mesh_lines.h"
#include "drawing/line_state.h"
#include "drawing/draw_context.h"

inline namespace kv_contourplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

void ClipSetUp(ContourContext &c) {
  const PlotDocument &d = c.doc;
  // A metafile gets no clip regions, so its limits go into the line state instead, drawn in by
  // half the major pen so that thick lines stay within the plot: a width of 5 draws in by 2.
  if (c.metafile()) {
    const int h = c.majorPenWidth / 2;
    c.context.lines.clipRect = {
        kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kX0] + h), kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kY1] + h),
        kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kX1] - h), kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kY0] - h)};
    return;
  }
  kv_MakeClipRegions(c);
  SelectClipRgn(c.target, c.plotClipRegion);
  c.labelHoleRegion = kv_MakeLabelHoleRegion(c);
}

void FillTriangles(ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (d.PointData == nullptr || d.TriangleData == nullptr) return;
  const int stride = c.valuesPerNode;
  // Lives until the last triangle is filled and is gone before kv_DrawMeshBands releases the
  // brushes.
  BandRows rows(c, std::min(c.xMinPx, c.xMaxPx), std::max(c.xMinPx, c.xMaxPx), kv_BandTopRow(c), kv_BandBottomRow(c));
  for (int t = 0; t < d.NumTriangles; ++t) {
    int node[3] = {d.TriangleData[t].Node[0], d.TriangleData[t].Node[1], d.TriangleData[t].Node[2]};
    // A triangle naming a node outside 1..NumNodes is skipped, since the number is used as an
    // index into PointData.
    if (std::any_of(node, node + 3, [&](int n) { return n < 1 || n > d.NumNodes; })) continue;
    auto X = [&](int n) { return d.PointData[static_cast<long long>(n - 1) * stride]; };
    auto Y = [&](int n) { return d.PointData[static_cast<long long>(n - 1) * stride + 1]; };
    const double xLo = std::min({X(node[0]), X(node[1]), X(node[2])}),
                 xHi = std::max({X(node[0]), X(node[1]), X(node[2])});
    const double yLo = std::min({Y(node[0]), Y(node[1]), Y(node[2])}),
                 yHi = std::max({Y(node[0]), Y(node[1]), Y(node[2])});
    // The extents are compared with the data as stored, before any logarithm. A triangle that
    // overlaps them only in part is kept and left to the clipping.
    if (xLo > d.Settled.ExtentXHigh || xHi < d.Settled.ExtentXLow || yLo > d.Settled.ExtentYHigh[1] ||
        yHi < d.Settled.ExtentYLow[1])
      continue;
    // The first node ends at the smallest device y: data y descending, or ascending on a reversed Y axis.
    auto outOfOrder = [&](int a, int b) { return c.yDirection < 0 ? Y(a) > Y(b) : Y(a) < Y(b); };
    // Three compare-and-swap steps sort the nodes: Y values 1, 3, 2 become 3, 1, 2 and then 3, 2,
    // 1. Sorting the stored values also serves a log axis, as the logarithm keeps their order.
    for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {1, 2}})
      if (outOfOrder(node[a], node[b])) std::swap(node[a], node[b]);
    ShadedVertex v[3];
    for (int k = 0; k < 3; ++k) {
      const double w = kv_MeshValue(c, node[k]);
      // The window is the range of the contoured value: Z, or the fourth value that colours the bands.
      const double z = c.valuesPerNode == 4 ? w : d.PointData[static_cast<long long>(node[k] - 1) * stride + 2];
      v[k] = {kv_TruncatedPlotCoordinate(c.pxExact(kv_MeshCoordinate(c, node[k], 0))),
              kv_TruncatedPlotCoordinate(c.pyExact(kv_MeshCoordinate(c, node[k], 1))), z, w};
    }
    kv_FillShadedTriangle(c, v[0], v[1], v[2], true);
  }
}

}  // namespace

void kv_DrawMeshBands(ContourContext &c) {
  kv_SelectBandFont(c);
  ClipSetUp(c);
  kv_FillPlotBackground(c);
  if (c.doc.ContourMethod == 1) return;
  FillTriangles(c);
  kv_ReleaseBandBrushes(c);
  // Either bit, edges or grid lines, calls for the drawing; it comes after the fill, which would
  // otherwise cover the lines.
  if ((c.doc.ContourGrid & 3) != 0) kv_DrawContourGrid(c, false);
  if (c.plotClipRegion != nullptr) SelectClipRgn(c.target, c.outputClipRegion);
}

}  // namespace kv_contourplot
