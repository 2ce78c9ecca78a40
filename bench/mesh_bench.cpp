// 100,000 scattered points of z = sin(x) cos(y) over [0, 10] x [0, 10] triangulated and drawn as a smoothly lit
// shaded mesh surface in 20 bands, and 1,000,000 such points as a 4D scatter plot coloured by their fourth value
// z, seen from 30 degrees elevation, into a 1920 x 1080 32-bit DIB section and written as PNG; next to matplotlib's
// plot_trisurf and scatter of the same points into a PNG of the same size (the reference script runs its own timed
// loop; its mean time per drawing is the iteration time). Peak resident memory in megabytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench_files.h"
#include "document_png.h"
#include "documents/data_blocks.h"
#include "reference_run.h"
#include "scattered/document_mesh.h"
#include "sine_documents.h"
#include "winport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// Document 1: n points of the plastic sequence over [0, 10] x [0, 10] (the reference makes the same ones), as
// scattered points not yet triangulated, or as one XYZV data set whose fourth value repeats z.
bool MakeDocument(int n, bool scatter) {
  PlotDocument &d = SineDocument();
  d.DocumentKind = scatter ? kKindXYZVSets : kKindScattered;
  d.NumNodes = d.NumUniqueNodes = n;
  int result = 0;
  kv_AllocPointArray(1, 1, result);
  if (result != 0) return false;
  const double g = 1.32471795724474602596, a1 = 1 / g, a2 = 1 / (g * g);
  const size_t values = scatter ? 4 : 3;
  for (int k = 0; k < n; ++k) {
    const double x = 10 * std::fmod(0.5 + a1 * k, 1.0), y = 10 * std::fmod(0.5 + a2 * k, 1.0);
    double *row = d.PointData + values * static_cast<size_t>(k);
    row[0] = x, row[1] = y, row[2] = std::sin(x) * std::cos(y);
    if (scatter) row[3] = row[2];
  }
  d.NumCurves = 1;
  d.NumPoints[1] = n;
  d.SymbolType[1] = scatter ? 261 : 0;  // on the surface, the data-point markers
  d.SymbolSize[1] = 30;                 // three pixels a side, the size of the reference's markers
  SetSineView3D(d);
  d.ContourMethod = 0;
  d.ShowLegend = 1, d.LegendSide = 1;
  d.NumberFormatZ = d.NumberFormatY2 = 0;
  return true;
}

// Arguments: points, 1 for the 4D scatter plot (else the triangulated surface).
void BM_MeshSurfaceToPng(benchmark::State &state) {
  const bool scatter = state.range(1) != 0;
  if (!MakeDocument(static_cast<int>(state.range(0)), scatter)) {
    state.SkipWithError("no memory for the points");
    return;
  }
  DibSurface s(kWidth, kHeight);
  const std::string path = TempPath(scatter ? "mesh-bench-scatter.png" : "mesh-bench-surface.png");
  for (auto _ : state) {
    int result = kTriangulated;
    if (!scatter) kv_TriangulateDocument(result, 1, 0);
    if (result != kTriangulated) state.SkipWithError("not triangulated");
    if (const char *error = DrawDocumentPng(s, kWidth, kHeight, path)) state.SkipWithError(error);
  }
  state.counters["peak_MB"] = PeakMegabytes();
  RemoveBenchPng(path);
  kv_OpenDocumentSlot(kSlotResetTable, 0);
}

void BM_MatplotlibReferenceToPng(benchmark::State &state) {
  char command[512];
  std::snprintf(command, sizeof command, "/usr/bin/python3 %s %s %lld 1", MESH_REFERENCE,
                state.range(1) != 0 ? "scatter" : "trisurf", static_cast<long long>(state.range(0)));
  RunReference(state, command, true);
}

void Sizes(benchmark::internal::Benchmark *b) { b->Args({100000, 0})->Args({1000000, 1}); }

BENCHMARK(BM_MeshSurfaceToPng)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MatplotlibReferenceToPng)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
