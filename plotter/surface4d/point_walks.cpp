/*
 * Turns point rows into document entries, either for one block of nodes or set by set with a
 * joined box for the whole. The coordinates are flushed in place before anything is measured,
 * because the box, the statistics and the mesh area all read the same rows afterwards.
 */
#include "surface4d/point_walks.h"

#include <algorithm>

#include "surface4d/extent_data.h"

inline namespace kv_surface4d {

namespace {

void StoreStatistics(PlotDocument &doc, int e, const PointRows &rows, long long count, int dims) {
  const ColumnStatistics last = kv_ColumnStatistics(rows, count, dims, dims - 1);
  doc.CurveMean[e] = last.mean;
  doc.CurveRms[e] = last.rms;
  doc.CurveStdDev[e] = last.stddev;
  doc.CurveArea[e] = doc.CurveLength[e] = 0;
}

void StoreExtents(PlotDocument &doc, const Box &box, int dims) {
  doc.DataXMin = box.low[0];
  doc.DataXMax = box.high[0];
  doc.Settled.YDataLow[1] = box.low[1];
  doc.Settled.YDataHigh[1] = box.high[1];
  // With 3 values a row, Z is the last value and goes to DataMin and DataMax below; DataZMin and
  // DataZMax are left as they were.
  if (dims == 4) {
    doc.DataZMin = box.low[2];
    doc.DataZMax = box.high[2];
  }
  doc.DataMin = box.low[dims - 1];
  doc.DataMax = box.high[dims - 1];
}

}  // namespace

void kv_StoreBoxEntry(PlotDocument &doc, int e, const Box &box, int dims) {
  box.Store(doc, e);
  if (dims < 4) return;
  doc.CurveAmplitudeMin[e] = box.low[3];
  doc.CurveAmplitudeMax[e] = box.high[3];
}

Box kv_WalkPointBlock(PlotDocument &doc, int dims, long long &usable) {
  PointRows rows = kv_PointRows(doc);
  // A negative NumNodes counts as 0, and 10 nodes over 8 stored rows give 8.
  long long nodes = std::min<long long>(std::max(doc.NumNodes, 0), rows.rows);
  kv_FlushCoordinates(rows, nodes);
  Box box = kv_MeasureRows(rows, nodes, dims, usable);
  if (usable > 0) StoreExtents(doc, box, dims);
  StoreStatistics(doc, 1, rows, nodes, dims);
  doc.DataMean = doc.CurveMean[1];
  // StoreStatistics zeroes the area, so this must follow it.
  doc.CurveArea[1] = kv_MeshArea(doc, rows, nodes);
  return box;
}

void kv_WalkDataSets(PlotDocument &doc, int dims) {
  int sets = kv_CurveCount(doc);
  Box all;
  double weighted = 0;
  long long total = 0;
  for (int p = 1; p <= sets; ++p) {
    PointRows rows = kv_SetRows(doc, p);
    kv_FlushCoordinates(rows, rows.rows);
    long long usable;
    Box box = kv_MeasureRows(rows, rows.rows, dims, usable);
    kv_StoreBoxEntry(doc, p, box, dims);
    StoreStatistics(doc, p, rows, rows.rows, dims);
    if (usable > 0) {
      all.Join(box, dims);
      // Means 2 over 3 rows and 6 over 1 row give (6 + 6) / 4 = 3.
      weighted += usable * doc.CurveMean[p];
      total += usable;
    }
  }
  if (total > 0) {
    kv_StoreBoxEntry(doc, 0, all, dims);
    StoreExtents(doc, all, dims);
    doc.DataMean = weighted / total;
  }
}

}  // namespace kv_surface4d
