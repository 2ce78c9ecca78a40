// Ten groups of 100,000 values: their statistics and a box-and-whisker plot drawn by the document painter into a
// 1920 x 1080 32-bit DIB section and written as PNG, next to matplotlib's boxplot of the same values written to a
// PNG of the same size (a resident python3 process that draws one figure per request, so its start-up is not
// counted).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench_files.h"
#include "axes/number_format.h"
#include "document_png.h"
#include "commands/active_document.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
#include "resident_python.h"
#include "winport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kGroups = 10, kValues = 100000;

// Group g: normal values about 10 g with a spread growing with g, as measured series differ.
std::vector<double> Values() {
  std::mt19937 rng(7);
  std::vector<double> v(static_cast<size_t>(kGroups) * kValues);
  for (int g = 0; g < kGroups; ++g) {
    std::normal_distribution<double> noise(10.0 * (g + 1), 1.0 + g);
    for (int i = 0; i < kValues; ++i) v[static_cast<size_t>(g) * kValues + i] = noise(rng);
  }
  return v;
}

// Document 1: a one-dimensional document of the groups with the new-document options.
bool MakeDocument(const std::vector<double> &v) {
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  g_ActiveDocument = 1;
  kv_InitNewDocument(1, 0);
  int result = 0;
  kv_AllocateCurves(1, kGroups, kValues, result);
  if (result != 1) return false;
  PlotDocument &d = *g_DocTable[1];
  d.DocumentKind = kKindOneD;
  d.NumCurves = kGroups;
  d.FirstCurveShown = 1;
  d.LastCurveShown = kGroups;
  d.Settled.YDataLow[1] = d.Settled.YDataHigh[1] = v[0];
  for (int g = 1; g <= kGroups; ++g) {
    d.NumPoints[g] = kValues;
    std::snprintf(d.Legend[g], sizeof d.Legend[g], "%d", g);
    for (int i = 1; i <= kValues; ++i) {
      const double y = v[static_cast<size_t>(g - 1) * kValues + i - 1];
      kv_Y(d, i, g) = y;
      d.Settled.YDataLow[1] = std::min(d.Settled.YDataLow[1], y);
      d.Settled.YDataHigh[1] = std::max(d.Settled.YDataHigh[1], y);
    }
  }
  d.GridType = 1;
  return true;
}

void BM_StatBoxPlotToPng(benchmark::State &state) {
  if (!MakeDocument(Values())) return state.SkipWithError("no room for the groups");
  DibSurface s(kWidth, kHeight);
  const std::string path = TempPath("stat-box-bench.png");
  for (auto _ : state) {
    if (const char *error = DrawDocumentPng(s, kWidth, kHeight, path)) return state.SkipWithError(error);
  }
  RemoveBenchPng(path);
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  state.SetItemsProcessed(state.iterations() * kGroups * kValues);
}
BENCHMARK(BM_StatBoxPlotToPng)->Unit(benchmark::kMillisecond);

constexpr const char *kPython = R"(
import sys
import numpy as np
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
groups = list(np.fromfile(sys.argv[1], dtype=np.float64).reshape(int(sys.argv[2]), -1))
for line in sys.stdin:
    fig = plt.figure(figsize=(19.2, 10.8), dpi=100)
    fig.add_subplot().boxplot(groups)
    fig.savefig(sys.argv[3], dpi=100)
    plt.close(fig)
    sys.stdout.write("done\n")
    sys.stdout.flush()
)";

void BM_MatplotlibBoxplotToPng(benchmark::State &state) {
  const std::vector<double> v = Values();
  const std::string data = TempPath("stat-box-bench.f64"), png = TempPath("matplotlib-box-bench.png");
  FILE *file = std::fopen(data.c_str(), "wb");
  if (file == nullptr || std::fwrite(v.data(), sizeof(double), v.size(), file) != v.size()) {
    if (file != nullptr) std::fclose(file);
    return state.SkipWithError("cannot write the values");
  }
  std::fclose(file);
  {
    ResidentPython python({"-c", kPython, data, std::to_string(kGroups), png});
    if (!python.Ask("go")) return state.SkipWithError("python3 with matplotlib did not answer");
    for (auto _ : state)
      if (!python.Ask("go")) return state.SkipWithError("python3 stopped answering");
  }
  std::remove(data.c_str());
  RemoveBenchPng(png);
  state.SetItemsProcessed(state.iterations() * kGroups * kValues);
}
BENCHMARK(BM_MatplotlibBoxplotToPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
