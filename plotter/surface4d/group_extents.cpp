#include <algorithm>
#include <vector>

#include "surface4d/branches.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"
#include "support/messages.h"
#include "support/frame_link.h"

inline namespace kv_surface4d {

namespace {

// Calls f with each value of group `values` that takes part, in stored order.
template <class F>
void ForUsable(const CurveValues &values, F f) {
  for (int i = 0; i < values.count; ++i)
    if (kv_Usable(values.y[i])) f(values.y[i]);
}

// The group's values flushed in place; how many take part, the least and greatest of them, their sum in stored
// order and their squares.
struct GroupScan {
  int count = 0;
  double lowest = 0, highest = 0, sum = 0;
  GuardedSquares squares;
};

GroupScan Scan(const CurveValues &values) {
  GroupScan scan;
  for (int i = 0; i < values.count; ++i) {
    double &y = values.y[i];
    kv_FlushTiny(y);
    if (!kv_Usable(y)) continue;
    scan.lowest = scan.count == 0 ? y : std::min(scan.lowest, y);
    scan.highest = scan.count == 0 ? y : std::max(scan.highest, y);
    ++scan.count;
    scan.sum += y;
    scan.squares.Add(y);
  }
  return scan;
}

// The mean of the values, or of their logarithms.
double Mean(const CurveValues &v, const GroupScan &scan, bool logarithmic) {
  if (!logarithmic) return scan.sum / scan.count;
  double sum = 0;
  ForUsable(v, [&](double y) { sum += std::log10(y); });
  return sum / scan.count;
}

// sqrt(sum (y - centre)^2 / (n - 1)); 0 for fewer than two values.
double Spread(const CurveValues &v, int count, double centre, bool logarithmic) {
  if (count < 2) return 0;
  double sum = 0;
  ForUsable(v, [&](double y) {
    double d = (logarithmic ? std::log10(y) : y) - centre;
    sum += d * d;
  });
  return std::sqrt(sum / (count - 1));
}

}  // namespace

void kv_GroupExtents(PlotDocument &doc) {
  int groups = kv_CurveCount(doc);
  std::vector<CurveValues> values(groups + 1);
  std::vector<GroupScan> scans(groups + 1);
  bool positive = true;
  for (int g = 1; g <= groups; ++g) {
    values[g] = kv_CurveValues(doc, g);
    scans[g] = Scan(values[g]);
    positive = positive && (scans[g].count == 0 || scans[g].lowest > 0);
  }

  if (doc.Settled.stat_logscale != 0 && !positive) {
    doc.Settled.stat_logscale = 0;
    kv_ReportMessage(kv_ActiveOwner(),
                     "One or more amplitudes are less than or equal to 0. Cannot use a logarithmic scale.", "Korvex");
  }
  bool logarithmic = doc.Settled.stat_logscale != 0;
  doc.DataXMin = 0.5;
  doc.DataXMax = doc.NumCurves + 0.5;

  // Each group's low and high ends, whiskers included; groups without values take no part.
  std::vector<double> low_end(groups + 1), high_end(groups + 1);
  bool mean_whiskers = doc.stat_plottype == 0 && doc.DrawWhiskers != 0 && doc.BoxBasis != 0;
  bool any = false;
  for (int g = 1; g <= groups; ++g) {
    doc.XSorted[g] = 1;
    doc.EvenXSpacing[g] = 1;
    const CurveValues &v = values[g];
    const GroupScan &scan = scans[g];
    const int n = scan.count;
    doc.CurveStdDev[g] = doc.CurveArea[g] = doc.CurveLength[g] = 0;
    if (n == 0) {
      doc.CurveYMin[g] = doc.CurveYMax[g] = doc.CurveMean[g] = doc.CurveRms[g] = 0;
      continue;
    }
    doc.CurveYMin[g] = scan.lowest;
    doc.CurveYMax[g] = scan.highest;
    double m = Mean(v, scan, logarithmic);
    if (logarithmic) {
      if (n >= 2) doc.CurveStdDev[g] = std::pow(10.0, Spread(v, n, m, true));
      doc.CurveMean[g] = std::pow(10.0, m);
    } else {
      doc.CurveMean[g] = m;
      doc.CurveStdDev[g] = Spread(v, n, m, false);
    }
    doc.CurveRms[g] = scan.squares.Root(static_cast<double>(n), kStdDevOverflow);

    low_end[g] = doc.CurveYMin[g];
    high_end[g] = doc.CurveYMax[g];
    if (mean_whiskers) {
      double centre = logarithmic ? std::pow(10.0, Mean(v, scan, true)) : Mean(v, scan, false);
      double d = Spread(v, n, centre, false);  // the plain values, also under logarithmic scaling
      if (doc.LimitFunction != 0) d /= std::sqrt(static_cast<double>(n));
      double lo = centre - d * doc.WhiskerLimitSD, hi = centre + d * doc.WhiskerLimitSD;
      // On a logarithmic axis a whisker end at 0 or below cannot be shown and does not lower the extents.
      if (!logarithmic || lo > 0) low_end[g] = std::min(low_end[g], lo);
      high_end[g] = std::max(high_end[g], hi);
    }
    if (!any) {
      doc.CurveYMin[0] = doc.CurveYMin[g];
      doc.CurveYMax[0] = doc.CurveYMax[g];
      doc.Settled.YDataLow[1] = low_end[g];
      doc.Settled.YDataHigh[1] = high_end[g];
      any = true;
    } else {
      doc.CurveYMin[0] = std::min(doc.CurveYMin[0], doc.CurveYMin[g]);
      doc.CurveYMax[0] = std::max(doc.CurveYMax[0], doc.CurveYMax[g]);
      doc.Settled.YDataLow[1] = std::min(doc.Settled.YDataLow[1], low_end[g]);
      doc.Settled.YDataHigh[1] = std::max(doc.Settled.YDataHigh[1], high_end[g]);
    }
  }

  if (any) {
    double margin = (doc.Settled.YDataHigh[1] - doc.Settled.YDataLow[1]) / 1000;
    int lines = std::clamp(doc.NumRefLines, 0, kMaxRefLines);
    for (int r = 1; r <= lines; ++r) {
      double t = doc.RefLines[r].RefLineValue;
      if (!kv_Usable(t)) continue;
      doc.Settled.YDataLow[1] = std::min(doc.Settled.YDataLow[1], t - margin);
      doc.Settled.YDataHigh[1] = std::max(doc.Settled.YDataHigh[1], t + margin);
    }
  }
  for (int k = 2; k <= 4; ++k) doc.Settled.YDataLow[k] = doc.Settled.YDataHigh[k] = 0;
  kv_FinishExtents(doc);
}

}  // namespace kv_surface4d
