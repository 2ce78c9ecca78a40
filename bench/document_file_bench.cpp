// Writing a 1,000,000-point XY document as a document file, next to a bare formatted write of the same numbers
// ("%.12G,%.12G" lines through stdio, BM_BareFormattedWrite from one_curve_document.cpp). Both report bytes per
// second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/document_file.h"
#include "files/file_names.h"
#include "support/command_mode.h"
#include "one_curve_document.h"

namespace {

void BM_DocumentFile(benchmark::State &state) {
  PlotDocument &d = MakeDocument();
  std::string path = TemporaryPath("bench.grf");
  std::snprintf(kv_FileNames().FileName, sizeof kv_FileNames().FileName, "%s", path.c_str());
  g_CommandMode = 1;
  for (auto _ : state) {
    int result = 0;
    kv_WriteDocumentFile(nullptr, 1, 1, result, static_cast<int>(state.range(0)));
    if (result != 1) state.SkipWithError("save failed");
  }
  // Throughput in bytes of document text, whether it was stored plain or compressed.
  d.Changed = 1;
  int result = 0;
  kv_WriteDocumentFile(nullptr, 1, 1, result, 0);
  state.SetBytesProcessed(state.iterations() * FileSize(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_DocumentFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
