#include <algorithm>

#include "documents/document_table.h"
#include "frame/frame_state.h"
#include "frame/status_bar.h"
#include "surface4d/branches.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"
#include "surface4d/point_helpers.h"

namespace {

// The statistics of the amplitudes (fourth values) of some rows into entry e.
void AmplitudeStatistics(PlotDocument &doc, int e, const PointRows &rows, long long count, long long usable) {
  double sum = 0;
  GuardedSquares squares;
  for (long long k = 0; k < count; ++k) {
    const double *row = rows.Row(k);
    if (!kv_UsableRow(row, 4)) continue;
    sum += row[3];
    squares.Add(row[3]);
  }
  doc.CurveMean[e] = usable > 0 ? sum / usable : 0;
  doc.CurveRms[e] = squares.Root(static_cast<double>(usable), kStdDevOverflow);
  doc.CurveStdDev[e] = doc.CurveArea[e] = doc.CurveLength[e] = 0;
  if (usable > 1) {
    GuardedSquares deviations;
    for (long long k = 0; k < count; ++k)
      if (kv_UsableRow(rows.Row(k), 4)) deviations.AddDeviation(rows.Row(k)[3] - doc.CurveMean[e]);
    doc.CurveStdDev[e] = deviations.Root(static_cast<double>(usable - 1), kStdDevOverflow);
  }
}

// Box of the usable rows (X, Y, Z and amplitude) and their count.
Box Measure(const PointRows &rows, long long count, long long &usable) {
  Box box;
  usable = 0;
  for (long long k = 0; k < count; ++k) {
    if (!kv_UsableRow(rows.Row(k), 4)) continue;
    box.Widen(rows.Row(k), 4);
    ++usable;
  }
  return box;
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
  Box box = Measure(rows, nodes, usable);
  if (usable > 0) StoreExtents(doc, box);
  AmplitudeStatistics(doc, 1, rows, nodes, usable);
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
    MessageBoxA(g_FrameWindow, "There is no variation in amplitude. Cannot plot.", "4D Surface Plot",
                MB_OK | MB_ICONEXCLAMATION);
    kv_ShowStatusString(0);
    return;
  }
  if (doc.NumLevels < 1) {
    doc.CustomLevels = 0;
    kv_DefaultLevels(doc, true);
  } else if (doc.ContourLow == 0 && doc.ContourHigh == 0) {
    kv_FittedLevels(doc);
  }
  kv_ScaleFactorStep(doc, doc.DataZMin, doc.DataZMax);
  kv_FinishExtents();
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
    Box box = Measure(rows, rows.rows, usable);
    StoreEntry(doc, p, box);
    AmplitudeStatistics(doc, p, rows, rows.rows, usable);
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
    if (doc.DataMax != doc.DataMin)
      kv_DefaultLevels(doc, false);
    else
      doc.NumLevels = 1;
  }
  kv_ScaleFactorStep(doc, doc.DataZMin, doc.DataZMax);
  kv_FinishExtents();
}
