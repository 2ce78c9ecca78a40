/*
 * Turns a document's raw value blocks into bounded pointers and counts. BlockElements measures a
 * block through its handle, and the curve and set views take the smallest of the stored count, the
 * slot length and what the block still holds past the slot's start. Where nothing can be read the
 * count is 0, so a loop over it does not run.
 */
#include "surface4d/extent_data.h"

#include <algorithm>

#include <winport.h>

inline namespace kv_surface4d {

namespace {

// Elements of `size` bytes the block of that handle holds.
long long BlockElements(uint32_t handle, size_t size) {
  if (handle == 0) return 0;
  // The division drops a partial element at the end of the block.
  return static_cast<long long>(GlobalSize(kv_HandleFrom<HGLOBAL>(handle)) / size);
}

}  // namespace

int kv_CurveCount(const PlotDocument &doc) {
  int count = std::clamp(doc.NumCurves, 0, kMaxCurves);
  // Kinds with data sets skip this cap, since their rows come from the point block and not from
  // the curve arrays.
  if (!kv_KindTraits(doc.DocumentKind).dataSets) count = std::min(count, std::max(doc.CurveCapacity, 0));
  return count;
}

CurveValues kv_CurveValues(PlotDocument &doc, int curve) {
  CurveValues values;
  if (curve < 1 || curve > kMaxCurves || curve > doc.CurveCapacity || doc.CurvePoints < 1) return values;
  if (doc.XData == nullptr || doc.YData == nullptr) return values;
  long long offset = static_cast<long long>(doc.CurvePoints) * (curve - 1);
  // The shorter of the two arrays decides. With CurvePoints 100, curve 3 starts at 200, so a block
  // of 250 values leaves 50; a negative remainder ends in the empty view below.
  long long available =
      std::min(BlockElements(doc.XDataHandle, sizeof(double)), BlockElements(doc.YDataHandle, sizeof(double))) - offset;
  long long count = std::min<long long>({std::max(doc.NumPoints[curve], 0), doc.CurvePoints, available});
  if (count <= 0) return values;
  values.x = doc.XData + offset;
  values.y = doc.YData + offset;
  values.count = static_cast<int>(count);
  return values;
}

PointRows kv_PointRows(PlotDocument &doc) {
  PointRows rows;
  // Set before the null test, so that even an empty view carries the stride of its kind.
  rows.stride = kv_ValuesPerNode(doc.DocumentKind);
  if (doc.PointData == nullptr) return rows;
  rows.values = doc.PointData;
  rows.rows = BlockElements(doc.PointDataHandle, sizeof(double)) / rows.stride;
  return rows;
}

PointRows kv_SetRows(PlotDocument &doc, int set) {
  PointRows block = kv_PointRows(doc);
  PointRows rows;
  rows.stride = block.stride;
  if (block.values == nullptr || set < 1 || doc.NumNodes < 1) return rows;
  long long first = static_cast<long long>(doc.NumNodes) * (set - 1);
  long long count = std::min<long long>({std::max(doc.NumPoints[set], 0), doc.NumNodes, block.rows - first});
  if (count <= 0) return rows;
  rows.values = block.Row(first);
  rows.rows = count;
  return rows;
}

double *kv_GridValues(PlotDocument &doc) {
  if (doc.GridData == nullptr || doc.GridNx < 1 || doc.GridNy < 1) return nullptr;
  // Widened before adding and multiplying: 50000 by 50000 cells need over 2.5 billion values, more
  // than an int holds.
  long long needed = (static_cast<long long>(doc.GridNx) + 1) * (static_cast<long long>(doc.GridNy) + 1);
  return BlockElements(doc.GridDataHandle, sizeof(double)) >= needed ? doc.GridData : nullptr;
}

int kv_TriangleCount(const PlotDocument &doc) {
  if (doc.TriangleData == nullptr || doc.NumTriangles < 1) return 0;
  return static_cast<int>(
      std::min<long long>(doc.NumTriangles, BlockElements(doc.TriangleDataHandle, sizeof(MeshTriangle))));
}

}  // namespace kv_surface4d
