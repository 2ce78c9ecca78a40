// The data point under the mouse on a curve of 1,000,000 points with ascending X, as every mouse move over a plot
// may ask for it, next to a bare loop that measures the squared pixel distance of every point once (what a search
// without the curve's order must at least do). Both report mouse positions per second. The shared document also
// brings the file benchmarks' reference: run with --benchmark_filter='Nearest|Distance'.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "documents/data_blocks.h"
#include "mouse/nearest_point.h"
#include "one_curve_document.h"

namespace {

constexpr int kPositions = 997;  // cursor positions visited in turn, across the plot
constexpr double kAmplitude = 1234.5678;

// The one-curve document laid out on a plot of 1900 by 700 pixels.
PlotDocument &Document() {
  static PlotDocument *made = nullptr;
  if (made != nullptr) return *made;
  PlotDocument &d = MakeDocument();
  d.XSorted[1] = 1;
  d.LineType[1] = 1;
  d.FirstCurveShown = d.LastCurveShown = 1;
  d.AxisNum[1] = 1;
  d.Drawn.PlotRect[0] = 50, d.Drawn.PlotRect[1] = 750, d.Drawn.PlotRect[2] = 1950, d.Drawn.PlotRect[3] = 50;
  d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 1000, d.Settled.ExtentYLow[1] = -1.1 * kAmplitude,
  d.Settled.ExtentYHigh[1] = 1.1 * kAmplitude;
  made = &d;
  return d;
}

// The cursor at the k-th position: across the plot, on the curve's height or off it.
POINT Cursor(int k, bool onCurve) {
  const double x = 1000.0 * (k % kPositions) / kPositions;
  const double y = onCurve ? std::sin(x) : 0.5 * std::cos(3 * x);
  return {static_cast<LONG>(std::lround(50 + x * 1.9)), static_cast<LONG>(std::lround(400 - y * 350 / 1.1))};
}

void BM_NearestPoint(benchmark::State &state) {
  Document();
  const bool segments = state.range(0) != 0;
  int k = 0;
  for (auto _ : state) {
    POINT found{};
    int curve = 0, index = 0;
    kv_FindNearestPoint(1, Cursor(k++, !segments), found, curve, index, segments ? 1 : 0);
    benchmark::DoNotOptimize(index);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NearestPoint)->Arg(0)->Arg(1)->ArgName("segments")->Unit(benchmark::kMicrosecond);

// Reference: every point mapped to pixels by a plain linear transform and its squared distance compared.
void BM_BareDistanceLoop(benchmark::State &state) {
  PlotDocument &d = Document();
  int k = 0;
  for (auto _ : state) {
    const POINT c = Cursor(k++, true);
    int64_t best = INT64_MAX;
    int at = 0;
    for (int i = 1; i <= kPoints; ++i) {
      const int64_t px = std::lround(50 + kv_X(d, i, 1) * 1.9),
                    py = std::lround(400 - kv_Y(d, i, 1) / kAmplitude * 350 / 1.1);
      const int64_t dx = px - c.x, dy = py - c.y, dist = dx * dx + dy * dy;
      if (dist < best) best = dist, at = i;
    }
    benchmark::DoNotOptimize(at);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareDistanceLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
