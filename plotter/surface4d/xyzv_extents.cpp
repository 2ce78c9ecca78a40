#include <algorithm>

#include "documents/document_table.h"
#include "support/status_bar.h"
#include "surface4d/branches.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"
#include "surface4d/point_helpers.h"
#include "support/messages.h"
#include "support/frame_link.h"

inline namespace kv_surface4d {

namespace {

void AmplitudeStatistics(PlotDocument &doc, int e, const PointRows &rows, long long count) {
  ColumnStatistics v = kv_ColumnStatistics(rows, count, 4, 3);
  doc.CurveMean[e] = v.mean;
  doc.CurveRms[e] = v.rms;
  doc.CurveStdDev[e] = v.stddev;
  doc.CurveArea[e] = doc.CurveLength[e] = 0;
}

void StoreEntry(PlotDocument &doc, int e, const Box &box) {
  box.Store(doc, e);
  doc.CurveAmplitudeMin[e] = box.low[3];
  doc.CurveAmplitudeMax[e] = box.high[3];
}

void StoreExtents(PlotDocument &doc, const Box &box) {
  doc.DataXMin = box.low[0];
  doc.DataXMax = box.high[0];
  doc.YDataLow[1] = box.low[1];
  doc.YDataHigh[1] = box.high[1];
  doc.DataZMin = box.low[2];
  doc.DataZMax = box.high[2];
  doc.DataMin = box.low[3];
  doc.DataMax = box.high[3];
}

void WidenEqualAxes(PlotDocument &doc) {
  kv_WidenEqual(doc.DataXMin, doc.DataXMax);
  kv_WidenEqual(doc.YDataLow[1], doc.YDataHigh[1]);
  kv_WidenEqual(doc.DataZMin, doc.DataZMax);
}

}  // namespace

void kv_XyzvPointExtents(PlotDocument &doc) {
  PointRows rows = kv_PointRows(doc);
  long long nodes = std::min<long long>(std::max(doc.NumNodes, 0), rows.rows);
  kv_FlushCoordinates(rows, nodes);
  long long usable;
  Box box = kv_MeasureRows(rows, nodes, 4, usable);
  if (usable > 0) StoreExtents(doc, box);
  AmplitudeStatistics(doc, 1, rows, nodes);
  doc.DataMean = doc.CurveMean[1];
  doc.CurveArea[1] = kv_MeshArea(doc, rows, nodes);
  if (usable > 0) {
    StoreEntry(doc, 0, box);
    StoreEntry(doc, 1, box);
  }
  WidenEqualAxes(doc);

  // Amplitudes without variation (or no usable point at all) cannot be coloured: the document is refused.
  if (usable == 0 || !(std::fabs(doc.DataMax - doc.DataMin) != 0)) {
    doc.NumCurves = 0;
    kv_ReportMessage(kv_ActiveOwner(), "There is no variation in amplitude. Cannot plot.", "4D Surface Plot");
    kv_ShowStatusString(0);
    return;
  }
  kv_SettleLevels(doc);
  kv_ScaleFactorStep(doc, doc.DataZMin, doc.DataZMax);
  kv_FinishExtents(doc);
}

void kv_XyzvSetExtents(PlotDocument &doc) {
  int sets = kv_CurveCount(doc);
  Box all;
  double weighted = 0;
  long long total = 0;
  for (int p = 1; p <= sets; ++p) {
    PointRows rows = kv_SetRows(doc, p);
    kv_FlushCoordinates(rows, rows.rows);
    long long usable;
    Box box = kv_MeasureRows(rows, rows.rows, 4, usable);
    StoreEntry(doc, p, box);
    AmplitudeStatistics(doc, p, rows, rows.rows);
    if (usable > 0) {
      all.Join(box, 4);
      weighted += usable * doc.CurveMean[p];
      total += usable;
    }
  }
  // Sets without usable points take no part in the whole-document entries.
  if (total > 0) {
    StoreEntry(doc, 0, all);
    StoreExtents(doc, all);
    doc.DataMean = weighted / total;
  }
  WidenEqualAxes(doc);
  if (!(doc.DataMax >= doc.DataMin)) doc.NumLevels = -1;
  if (doc.NumLevels < 1) {
    doc.CustomLevels = 0;
    kv_LevelsWhenMissing(doc, false);
  }
  kv_ScaleFactorStep(doc, doc.DataZMin, doc.DataZMax);
  kv_FinishExtents(doc);
}

}  // namespace kv_surface4d
