// 1,000,000 random points triangulated through the document triangulation and stored in the document, next to
// a bare CGAL Delaunay triangulation of the same points and to qdelaunay (Debian's qhull-bin) run on them.
#include <benchmark/benchmark.h>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_files.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "scattered/document_mesh.h"

namespace {

constexpr int kPoints = 1000000;

// Built on the first call and then shared, so the benchmarks work on identical coordinates. Every
// benchmark here first calls it before its timed loop, which keeps the generation out of the
// measurement. Point k takes three consecutive values: point 2 is at indices 6, 7 and 8.
const std::vector<double> &Points() {
  static std::vector<double> points = [] {
    // The fixed seed makes runs repeatable.
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> coordinate(0, 1000);
    std::vector<double> rows(3 * kPoints);
    for (int k = 0; k < kPoints; ++k) {
      rows[3 * k] = coordinate(random);
      rows[3 * k + 1] = coordinate(random);
      rows[3 * k + 2] = coordinate(random);
    }
    return rows;
  }();
  return points;
}

void BM_DocumentTriangulation(benchmark::State &state) {
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  PlotDocument &d = *g_DocTable[1];
  // Must come before the fields are set and the point array is allocated, since it would wipe
  // both.
  std::memset(&d, 0, sizeof d);
  d.DocumentKind = kKindScattered;
  d.NumNodes = d.NumUniqueNodes = kPoints;
  int result = 0;
  kv_AllocPointArray(1, 1, result);
  std::memcpy(d.PointData, Points().data(), Points().size() * sizeof(double));
  for (auto _ : state) {
    // Each iteration triangulates the same document again without reloading its points; a result
    // of 1 means success.
    kv_TriangulateDocument(result, 1, 0);
    if (result != 1) state.SkipWithError("triangulation failed");
  }
  state.counters["triangles"] = d.NumTriangles;
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_DocumentTriangulation)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareCgal(benchmark::State &state) {
  using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
  std::vector<Kernel::Point_2> points;
  // Only the first two values of each triple are used, since this triangulation is planar.
  for (int k = 0; k < kPoints; ++k) points.emplace_back(Points()[3 * k], Points()[3 * k + 1]);
  for (auto _ : state) {
    // The mesh is built and destroyed inside the loop, so freeing it is timed too.
    CGAL::Delaunay_triangulation_2<Kernel> mesh(points.begin(), points.end());
    benchmark::DoNotOptimize(mesh.number_of_faces());
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_BareCgal)->Unit(benchmark::kMillisecond)->Iterations(3);

// qdelaunay reads the points from a file and writes its triangles to another; the time is the whole run.
void BM_Qdelaunay(benchmark::State &state) {
  // Checked before the input is written, so skipping leaves no temporary file behind.
  if (std::system("command -v qdelaunay > /dev/null 2>&1") != 0) {
    state.SkipWithError("qdelaunay is not installed (Debian package qhull-bin)");
    return;
  }
  std::string input = "/tmp/triangulation_bench_points.txt";
  std::FILE *file = std::fopen(input.c_str(), "w");
  // Qhull expects the dimension, then the point count, then one point per line. Seventeen
  // significant digits let each double be read back exactly.
  std::fprintf(file, "2\n%d\n", kPoints);
  for (int k = 0; k < kPoints; ++k) std::fprintf(file, "%.17g %.17g\n", Points()[3 * k], Points()[3 * k + 1]);
  std::fclose(file);
  // Qt makes qdelaunay split facets with more than three corners into triangles, and i prints the
  // point indices of each.
  std::string command = "qdelaunay Qt i < " + input + " > /tmp/triangulation_bench_triangles.txt";
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("qdelaunay failed");
    // UseManualTime in the registration makes this the reported time, in seconds. It includes
    // starting the shell and the program as well as reading and writing the files.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::remove(input.c_str());
  std::remove("/tmp/triangulation_bench_triangles.txt");
}
BENCHMARK(BM_Qdelaunay)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
