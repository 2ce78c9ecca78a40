// A lit surface of z = sin(x) cos(y) on grids of 500 x 500 and 2000 x 2000 cells, and 100 x 100 3D bars of the
// same function, seen from 30 degrees elevation, drawn by the document painter into a 1920 x 1080 32-bit DIB section and written as PNG, next to the same grid
// drawn by matplotlib's plot_surface and bar3d into a PNG of the same size (the reference script runs its own timed loop;
// its mean time per drawing is the iteration time). Peak resident memory is reported in megabytes.
// The same surface in contour lines on grids of 100 x 100 and 500 x 500 cells written as a 6 x 4.5 inch enhanced
// metafile, next to matplotlib's surface with its contour lines written as SVG; the metafile's bytes are reported.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_files.h"
#include "document_png.h"
#include "output/document_pictures.h"
#include "reference_run.h"
#include "sine_documents.h"
#include "winport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// Document 1: the grid of n x n cells over [0, 10] x [0, 10] as a smoothly lit surface in 20 bands, or with
// bars, n x n bars on as many nodes.
bool MakeDocument(int n, bool bars) {
  if (bars) --n;
  PlotDocument &d = SineDocument();
  if (!FillSineGrid(d, n)) return false;
  SetSineView3D(d);
  d.ContourMethod = bars ? 4 : 0;
  d.ContourBarWidth[1] = d.ContourBarWidth[2] = 0.8;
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
  RunReference(state, command, true);
}

// Arguments: cells along each side.
void BM_ContourLinesSurfaceToEmf(benchmark::State &state) {
  PlotDocument &d = SineDocument();
  if (!FillSineGrid(d, static_cast<int>(state.range(0)))) {
    state.SkipWithError("no memory for the grid");
    return;
  }
  SetSineView3D(d);
  d.ContourMethod = 1;
  d.NumCurves = 1;
  UINT bytes = 0;
  for (auto _ : state) {
    HENHMETAFILE metafile = kv_RecordEnhMetafile(1, "bench");
    if (metafile == nullptr) {
      state.SkipWithError("no metafile");
      break;
    }
    bytes = GetEnhMetaFileBits(metafile, 0, nullptr);
    DeleteEnhMetaFile(metafile);
  }
  state.counters["emf_MB"] = bytes / 1048576.0;
  state.counters["peak_MB"] = PeakMegabytes();
  kv_OpenDocumentSlot(kSlotResetTable, 0);
}

void BM_MatplotlibContourLinesSurfaceToSvg(benchmark::State &state) {
  char command[512];
  std::snprintf(command, sizeof command, "/usr/bin/python3 %s %lld lines 1", SURFACE_REFERENCE,
                static_cast<long long>(state.range(0)));
  RunReference(state, command, true);
}

void Sizes(benchmark::internal::Benchmark *b) { b->Args({500, 0})->Args({2000, 0})->Args({100, 1}); }

BENCHMARK(BM_SurfaceToPng)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MatplotlibSurfaceToPng)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ContourLinesSurfaceToEmf)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MatplotlibContourLinesSurfaceToSvg)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
