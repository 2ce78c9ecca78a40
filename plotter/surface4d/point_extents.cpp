#include <algorithm>

#include "surface4d/branches.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"
#include "surface4d/point_helpers.h"

inline namespace kv_surface4d {

namespace {

void StoreZStatistics(PlotDocument &doc, int e, const ColumnStatistics &z) {
  doc.CurveMean[e] = z.mean;
  doc.CurveRms[e] = z.rms;
  doc.CurveStdDev[e] = z.stddev;
  doc.CurveArea[e] = doc.CurveLength[e] = 0;
}

void StoreExtents(PlotDocument &doc, const Box &box) {
  doc.DataXMin = box.low[0];
  doc.DataXMax = box.high[0];
  doc.YDataLow[1] = box.low[1];
  doc.YDataHigh[1] = box.high[1];
  doc.DataMin = box.low[2];
  doc.DataMax = box.high[2];
}

}  // namespace

void kv_ScatteredExtents(PlotDocument &doc) {
  PointRows rows = kv_PointRows(doc);
  long long nodes = std::min<long long>(std::max(doc.NumNodes, 0), rows.rows);
  kv_FlushCoordinates(rows, nodes);
  long long usable;
  Box box = kv_MeasureRows(rows, nodes, 3, usable);
  // A document without usable points keeps its former extents and gets zero statistics.
  if (usable > 0) StoreExtents(doc, box);
  StoreZStatistics(doc, 1, kv_ColumnStatistics(rows, nodes, 3, 2));
  doc.DataMean = doc.CurveMean[1];
  doc.CurveArea[1] = kv_MeshArea(doc, rows, nodes);

  for (int e : {0, 1}) {
    doc.CurveXMin[e] = doc.DataXMin;
    doc.CurveXMax[e] = doc.DataXMax;
    doc.CurveYMin[e] = doc.YDataLow[1];
    doc.CurveYMax[e] = doc.YDataHigh[1];
    doc.CurveZMin[e] = doc.DataMin;
    doc.CurveZMax[e] = doc.DataMax;
  }
  kv_WidenEqual(doc.DataXMin, doc.DataXMax);
  kv_WidenEqual(doc.YDataLow[1], doc.YDataHigh[1]);

  // A Z range that is empty or below 1e-8 of its magnitude is widened and gets one level (two for bands).
  double r = std::fabs(doc.DataMax - doc.DataMin);
  if (r == 0 || std::fabs(doc.DataMax) * 1e-8 > r) {
    doc.CustomLevels = 0;
    double low = -1, high = 1;
    if (doc.DataMin != 0) {
      low = doc.DataMin - std::fabs(doc.DataMin) / 2;
      high = doc.DataMax + std::fabs(doc.DataMin) / 2;
    }
    doc.NumLevels = doc.ContourMethod == 0 || doc.ContourMethod == 6 ? 2 : 1;
    doc.DataMin = low;
    doc.DataMax = high;
  }
  kv_SettleLevels(doc);
  kv_ScaleFactorStep(doc, doc.DataMin, doc.DataMax);
  kv_FinishExtents(doc);
}

void kv_DataSetExtents(PlotDocument &doc) {
  int sets = kv_CurveCount(doc);
  double weighted = 0;
  long long total = 0;
  Box all;
  for (int p = 1; p <= sets; ++p) {
    PointRows rows = kv_SetRows(doc, p);
    kv_FlushCoordinates(rows, rows.rows);
    long long usable;
    Box box = kv_MeasureRows(rows, rows.rows, 3, usable);
    box.Store(doc, p);
    StoreZStatistics(doc, p, kv_ColumnStatistics(rows, rows.rows, 3, 2));
    if (usable > 0) {
      all.Join(box);
      weighted += usable * doc.CurveMean[p];
      total += usable;
    }
  }
  // Data sets without usable points take no part in the whole-document entries.
  if (total > 0) {
    all.Store(doc, 0);
    StoreExtents(doc, all);
    doc.DataMean = weighted / total;
  }
  kv_WidenEqual(doc.DataXMin, doc.DataXMax);
  kv_WidenEqual(doc.YDataLow[1], doc.YDataHigh[1]);

  if (!(doc.DataMax >= doc.DataMin)) doc.NumLevels = -1;
  if (doc.NumLevels < 1) kv_LevelsWhenMissing(doc, false);  // the custom flag stays
  kv_ScaleFactorStep(doc, doc.DataMin, doc.DataMax);
  kv_FinishExtents(doc);
}

}  // namespace kv_surface4d
