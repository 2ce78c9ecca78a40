// Exporting a 1,000,000-point XY document as comma-separated text, next to a bare formatted write of the same
// numbers ("%.12G,%.12G" lines through stdio, BM_BareFormattedWrite from one_curve_document.cpp). Both report bytes per
// second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/data_exports.h"
#include "one_curve_document.h"

namespace {

void BM_CsvExport(benchmark::State &state) {
  MakeDocument();
  const std::string path = TemporaryPath("bench.csv");
  for (auto _ : state)
    if (kv_ExportDelimited(1, 4, path.c_str()) != 0) state.SkipWithError("export failed");
  state.SetBytesProcessed(state.iterations() * FileSize(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
