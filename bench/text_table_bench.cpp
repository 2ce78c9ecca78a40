// A text table of 100 MB (10 tab-separated columns, 1,000,000 rows) read into 9 curves, next to a bare reader
// that only splits the same text into lines and fields and converts every field with strtod (the least any table
// reader must do). Both report bytes of text per second (of CPU time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <winport.h>

#include "commands/active_document.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/command_mode.h"
#include "tables/text_to_curves.h"

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 1000000;

const std::string &Table() {
  static std::string text;
  if (!text.empty()) return text;
  text.reserve(static_cast<size_t>(kRows) * 101);
  char cell[32];
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const int length = std::snprintf(cell, sizeof cell, "%09.4f", (r % 9973) * 0.5 + c * 0.0625);
      text.append(cell, static_cast<size_t>(length));
      text.push_back(c + 1 < kColumns ? '\t' : '\r');
    }
    text.push_back('\n');
  }
  return text;
}

PlotDocument &Document() {
  static bool made = false;
  if (!made) {
    winport_set_log_fd(-1);
    g_CommandMode = 1;
    kv_OpenDocumentSlot(kSlotResetTable, 0);
    std::memset(g_DocTable[1], 0, sizeof(PlotDocument));
    g_ActiveDocument = 1;
    int result = 0;
    kv_AllocateCurves(1, kColumns, 1 << 20, result);
    if (result != 1) std::abort();
    // The arrays' pages are touched once here, so that the runs measure the reading and not the first faults.
    PlotDocument &doc = *g_DocTable[1];
    const size_t values = static_cast<size_t>(doc.CurveCapacity) * static_cast<size_t>(doc.CurvePoints);
    std::memset(doc.XData, 0, values * sizeof(double));
    std::memset(doc.YData, 0, values * sizeof(double));
    made = true;
  }
  return *g_DocTable[1];
}

void BM_TextTableToCurves(benchmark::State &state) {
  const std::string &text = Table();
  PlotDocument &doc = Document();
  for (auto _ : state) {
    doc.NumCurves = 0;
    int status = 0, y_count = 0;
    kv_PasteTextToCurves(text.c_str(), 1, 1, status, y_count);
    if (status != 1 || doc.NumPoints[kColumns - 1] != kRows) state.SkipWithError("the table was not read whole");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextTableToCurves)->Unit(benchmark::kMillisecond);

// Reference: lines split at CR LF, fields at tabs, each field through strtod into a running sum.
void BM_BareStrtodReader(benchmark::State &state) {
  const std::string &text = Table();
  for (auto _ : state) {
    double sum = 0.0;
    const char *p = text.c_str();
    while (*p != '\0') {
      char *end = nullptr;
      sum += std::strtod(p, &end);
      if (end == p) break;
      p = end;
      while (*p == '\t' || *p == '\r' || *p == '\n') ++p;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_BareStrtodReader)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
