// The XY data extents and curve statistics of 10 curves of 1,000,000 points, next to a bare loop that only reads
// the same values (the least any extents routine must do). Both report values read per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "commands/active_document.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "surface4d/data_extents.h"

namespace {

constexpr int kCurves = 10;
constexpr int kPoints = 1000000;

PlotDocument &MakeDocument() {
  static bool made = false;
  if (made) return *g_DocTable[1];
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  PlotDocument &d = *g_DocTable[1];
  std::memset(&d, 0, sizeof d);
  g_ActiveDocument = 1;
  d.ScaleType = 1;
  d.CurveCapacity = kCurves;
  d.CurvePoints = kPoints;
  int result = 0;
  kv_AllocCurveArrays(1, result);
  for (int c = 1; c <= kCurves; ++c) {
    for (int i = 1; i <= kPoints; ++i) {
      kv_X(d, i, c) = i * 0.001;
      kv_Y(d, i, c) = std::sin(i * 0.001 + c) * 1234.5678;
    }
    d.NumPoints[c] = kPoints;
    d.XSorted[c] = d.EvenXSpacing[c] = -1;
  }
  d.NumCurves = kCurves;
  made = true;
  return d;
}

void BM_XYExtentsAndStatistics(benchmark::State &state) {
  PlotDocument &d = MakeDocument();
  for (auto _ : state) {
    kv_Compute3DDataRanges(nullptr, d);
    benchmark::DoNotOptimize(d.CurveStdDev[kCurves]);
  }
  state.SetItemsProcessed(state.iterations() * kCurves * kPoints * 2LL);
}
BENCHMARK(BM_XYExtentsAndStatistics)->Unit(benchmark::kMillisecond);

// Reference: every X and Y value read once, with the smallest and largest kept.
void BM_BareReadLoop(benchmark::State &state) {
  PlotDocument &d = MakeDocument();
  for (auto _ : state) {
    double low = d.XData[0], high = low;
    const long long n = static_cast<long long>(kCurves) * kPoints;
    for (long long i = 0; i < n; ++i) {
      low = std::min(low, std::min(d.XData[i], d.YData[i]));
      high = std::max(high, std::max(d.XData[i], d.YData[i]));
    }
    benchmark::DoNotOptimize(low);
    benchmark::DoNotOptimize(high);
  }
  state.SetItemsProcessed(state.iterations() * kCurves * kPoints * 2LL);
}
BENCHMARK(BM_BareReadLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
