#include <cmath>

#include "surface4d/branches.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"
#include "surface4d/point_helpers.h"
#include "surface4d/point_walks.h"

inline namespace kv_surface4d {

void kv_ScatteredExtents(PlotDocument &doc) {
  // A document without usable points keeps its former extents and gets zero statistics.
  long long usable;
  kv_WalkPointBlock(doc, 3, usable);
  for (int e : {0, 1}) {
    doc.CurveXMin[e] = doc.DataXMin;
    doc.CurveXMax[e] = doc.DataXMax;
    doc.CurveYMin[e] = doc.Settled.YDataLow[1];
    doc.CurveYMax[e] = doc.Settled.YDataHigh[1];
    doc.CurveZMin[e] = doc.DataMin;
    doc.CurveZMax[e] = doc.DataMax;
  }
  kv_WidenEqual(doc.DataXMin, doc.DataXMax);
  kv_WidenEqual(doc.Settled.YDataLow[1], doc.Settled.YDataHigh[1]);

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
  kv_WalkDataSets(doc, 3);
  kv_WidenEqual(doc.DataXMin, doc.DataXMax);
  kv_WidenEqual(doc.Settled.YDataLow[1], doc.Settled.YDataHigh[1]);

  if (!(doc.DataMax >= doc.DataMin)) doc.NumLevels = -1;
  if (doc.NumLevels < 1) kv_LevelsWhenMissing(doc, false);  // the custom flag stays
  kv_ScaleFactorStep(doc, doc.DataMin, doc.DataMax);
  kv_FinishExtents(doc);
}

}  // namespace kv_surface4d
