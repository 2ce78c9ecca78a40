// kv_FormatNumberFor over a million values for the common number format codes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "axes/number_format.h"
#include "documents/plot_document.h"

namespace {

constexpr int kValues = 1000000;

const std::vector<double> &Values() {
  // Built on the first call, which FormatMillion makes before its timed loop, and shared by later
  // runs.
  static const std::vector<double> values = [] {
    std::vector<double> v(kValues);
    double x = 0.000123;
    for (int i = 0; i < kValues; ++i) {
      // The sign of x alternates while x grows from 0.000123 to about 1.3e9, so magnitudes vary
      // widely; i = 1 gives -0.000123 + 0.37, roughly 0.3699.
      v[i] = (i % 2 == 0 ? x : -x) + i * 0.37;
      x *= 1.00003;
    }
    return v;
  }();
  return values;
}

const PlotDocument &MakeDocument() {
  static PlotDocument document;
  // Clearing must precede the copies, or it would wipe both format strings.
  std::memset(&document, 0, sizeof document);
  std::strcpy(document.DateFormat, "M/d/yyyy");
  std::strcpy(document.TimeFormat, "H:mm:ss");
  return document;
}

void FormatMillion(benchmark::State &state) {
  const PlotDocument &document = MakeDocument();
  int code = static_cast<int>(state.range(0));
  // Benchmark arguments are integers, so the step travels in hundredths: 25 becomes 0.25.
  double step = state.range(1) / 100.0;
  const std::vector<double> &values = Values();
  char text[32];
  for (auto _ : state) {
    int total = 0;
    for (double v : values) total += kv_FormatNumberFor(&document, text, v, step, code, 1, -1);
    // Consuming the summed results keeps the optimizer from discarding them.
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

// Arguments: code, step x 100.
BENCHMARK(FormatMillion)
    ->Args({0, 0})
    ->Args({0, 50})
    ->Args({1, 0})
    ->Args({2, 25})
    ->Args({6, 0})
    ->Args({11, 100})
    ->Args({13, 0})
    ->Args({15, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
