// Shaded bands and contour lines of z = sin(x) cos(y) on grids of 100 x 100 to 4000 x 4000 cells with 20 and 256
// levels, drawn by the document painter into a 1920 x 1080 32-bit DIB section and written as PNG, next to the
// same grid and levels drawn by matplotlib's contourf and contour into a PNG of the same size (the reference
// script runs its own timed loop; its mean time per drawing is reported as the iteration time).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_files.h"
#include "document_png.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "winport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// Document 1: the grid of n x n cells over [0, 10] x [0, 10], `levels` bands or lines from -1 to 1.
bool MakeDocument(int n, int levels, int method) {
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  PlotDocument &d = *g_DocTable[1];
  std::memset(&d, 0, sizeof d);
  g_ActiveDocument = 1;
  d.DocumentKind = kKindGrid;
  d.GridNx = d.GridNy = n;
  d.GridXMin = d.GridYMin = 0, d.GridXMax = d.GridYMax = 10;
  int result = 0;
  kv_AllocGridArray(1, result);
  if (result != 0) return false;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      d.GridData[static_cast<long long>(j) * (n + 1) + i] = std::sin(10.0 * i / n) * std::cos(10.0 * j / n);
  d.DataMin = -1, d.DataMax = 1;
  d.DataXMin = d.YDataLow[1] = 0, d.DataXMax = d.YDataHigh[1] = 10;
  d.ContourMethod = method;
  d.NumLevels = method == 0 ? levels : levels + 1;  // bands between, or lines on, the levels + 1 bounds
  d.ContourLow = -1, d.ContourHigh = 1;
  d.Contour3DAxes = 1;
  d.ShowLegend = 1;
  d.LegendSide = 1;
  d.bkPlotColor = -1;
  d.AxisLineWidth = 10, d.LineWidth[1] = d.LineWidth[2] = 0;
  for (int32_t &decimals : d.decimalplaces) decimals = -1;  // automatic, as in a new document
  return true;
}

// Arguments: cells along each side, levels, style (0 bands, 1 lines).
void BM_ContourToPng(benchmark::State &state) {
  if (!MakeDocument(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)))) {
    state.SkipWithError("no memory for the grid");
    return;
  }
  DibSurface s(kWidth, kHeight);
  const std::string path = TempPath("contour-bench.png");
  for (auto _ : state) {
    if (const char *error = DrawDocumentPng(s, kWidth, kHeight, path)) state.SkipWithError(error);
  }
  RemoveBenchPng(path);
  kv_OpenDocumentSlot(kSlotResetTable, 0);
}

// The same grid and levels through matplotlib. Arguments as above.
void BM_MatplotlibContourToPng(benchmark::State &state) {
  const long long n = state.range(0);
  const int iterations = n >= 4000 ? 1 : n >= 1000 ? 2 : 5;
  char command[512];
  std::snprintf(command, sizeof command, "/usr/bin/python3 %s %lld %lld %s %d", CONTOUR_REFERENCE, n,
                static_cast<long long>(state.range(1)), state.range(2) == 0 ? "bands" : "lines", iterations);
  for (auto _ : state) {
    FILE *run = popen(command, "r");
    double seconds = 0;
    const bool read = run != nullptr && std::fscanf(run, "%lf", &seconds) == 1;
    if (run != nullptr) pclose(run);
    if (!read) {
      state.SkipWithError("the reference did not run (python3-matplotlib installed?)");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void Sizes(benchmark::internal::Benchmark *b) {
  for (int n : {100, 1000, 4000})
    for (int levels : {20, 256})
      for (int style : {0, 1}) b->Args({n, levels, style});
}

BENCHMARK(BM_ContourToPng)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MatplotlibContourToPng)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
