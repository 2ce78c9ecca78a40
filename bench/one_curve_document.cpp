/*
 * Builds a one-curve document in memory and times a plain stdio dump of it. MakeDocument resets
 * the document table and fills slot 1 through process-wide globals, so each call starts over. The
 * benchmark reads the points back from that document, writes them to a temporary path, and takes
 * its throughput from the finished file before removing it.
 */
#include "one_curve_document.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <benchmark/benchmark.h>

#include "commands/active_document.h"
#include "documents/data_blocks.h"

std::string TemporaryPath(const char *name) {
  const char *folder = std::getenv("TMPDIR");
  return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/" + name;
}

PlotDocument &MakeDocument() {
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  PlotDocument &d = *g_DocTable[1];
  // Clearing wipes the whole record, so it has to come before the fields are set.
  std::memset(&d, 0, sizeof d);
  g_ActiveDocument = 1;
  d.ScaleType = 1;
  d.CurveCapacity = 1;
  d.CurvePoints = kPoints;
  int result = 0;
  kv_AllocCurveArrays(1, result);
  for (int i = 1; i <= kPoints; ++i) {
    kv_X(d, i, 1) = i * 0.001;
    kv_Y(d, i, 1) = std::sin(i * 0.001) * 1234.5678;
  }
  d.NumPoints[1] = kPoints;
  d.NumCurves = 1;
  return d;
}

long long FileSize(const std::string &path) {
  std::FILE *file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  std::fseek(file, 0, SEEK_END);
  long long size = std::ftell(file);
  std::fclose(file);
  return size;
}

// The reference every file-writing benchmark runs beside its own figure: the curve's numbers written as
// "%.12G,%.12G" lines through stdio.
static void BM_BareFormattedWrite(benchmark::State &state) {
  PlotDocument &d = MakeDocument();
  const std::string path = TemporaryPath("bench.txt");
  for (auto _ : state) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    for (int i = 1; i <= kPoints; ++i) std::fprintf(file, "%.12G,%.12G\r\n", kv_X(d, i, 1), kv_Y(d, i, 1));
    std::fclose(file);
  }
  // Mode "wb" empties the file at each pass, so it holds one pass's output, and its size times the
  // iterations is the total written.
  state.SetBytesProcessed(state.iterations() * FileSize(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_BareFormattedWrite)->Unit(benchmark::kMillisecond);
