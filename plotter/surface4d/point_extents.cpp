#include <algorithm>

#include "surface4d/branches.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"
#include "surface4d/point_helpers.h"

void kv_ScatteredExtents(PlotDocument &doc) {
  PointRows rows = kv_PointRows(doc);
  long long nodes = std::min<long long>(std::max(doc.NumNodes, 0), rows.rows);
  kv_FlushCoordinates(rows, nodes);

  Box box;
  double sum = 0;
  long long n = 0;
  GuardedSquares squares;
  for (long long k = 0; k < nodes; ++k) {
    const double *p = rows.Row(k);
    if (!kv_UsableRow(p, 3)) continue;
    box.Widen(p);
    sum += p[2];
    squares.Add(p[2]);
    ++n;
  }
  // A document without usable points keeps its former extents and gets zero statistics.
  if (n > 0) {
    doc.DataXMin = box.low[0];
    doc.DataXMax = box.high[0];
    doc.YDataLow[1] = box.low[1];
    doc.YDataHigh[1] = box.high[1];
    doc.DataMin = box.low[2];
    doc.DataMax = box.high[2];
  }
  doc.CurveMean[1] = n > 0 ? sum / n : 0;
  doc.CurveRms[1] = squares.Root(static_cast<double>(n), kStdDevOverflow);
  doc.DataMean = doc.CurveMean[1];
  doc.CurveStdDev[1] = doc.CurveLength[1] = 0;
  if (n > 1) {
    GuardedSquares deviations;
    for (long long k = 0; k < nodes; ++k)
      if (kv_UsableRow(rows.Row(k), 3)) deviations.AddDeviation(rows.Row(k)[2] - doc.CurveMean[1]);
    doc.CurveStdDev[1] = deviations.Root(static_cast<double>(n - 1), kStdDevOverflow);
  }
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
  if (!(doc.DataMax >= doc.DataMin)) doc.NumLevels = -1;
  if (doc.NumLevels < 1) {
    doc.CustomLevels = 0;
    kv_DefaultLevels(doc, true);
  } else if (doc.ContourLow == 0 && doc.ContourHigh == 0) {
    kv_FittedLevels(doc);
  }
  kv_ScaleFactorStep(doc, doc.DataMin, doc.DataMax);
  kv_FinishExtents();
}

void kv_DataSetExtents(PlotDocument &doc) {
  int sets = kv_CurveCount(doc);
  for (int p = 1; p <= sets; ++p) {
    PointRows rows = kv_SetRows(doc, p);
    kv_FlushCoordinates(rows, rows.rows);
  }
  double weighted = 0;
  long long total = 0;
  bool any = false;
  Box all;
  for (int p = 1; p <= sets; ++p) {
    PointRows rows = kv_SetRows(doc, p);
    Box box;
    double sum = 0;
    long long n = 0;
    GuardedSquares squares;
    for (long long v = 0; v < rows.rows; ++v) {
      const double *row = rows.Row(v);
      if (!kv_UsableRow(row, 3)) continue;
      box.Widen(row);
      sum += row[2];
      squares.Add(row[2]);
      ++n;
    }
    box.Store(doc, p);
    doc.CurveMean[p] = n > 0 ? sum / n : 0;
    doc.CurveRms[p] = squares.Root(static_cast<double>(n), kStdDevOverflow);
    doc.CurveStdDev[p] = doc.CurveArea[p] = doc.CurveLength[p] = 0;
    if (n > 1) {
      GuardedSquares deviations;
      for (long long v = 0; v < rows.rows; ++v)
        if (kv_UsableRow(rows.Row(v), 3)) deviations.AddDeviation(rows.Row(v)[2] - doc.CurveMean[p]);
      doc.CurveStdDev[p] = deviations.Root(static_cast<double>(n - 1), kStdDevOverflow);
    }
    if (n > 0) {
      all.Join(box);
      weighted += n * doc.CurveMean[p];
      total += n;
      any = true;
    }
  }
  // Data sets without usable points take no part in the whole-document entries.
  if (any) {
    all.Store(doc, 0);
    doc.DataXMin = all.low[0];
    doc.DataXMax = all.high[0];
    doc.YDataLow[1] = all.low[1];
    doc.YDataHigh[1] = all.high[1];
    doc.DataMin = all.low[2];
    doc.DataMax = all.high[2];
    doc.DataMean = weighted / total;
  }
  kv_WidenEqual(doc.DataXMin, doc.DataXMax);
  kv_WidenEqual(doc.YDataLow[1], doc.YDataHigh[1]);

  if (!(doc.DataMax >= doc.DataMin)) doc.NumLevels = -1;
  if (doc.NumLevels < 1) {
    if (doc.DataMax != doc.DataMin)
      kv_DefaultLevels(doc, false);
    else
      doc.NumLevels = 1;
  }
  kv_ScaleFactorStep(doc, doc.DataMin, doc.DataMax);
  kv_FinishExtents();
}
