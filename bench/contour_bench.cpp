// Shaded bands and contour lines of z = sin(x) cos(y) on grids of 100 x 100 to 4000 x 4000 cells with 20 and 256
// levels, drawn by the document painter into a 1920 x 1080 32-bit DIB section and written as PNG, next to the
// same grid and levels drawn by matplotlib's contourf and contour into a PNG of the same size (the reference
// script runs its own timed loop; its mean time per drawing is reported as the iteration time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_files.h"
#include "document_png.h"
#include "reference_run.h"
#include "sine_documents.h"
#include "winport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// Document 1: the grid of n x n cells over [0, 10] x [0, 10], `levels` bands or lines from -1 to 1.
bool MakeDocument(int n, int levels, int method) {
  PlotDocument &d = SineDocument();
  if (!FillSineGrid(d, n)) return false;
  d.ContourMethod = method;
  d.NumLevels = method == 0 ? levels : levels + 1;  // bands between, or lines on, the levels + 1 bounds
  d.ShowLegend = 1;
  d.LegendSide = 1;
  d.LineWidth[1] = d.LineWidth[2] = 0;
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
  RunReference(state, command, false);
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
