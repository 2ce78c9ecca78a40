// A lit surface of z = sin(x) cos(y) on grids of 500 x 500 and 2000 x 2000 cells, and 100 x 100 3D bars of the
// same function, seen from 30 degrees elevation, drawn by the document painter into a 1920 x 1080 32-bit DIB section and written as PNG, next to the same grid
// drawn by matplotlib's plot_surface and bar3d into a PNG of the same size (the reference script runs its own timed loop;
// its mean time per drawing is the iteration time). Peak resident memory is reported in megabytes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

// Document 1: the grid of n x n cells over [0, 10] x [0, 10] as a smoothly lit surface in 20 bands, or with
// bars, n x n bars on as many nodes.
bool MakeDocument(int n, bool bars) {
  if (bars) --n;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  PlotDocument &d = *g_DocTable[1];
  std::memset(&d, 0, sizeof d);
  g_ActiveDocument = 1;
  d.DocumentKind = kKindGrid;
  d.View3D = 1;
  d.GridNx = d.GridNy = n;
  d.GridXMin = d.GridYMin = 0, d.GridXMax = d.GridYMax = 10;
  for (int32_t &decimals : d.decimalplaces) decimals = -1;  // automatic, as in a new document
  int result = 0;
  kv_AllocGridArray(1, result);
  if (result != 0) return false;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      d.GridData[static_cast<long long>(j) * (n + 1) + i] = std::sin(10.0 * i / n) * std::cos(10.0 * j / n);
  d.DataMin = -1, d.DataMax = 1;
  d.DataXMin = d.YDataLow[1] = 0, d.DataXMax = d.YDataHigh[1] = 10;
  d.ContourMethod = bars ? 4 : 0;
  d.ContourBarWidth[1] = d.ContourBarWidth[2] = 0.8;
  d.NumLevels = 20;
  d.ContourLow = -1, d.ContourHigh = 1;
  d.Lighting = 2, d.LightingLevel = 0.3;
  d.Azimuth = 30, d.Elevation = 30;
  d.ScaleFactorX = d.ScaleFactorY = 1, d.ScaleFactorZ = 2.5;
  d.Contour3DAxes = 1;
  d.bkPlotColor = -1;
  d.AxisLineWidth = 10;
  return true;
}

// Arguments: cells (or bars) along each side, 1 for bars.
void BM_SurfaceToPng(benchmark::State &state) {
  if (!MakeDocument(static_cast<int>(state.range(0)), state.range(1) != 0)) {
    state.SkipWithError("no memory for the grid");
    return;
  }
  DibSurface s(kWidth, kHeight);
  const std::string path = TempPath("surface-bench.png");
  for (auto _ : state) {
    if (const char *error = DrawDocumentPng(s, kWidth, kHeight, path)) state.SkipWithError(error);
  }
  state.counters["peak_MB"] = PeakMegabytes();
  RemoveBenchPng(path);
  kv_OpenDocumentSlot(kSlotResetTable, 0);
}

void BM_MatplotlibSurfaceToPng(benchmark::State &state) {
  const long long n = state.range(0);
  char command[512];
  std::snprintf(command, sizeof command, "/usr/bin/python3 %s %lld %s 1", SURFACE_REFERENCE, n,
                state.range(1) != 0 ? "bars" : "surface");
  double peak = 0;
  for (auto _ : state) {
    FILE *run = popen(command, "r");
    double seconds = 0;
    const bool read = run != nullptr && std::fscanf(run, "%lf %lf", &seconds, &peak) == 2;
    if (run != nullptr) pclose(run);
    if (!read) {
      state.SkipWithError("the reference did not run (python3-matplotlib installed?)");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["peak_MB"] = peak;
}

void Sizes(benchmark::internal::Benchmark *b) { b->Args({500, 0})->Args({2000, 0})->Args({100, 1}); }

BENCHMARK(BM_SurfaceToPng)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MatplotlibSurfaceToPng)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
