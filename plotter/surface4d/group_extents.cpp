#include <algorithm>
#include <vector>

#include "support/frame_state.h"
#include "surface4d/branches.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"
#include "support/messages.h"

namespace {

// The finite values of group g (the Y values of its curve slot), flushed.
std::vector<double> GroupValues(PlotDocument &doc, int g) {
  CurveValues values = kv_CurveValues(doc, g);
  std::vector<double> usable;
  usable.reserve(values.count);
  for (int i = 0; i < values.count; ++i) {
    kv_FlushTiny(values.y[i]);
    if (kv_Usable(values.y[i])) usable.push_back(values.y[i]);
  }
  return usable;
}

double Mean(const std::vector<double> &v, bool logarithmic) {
  double sum = 0;
  for (double y : v) sum += logarithmic ? std::log10(y) : y;
  return sum / v.size();
}

// sqrt(sum (y - centre)^2 / (n - 1)); 0 for fewer than two values.
double Spread(const std::vector<double> &v, double centre, bool logarithmic) {
  if (v.size() < 2) return 0;
  double sum = 0;
  for (double y : v) {
    double d = (logarithmic ? std::log10(y) : y) - centre;
    sum += d * d;
  }
  return std::sqrt(sum / (v.size() - 1));
}

}  // namespace

void kv_GroupExtents(PlotDocument &doc) {
  int groups = kv_CurveCount(doc);
  std::vector<std::vector<double>> values(groups + 1);
  for (int g = 1; g <= groups; ++g) values[g] = GroupValues(doc, g);

  if (doc.stat_logscale != 0) {
    for (int g = 1; g <= groups && doc.stat_logscale != 0; ++g) {
      for (double y : values[g]) {
        if (!(y > 0)) {
          doc.stat_logscale = 0;
          kv_ReportMessage(g_FrameWindow,
                           "One or more amplitudes are less than or equal to 0. Cannot use a logarithmic scale.",
                           "Korvex");
          break;
        }
      }
    }
  }
  bool logarithmic = doc.stat_logscale != 0;
  doc.DataXMin = 0.5;
  doc.DataXMax = doc.NumCurves + 0.5;

  // Each group's low and high ends, whiskers included; groups without values take no part.
  std::vector<double> low_end(groups + 1), high_end(groups + 1);
  bool mean_whiskers = doc.stat_plottype == 0 && doc.DrawWhiskers != 0 && doc.BoxBasis != 0;
  bool any = false;
  for (int g = 1; g <= groups; ++g) {
    doc.XSorted[g] = 1;
    doc.EvenXSpacing[g] = 1;
    const std::vector<double> &v = values[g];
    doc.CurveStdDev[g] = doc.CurveArea[g] = doc.CurveLength[g] = 0;
    if (v.empty()) {
      doc.CurveYMin[g] = doc.CurveYMax[g] = doc.CurveMean[g] = doc.CurveRms[g] = 0;
      continue;
    }
    auto [lowest, highest] = std::minmax_element(v.begin(), v.end());
    doc.CurveYMin[g] = *lowest;
    doc.CurveYMax[g] = *highest;
    double m = Mean(v, logarithmic);
    if (logarithmic) {
      if (v.size() >= 2) doc.CurveStdDev[g] = std::pow(10.0, Spread(v, m, true));
      doc.CurveMean[g] = std::pow(10.0, m);
    } else {
      doc.CurveMean[g] = m;
      doc.CurveStdDev[g] = Spread(v, m, false);
    }
    GuardedSquares squares;
    for (double y : v) squares.Add(y);
    doc.CurveRms[g] = squares.Root(static_cast<double>(v.size()), kStdDevOverflow);

    low_end[g] = doc.CurveYMin[g];
    high_end[g] = doc.CurveYMax[g];
    if (mean_whiskers) {
      double centre = logarithmic ? std::pow(10.0, Mean(v, true)) : Mean(v, false);
      double d = Spread(v, centre, false);  // the plain values, also under logarithmic scaling
      if (doc.LimitFunction != 0) d /= std::sqrt(static_cast<double>(v.size()));
      double lo = centre - d * doc.WhiskerLimitSD, hi = centre + d * doc.WhiskerLimitSD;
      // On a logarithmic axis a whisker end at 0 or below cannot be shown and does not lower the extents.
      if (!logarithmic || lo > 0) low_end[g] = std::min(low_end[g], lo);
      high_end[g] = std::max(high_end[g], hi);
    }
    if (!any) {
      doc.CurveYMin[0] = doc.CurveYMin[g];
      doc.CurveYMax[0] = doc.CurveYMax[g];
      doc.YDataLow[1] = low_end[g];
      doc.YDataHigh[1] = high_end[g];
      any = true;
    } else {
      doc.CurveYMin[0] = std::min(doc.CurveYMin[0], doc.CurveYMin[g]);
      doc.CurveYMax[0] = std::max(doc.CurveYMax[0], doc.CurveYMax[g]);
      doc.YDataLow[1] = std::min(doc.YDataLow[1], low_end[g]);
      doc.YDataHigh[1] = std::max(doc.YDataHigh[1], high_end[g]);
    }
  }

  if (any) {
    double margin = (doc.YDataHigh[1] - doc.YDataLow[1]) / 1000;
    int lines = std::clamp(doc.NumRefLines, 0, kMaxRefLines);
    for (int r = 1; r <= lines; ++r) {
      double t = doc.RefLines[r].RefLineValue;
      if (!kv_Usable(t)) continue;
      doc.YDataLow[1] = std::min(doc.YDataLow[1], t - margin);
      doc.YDataHigh[1] = std::max(doc.YDataHigh[1], t + margin);
    }
  }
  for (int k = 2; k <= 4; ++k) doc.YDataLow[k] = doc.YDataHigh[k] = 0;
  kv_FinishExtents();
}
