// Every kind of plot as a client times it, each beside matplotlib in the same run, in rounds of one drawing on
// each side in turn: the data sent to a running headless korvexondo, started hidden, with Korvex_Plot8, the
// document's 1920 x 1080 bitmap fetched and written as PNG (the document closed untimed), and a resident python3
// drawing the same data with matplotlib's Agg backend into a PNG of the same size (plot_kinds_reference.py). The
// time is the plotter's request as the client waits for it; the counters are matplotlib's median time, the median
// ratios plotter / matplotlib of the wall times and of the CPU times spent (on the plotter's side the plotter's and
// the client's processes together, as the client copies the bitmap and encodes the PNG; on matplotlib's side its
// process), and each side's median CPU time. The kinds: 10 shaded bands and their lines of z = sin(x) cos(y) on an
// n x n grid, at automatic levels or at the same eleven levels given as the user's own, the same of n scattered
// points, that grid as a lit 3D surface, a box plot of ten groups of n / 10 normal values or of one group of n, and
// an XY curve of n points. The first-request cases start a fresh plotter, and a fresh python3, untimed and time
// their first drawing. The growth cases also report each side's time over its time for the kind's smallest growth
// case (growth, matplotlib_growth).
// KORVEXONDO_UNDER_TEST names another build of the plotter to measure instead of the one built here.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <winport.h>

#include <korvexlib.h>

#include "bench_files.h"
#include "headless_plotter.h"
#include "resident_python.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
enum Kind { kContour, kContourOwnLevels, kTriContour, kSurface, kBox, kBoxOneGroup, kXY };
// Each kind's drawing in the reference, and the groups of a box plot.
struct KindRow {
  const char *reference;
  int groups;
};
constexpr KindRow kKinds[] = {{"contour", 0}, {"contour", 0}, {"tricontour", 0}, {"surface", 0},
                              {"box", 10},    {"box", 1},     {"xy", 0}};

HeadlessPlotter &Plotter() {
  static HeadlessPlotter plotter([] {
    const char *other = std::getenv("KORVEXONDO_UNDER_TEST");
    return std::string(other != nullptr && *other != '\0' ? other : KORVEXONDO);
  }());
  return plotter;
}

// Starts the plotter hidden, as a server runs, unless one runs; false when none starts.
bool StartHidden() {
  Plotter();
  int was_running = 0;
  return Korvex_Start(1, &was_running) != nullptr;
}

double Sine(double x, double y) { return std::sin(x) * std::cos(y); }

// What a drawing cost: its wall time, and the CPU time the process that drew it and this process spent meanwhile
// (a machine shared with other work stretches the first far more than the second); wall < 0 when it failed.
struct Cost {
  double wall = -1, cpu = 0, ownCpu = 0;
};

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The cost of `call` (true when it succeeded) drawn by process `pid`; cpu 0 when its clock cannot be read.
template <class Call>
Cost Measure(pid_t pid, Call call) {
  clockid_t clock{};
  const bool counted = pid > 0 && clock_getcpuclockid(pid, &clock) == 0;
  const double cpu = counted ? CpuSeconds(clock) : 0, own = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const auto start = std::chrono::steady_clock::now();
  if (!call()) return Cost{};
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  const double ownCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - own;
  return Cost{wall.count(), counted ? CpuSeconds(clock) - cpu + ownCpu : 0, ownCpu};
}

// The eleven levels from -1 to 1 of the automatic case, given as the user's own.
constexpr char kOwnLevels[] = "[ContourCustomLevels(-1,-0.8,-0.6,-0.4,-0.2,0,0.2,0.4,0.6,0.8,1)]";

// A plot record of one kind with its commands; `values` is what the reference reads.
struct Plot {
  KorvexPlotHeader header{};
  std::vector<double> x{0}, y;
  std::string commands;

  // Size: cells along each side of a grid, scattered points, values in all groups or points of a curve.
  Plot(Kind kind, int size) : kind_(kind) {
    header.Version = 4;
    header.NumCurves = 1;
    header.Scale = 1;
    if (kind == kContour || kind == kContourOwnLevels || kind == kSurface) {
      header.DataFormat = KORVEX_GRID;
      header.MaxCurves = header.MaxPoints = size;
      x = {0, 0, 10, 10};
      for (int j = 0; j <= size; ++j)
        for (int i = 0; i <= size; ++i) y.push_back(Sine(10.0 * i / size, 10.0 * j / size));
      commands = kind == kContour            ? "[ContourMethod(6)][ContourLevels(10,-1,1)]"
                 : kind == kContourOwnLevels ? std::string("[ContourMethod(6)]") + kOwnLevels
                                             : "[Contour3D(1)][ContourMethod(0)][ContourLevels(10,-1,1)]"
                                               "[ContourLighting(2,0.3)]";
    } else if (kind == kTriContour) {
      // Points spread evenly and without a pattern: the plastic number's low-discrepancy sequence.
      header.DataFormat = KORVEX_SCATTERED;
      header.MaxCurves = 1;
      header.MaxPoints = size;
      const double g = 1.32471795724474602596;
      for (int k = 0; k < size; ++k) {
        const double px = 10 * std::fmod(0.5 + k / g, 1.0), py = 10 * std::fmod(0.5 + k / (g * g), 1.0);
        y.insert(y.end(), {px, py, Sine(px, py)});
      }
      commands = "[ContourMethod(6)][ContourLevels(10,-1,1)]";
    } else if (kind == kXY) {
      // A damped wave over [0, 10].
      header.DataFormat = KORVEX_XY;
      header.MaxCurves = 1;
      header.MaxPoints = header.NP[0] = size;
      x.clear();
      for (int i = 0; i < size; ++i) {
        const double t = 10.0 * i / size;
        x.push_back(t);
        y.push_back(std::exp(-t / 4) * std::sin(20 * t));
      }
    } else {
      // Group g: normal values about 10 g with a spread growing with g.
      const int groups = kKinds[kind].groups;
      header.DataFormat = KORVEX_ONE_D;
      header.MaxCurves = header.NumCurves = groups;
      header.MaxPoints = size / groups;
      std::mt19937 rng(7);
      for (int g = 0; g < groups; ++g) {
        header.NP[g] = header.MaxPoints;
        std::normal_distribution<double> noise(10.0 * (g + 1), 1.0 + g);
        for (int i = 0; i < header.MaxPoints; ++i) y.push_back(noise(rng));
      }
    }
  }

  // One client request: plotted, the picture fetched and written as PNG; the document is closed afterwards,
  // unmeasured.
  Cost Request() {
    int document = 0;
    HBITMAP picture = nullptr;
    const Cost cost = Measure(HeadlessPlotter::Pid(), [&] {
      KorvexPlotHeader h = header;
      document = Korvex_Plot8(&h, x.data(), y.data(), commands.c_str());
      picture = document > 0 ? Korvex_GetBitmap(document, kWidth, kHeight) : nullptr;
      if (picture == nullptr) return false;
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ previous = SelectObject(dc, picture);
      const bool written = winport_write_png(dc, (Plotter().Home() + "/plot.png").c_str()) != 0;
      SelectObject(dc, previous);
      DeleteDC(dc);
      return written;
    });
    if (picture != nullptr) DeleteObject(picture);
    if (document > 0) Korvex_Command(document, "[FileClose()]");
    return cost;
  }

  // The values as the reference reads them (a curve's X values first), in a file; empty when it cannot be written.
  std::string WriteValues() const {
    const std::string path = TempPath(("plot-kinds-bench-" + std::to_string(getpid()) + ".f64").c_str());
    FILE *file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr;
    for (const std::vector<double> *values : {&x, &y})
      if (kind_ == kXY || values == &y)
        written = written && std::fwrite(values->data(), sizeof(double), values->size(), file) == values->size();
    if (file != nullptr) std::fclose(file);
    return written ? path : std::string();
  }

 private:
  Kind kind_;
};

// The size as the reference reads it: cells, points or groups.
int ReferenceSize(Kind kind, int size) { return kKinds[kind].groups > 0 ? kKinds[kind].groups : size; }

struct Reference {
  std::string values, png = TempPath(("plot-kinds-reference-" + std::to_string(getpid()) + ".png").c_str());
  ResidentPython python;
  bool loaded;
  Reference(Kind kind, int size, const Plot &plot)
      : values(plot.WriteValues()),
        python({PLOT_KINDS_REFERENCE, png}),
        loaded(!values.empty() && python.Ask(std::string("load ") + kKinds[kind].reference + " " +
                                             std::to_string(ReferenceSize(kind, size)) + " " + values)) {}
  ~Reference() {
    std::remove(values.c_str());
    std::remove(png.c_str());
  }
  Cost Draw() {
    return Measure(python.Pid(), [this] { return python.Ask("draw"); });
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The plotter's and matplotlib's median times of each kind's smallest growth case.
std::map<int, std::pair<double, double>> &GrowthBase() {
  static std::map<int, std::pair<double, double>> base;
  return base;
}

// Rounds of one plotter request and one matplotlib drawing in turn. The iteration time is the plotter's; the
// counters are matplotlib's median time, the median of the rounds' ratios plotter / matplotlib, the same of the CPU
// times the two sides spent, and each side's median CPU time (the client's part of the plotter's side apart). A
// growth case (kind given) also sets each side's median time over the one of the kind's first growth case.
class Rounds {
 public:
  explicit Rounds(benchmark::State &state, int growthKind = -1) : state_(state), growthKind_(growthKind) {}
  // False (the benchmark skipped) when either side failed.
  bool Add(const Cost &ours, const Cost &theirs) {
    if (ours.wall < 0 || theirs.wall <= 0) {
      state_.SkipWithError(ours.wall < 0 ? "no picture written" : "python3 with matplotlib did not answer");
      return false;
    }
    state_.SetIterationTime(ours.wall);
    ours_.push_back(ours.wall);
    theirs_.push_back(theirs.wall);
    ratios_.push_back(ours.wall / theirs.wall);
    ourCpu_.push_back(ours.cpu);
    clientCpu_.push_back(ours.ownCpu);
    theirCpu_.push_back(theirs.cpu);
    if (theirs.cpu > 0) cpuRatios_.push_back(ours.cpu / theirs.cpu);
    return true;
  }
  ~Rounds() {
    state_.counters["matplotlib_ms"] = Median(theirs_) * 1e3;
    state_.counters["ratio"] = Median(ratios_);
    state_.counters["cpu_ratio"] = Median(cpuRatios_);
    state_.counters["cpu_ms"] = Median(ourCpu_) * 1e3;
    state_.counters["client_cpu_ms"] = Median(clientCpu_) * 1e3;
    state_.counters["matplotlib_cpu_ms"] = Median(theirCpu_) * 1e3;
    if (growthKind_ < 0 || ours_.empty()) return;
    const auto [base, added] = GrowthBase().emplace(growthKind_, std::make_pair(Median(ours_), Median(theirs_)));
    state_.counters["growth"] = Median(ours_) / base->second.first;
    state_.counters["matplotlib_growth"] = Median(theirs_) / base->second.second;
  }

 private:
  benchmark::State &state_;
  const int growthKind_;
  std::vector<double> ours_, theirs_, ratios_, cpuRatios_, ourCpu_, clientCpu_, theirCpu_;
};

// Arguments: kind, size. Both sides have drawn the data once before the rounds.
void PlotKind(benchmark::State &state, bool growth) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  if (!StartHidden()) return state.SkipWithError("the plotter did not start");
  Plot plot(kind, size);
  Reference reference(kind, size, plot);
  if (!reference.loaded) return state.SkipWithError("python3 with matplotlib did not answer");
  if (plot.Request().wall < 0 || reference.Draw().wall < 0) return state.SkipWithError("a first drawing failed");
  Rounds rounds(state, growth ? kind : -1);
  for (auto _ : state)
    if (!rounds.Add(plot.Request(), reference.Draw())) break;
}

void BM_PlotKind(benchmark::State &state) { PlotKind(state, false); }
void BM_PlotKindGrowth(benchmark::State &state) { PlotKind(state, true); }

// The first request to a plotter started just before, and the first drawing of a python3 started, matplotlib
// imported and the data loaded just before (the starts untimed).
void BM_PlotKindFirstRequest(benchmark::State &state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  Plot plot(kind, size);
  Rounds rounds(state);
  for (auto _ : state) {
    HeadlessPlotter::Stop();
    if (!StartHidden()) return state.SkipWithError("the plotter did not start");
    const Cost ours = plot.Request();
    Reference reference(kind, size, plot);
    if (!rounds.Add(ours, reference.loaded ? reference.Draw() : Cost{})) break;
  }
  HeadlessPlotter::Stop();
}

// Each kind's measured case, contours also at 1000 x 1000 cells, and from about 100 x 100 to 1000 x 1000 cells (as
// many points or values) to show how each kind's time grows.
void Measured(benchmark::internal::Benchmark *b) {
  b->ArgNames({"kind", "n"});
  b->Args({kContour, 500})->Args({kContourOwnLevels, 500})->Args({kContour, 1000})->Args({kContourOwnLevels, 1000});
  b->Args({kTriContour, 20000})->Args({kSurface, 200})->Args({kBox, 1000000})->Args({kBoxOneGroup, 1000000});
  b->Args({kXY, 1000000});
}

// Each kind's smallest size first: the growth counters are relative to it.
void Growth(benchmark::internal::Benchmark *b) {
  b->ArgNames({"kind", "n"});
  for (int kind : {kContour, kContourOwnLevels, kSurface})
    for (int n : {100, 1000}) b->Args({kind, n});
  for (int kind : {kTriContour, kBoxOneGroup, kXY})
    for (int n : {10000, 1000000}) b->Args({kind, n});
  for (int n : {10000, 100000, 1000000}) b->Args({kBox, n});
}

BENCHMARK(BM_PlotKind)->Apply(Measured)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_PlotKindGrowth)->Apply(Growth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_PlotKindFirstRequest)->Apply(Measured)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
