// Heavy prints to the "PDF" printer of a headless korvexondo, each next to another client's answers in the same run:
// a client of its own (a process of the benchmark's) asks its own document (a Y from an X) and the System topic's
// "Status" without pause while the print runs. Reported per print: its time, the other client's answer time when
// nothing prints (other_idle_ms, the median of 50) beside its longest wait during the print (other_longest_ms,
// status_longest_ms), the answers it had meanwhile (other_answers), and the plotter's peak resident memory during the
// print (peak_MB, its high-water mark reset before each print) beside what it held as the print began (base_MB).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <winport.h>

#include <korvexlib.h>

#include "headless_plotter.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// What the other client reports: the answer times it saw, in milliseconds.
struct Waits {
  double idle = 0, longest = 0, statusLongest = 0;
  int answers = 0;
};

KorvexPlotHeader Header(int format, int max_curves, int max_points, int curves = 1) {
  KorvexPlotHeader h{};
  h.Version = 4;
  h.DataFormat = format;
  h.MaxCurves = max_curves;
  h.MaxPoints = max_points;
  h.NumCurves = curves;
  h.Scale = 1;
  return h;
}

// The other client, a process of its own: it plots two points once told to, then on 'i' times 50 answers of its
// document and reports their median, on 'w' asks its document and the status by turns until told 'e' and reports the
// longest waits, on 'q' ends.
class OtherClient {
 public:
  OtherClient() {
    int down[2], up[2];
    if (pipe(down) != 0 || pipe(up) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(down[1]);
      close(up[0]);
      _exit(Serve(down[0], up[1]));
    }
    close(down[0]);
    close(up[1]);
    to_ = down[1];
    from_ = up[0];
  }
  ~OtherClient() {
    if (pid_ <= 0) return;
    Tell('q');
    waitpid(pid_, nullptr, 0);
  }
  OtherClient(const OtherClient &) = delete;
  OtherClient &operator=(const OtherClient &) = delete;

  void Go() { Tell('g'); }
  Waits Idle() {
    Tell('i');
    return Heard();
  }
  void Watch() { Tell('w'); }
  Waits Watched() {
    Tell('e');
    return Heard();
  }

 private:
  void Tell(char c) const {
    if (write(to_, &c, 1) != 1) std::perror("other client");
  }
  Waits Heard() const {
    Waits w;
    if (read(from_, &w, sizeof w) != static_cast<ssize_t>(sizeof w)) std::perror("other client");
    return w;
  }

  static double AskOwn(int document) {
    const Clock::time_point start = Clock::now();
    double y = 0;
    Korvex_YFromX(document, 1, 0.5, &y);
    return Ms(Clock::now() - start);
  }
  static double AskStatus() {
    const Clock::time_point start = Clock::now();
    char status[16] = "";
    uint32_t size = sizeof status;
    Korvex_Request(0, "Status", status, &size);
    return Ms(Clock::now() - start);
  }
  static int Serve(int in, int out) {
    int own = 0;
    for (char c = 0; read(in, &c, 1) == 1;) {
      Waits w;
      if (c == 'q') return 0;
      if (c == 'g') {
        KorvexPlotHeader h = Header(KORVEX_XY, 1, 2);
        h.NP[0] = 2;
        h.LineType[0] = 1;
        double x[] = {0, 1}, y[] = {0, 1};
        own = Korvex_Plot8(&h, x, y, nullptr);
        continue;
      }
      if (c == 'i') {
        std::vector<double> times;
        for (int k = 0; k < 50; ++k) times.push_back(AskOwn(own));
        std::nth_element(times.begin(), times.begin() + 25, times.end());
        w.idle = times[25];
      } else if (c == 'w') {
        pollfd told{in, POLLIN, 0};
        while (poll(&told, 1, 0) == 0) {
          w.longest = std::max(w.longest, AskOwn(own));
          w.statusLongest = std::max(w.statusLongest, AskStatus());
          w.answers += 2;
        }
        if (read(in, &c, 1) != 1) return 1;
      }
      if (write(out, &w, sizeof w) != static_cast<ssize_t>(sizeof w)) return 1;
    }
    return 0;
  }

  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
};

struct Setting {
  HeadlessPlotter plotter{KORVEXONDO};
  OtherClient other;  // forked before this process talks to the plotter
  double idle = 0;
  Setting() {
    Korvex_Start(0, nullptr);
    other.Go();
    idle = other.Idle().idle;
  }
};

Setting &setting() {
  static Setting s;
  return s;
}

// The plotter's peak resident memory since it was reset, in megabytes; resetting it first when asked.
double PeakMegabytes(int pid, bool reset) {
  const std::string proc = "/proc/" + std::to_string(pid);
  if (reset) std::ofstream(proc + "/clear_refs") << "5";
  std::ifstream status(proc + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return 0;
}

int PlotPoints(int curves, int points, bool symbols) {
  KorvexPlotHeader h = Header(KORVEX_XY, curves, points, curves);
  std::vector<double> x, y;
  for (int c = 0; c < curves; ++c) {
    h.NP[c] = points;
    h.LineType[c] = symbols ? 0 : 1;
    h.SymbolType[c] = symbols ? 1 : 0;
    for (int i = 0; i < points; ++i) {
      x.push_back(i);
      y.push_back(std::sin(i * 0.001 + c) + c + (i * 7919 % 1000) / 2000.0);
    }
  }
  return Korvex_Plot8(&h, x.data(), y.data(), nullptr);
}
int Scatter1M() { return PlotPoints(1, 1000000, true); }
int Curves100x10k() { return PlotPoints(100, 10000, false); }
int Curve1M() { return PlotPoints(1, 1000000, false); }

int ShadedSurface1000() {
  constexpr int kSide = 1000;
  KorvexPlotHeader h = Header(KORVEX_GRID, kSide - 1, kSide - 1);
  std::vector<double> extents{0, 0, 10, 10}, z;
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) z.push_back(std::sin(i / 100.0) * std::cos(j / 100.0));
  return Korvex_Plot8(&h, extents.data(), z.data(), "[ContourMethod(0)][Contour3D(1)]");
}

int ScatteredContour20k() {
  constexpr int kPoints = 20000;
  KorvexPlotHeader h = Header(KORVEX_SCATTERED, 1, kPoints);
  h.NP[0] = kPoints;
  std::vector<double> none{0}, xyz;
  for (int k = 0; k < kPoints; ++k) {
    const double x = (k * 7919 % kPoints) / 2000.0, y = (k * 104729 % kPoints) / 2000.0;
    xyz.insert(xyz.end(), {x, y, std::sin(x) * std::cos(y)});
  }
  return Korvex_Plot8(&h, none.data(), xyz.data(), "[ContourMethod(1)]");
}

int Scatter3D100k() {
  constexpr int kPoints = 100000;
  KorvexPlotHeader h = Header(KORVEX_XYZ_SETS, 1, kPoints);
  h.NP[0] = kPoints;
  h.SymbolType[0] = 1;
  std::vector<double> none{0}, xyz;
  for (int k = 0; k < kPoints; ++k) xyz.insert(xyz.end(), {std::sin(k * 0.01), std::cos(k * 0.013), k / 1e5});
  return Korvex_Plot8(&h, none.data(), xyz.data(), nullptr);
}

// The document's print, timed, while the other client asks; the plot is made once, untimed.
void BM_PrintBeside(benchmark::State &state, int (*plot)()) {
  Setting &s = setting();
  const int document = plot();
  const int pid = HeadlessPlotter::Pid();
  if (document <= 0 || pid <= 0) {
    state.SkipWithError("the plot failed");
    return;
  }
  const std::string words = "[FilePrint(\"PDF\",\"" + s.plotter.Home() + "/print.pdf\")]";
  Waits worst;
  double peak = 0, base = 0;
  for (auto _ : state) {
    base = std::max(base, PeakMegabytes(pid, true));
    s.other.Watch();
    const bool printed = Korvex_Command(document, words.c_str()) == 1;
    const Waits w = s.other.Watched();
    peak = std::max(peak, PeakMegabytes(pid, false));
    worst.longest = std::max(worst.longest, w.longest);
    worst.statusLongest = std::max(worst.statusLongest, w.statusLongest);
    worst.answers += w.answers;
    if (!printed) state.SkipWithError("the print failed");
  }
  state.counters["other_idle_ms"] = s.idle;
  state.counters["other_longest_ms"] = worst.longest;
  state.counters["status_longest_ms"] = worst.statusLongest;
  state.counters["other_answers"] = worst.answers;
  state.counters["peak_MB"] = peak;
  state.counters["base_MB"] = base;
  Korvex_Command(document, "[FileClose()]");
}

#define PRINT_BESIDE(name, plot) \
  BENCHMARK_CAPTURE(BM_PrintBeside, name, plot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)

PRINT_BESIDE(scatter_1M_symbols, Scatter1M);
PRINT_BESIDE(curves_100x10k, Curves100x10k);
PRINT_BESIDE(scattered_contour_20k, ScatteredContour20k);
PRINT_BESIDE(scatter3d_100k, Scatter3D100k);
PRINT_BESIDE(shaded_surface_1000x1000, ShadedSurface1000);
PRINT_BESIDE(curve_1M, Curve1M);

}  // namespace

BENCHMARK_MAIN();
