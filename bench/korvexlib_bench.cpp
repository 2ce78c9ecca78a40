// The client library against a headless korvexondo that it starts from the registry, each next to its reference
// in the same run: Korvex_Plot8 of 1,000,000 and 10,000,000 XY points and 1,000 Korvex_Command calls next to a raw
// Unix-socket copy of the same bytes (one-byte answer); Korvex_Start of a plotter that is not running to its first plot next to the
// bare start of the program; 1,000,000 XY points plotted and the document's picture written as a PNG file next to
// the same polyline drawn by bare Cairo into a 1920x1080 surface and written as PNG; 100, 1,000,000 and 10,000,000
// XY points plotted, the document's 1920x1080 bitmap fetched and the document closed, next to the same polyline
// drawn by bare Cairo into a 1920x1080 surface whose pixels are copied through a socket to a second process.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include <winport.h>

#include <korvexlib.h>

#include "headless_plotter.h"
#include "raw_socket_peer.h"

namespace {

constexpr int kBurst = 1000;
constexpr int kPngPoints = 1000000;
const char kCommand[] = "[Activate(1)]";

// The plotter and the raw socket's peer.
struct Setting {
  HeadlessPlotter plotter{KORVEXONDO};
  RawSocketPeer raw;
  static void StopPlotter() { HeadlessPlotter::Stop(); }
};

Setting &setting() {
  static Setting s;
  return s;
}

// One XY curve of n points, X the positions and Y a sine.
struct Curve {
  KorvexPlotHeader header{};
  std::vector<double> x, y;
  // The values are written once, not zeroed first: a profile of the run shows the calls, not this set-up.
  explicit Curve(int n) {
    header.Version = 4;
    header.DataFormat = KORVEX_XY;
    header.MaxCurves = header.NumCurves = 1;
    header.MaxPoints = header.NP[0] = n;
    header.Scale = 1;
    header.LineType[0] = 1;  // solid: a line type of 0 draws no line at all
    x.reserve(static_cast<size_t>(n));
    y.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      x.push_back(i);
      y.push_back(std::sin(i * 0.001));
    }
  }
  int Plot() { return Korvex_Plot8(&header, x.data(), y.data(), nullptr); }
};

void CloseDocument(int document) {
  if (document > 0) Korvex_Command(document, "[FileClose()]");
}

// Korvex_Plot8 of n XY points (16 bytes each) into a running plotter that has plotted before, the document closed
// untimed.
void BM_KorvexPlot8(benchmark::State &state) {
  setting();
  Curve curve(static_cast<int>(state.range(0)));
  CloseDocument(curve.Plot());
  for (auto _ : state) {
    const int document = curve.Plot();
    state.PauseTiming();
    if (document <= 0) state.SkipWithError("the plot failed");
    CloseDocument(document);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0) * 2 * sizeof(double)));
}
BENCHMARK(BM_KorvexPlot8)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The reference: the same bytes copied through a raw socket to a peer that has taken such a copy before.
void BM_RawSocketCopy(benchmark::State &state) {
  const Setting &s = setting();
  const std::vector<double> values(static_cast<size_t>(state.range(0)) * 2, 0.5);
  s.raw.copy(values.data(), values.size() * sizeof(double));
  for (auto _ : state) s.raw.copy(values.data(), values.size() * sizeof(double));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * values.size() * sizeof(double)));
}
BENCHMARK(BM_RawSocketCopy)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KorvexCommandBurst(benchmark::State &state) {
  setting();
  Curve curve(2);
  const int document = curve.Plot();
  if (document <= 0) state.SkipWithError("the plot failed");
  for (auto _ : state)
    for (int i = 0; i < kBurst; ++i)
      if (Korvex_Command(document, kCommand) != 1) state.SkipWithError("the command failed");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBurst);
  CloseDocument(document);
}
BENCHMARK(BM_KorvexCommandBurst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RawSocketBurst(benchmark::State &state) {
  const Setting &s = setting();
  for (auto _ : state)
    for (int i = 0; i < kBurst; ++i) s.raw.copy(kCommand, sizeof kCommand);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBurst);
}
BENCHMARK(BM_RawSocketBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plotter is not running: the plot call starts it from the registry and plots.
void BM_KorvexStartToFirstPlot(benchmark::State &state) {
  setting();
  Curve curve(100);
  for (auto _ : state) {
    state.PauseTiming();
    Setting::StopPlotter();
    state.ResumeTiming();
    if (curve.Plot() <= 0) state.SkipWithError("the plot failed");
  }
  Setting::StopPlotter();
}
BENCHMARK(BM_KorvexStartToFirstPlot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The reference: the bare start of the program until its loop first waits for input.
void BM_ProgramStartToIdle(benchmark::State &state) {
  setting();
  for (auto _ : state) {
    state.PauseTiming();
    Setting::StopPlotter();
    std::string line = std::string("\"") + KORVEXONDO + "\" --headless";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION process{};
    state.ResumeTiming();
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process) ||
        WaitForInputIdle(process.hProcess, 20000) != 0)
      state.SkipWithError("the program did not start");
    state.PauseTiming();
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    state.ResumeTiming();
  }
  Setting::StopPlotter();
}
BENCHMARK(BM_ProgramStartToIdle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// What a user times: 1,000,000 XY points plotted in a running plotter and the document's picture written as PNG.
void BM_KorvexPlotToPng1MPoints(benchmark::State &state) {
  const Setting &s = setting();
  Curve curve(kPngPoints);
  const std::string path = s.plotter.Home() + "/plot.png";
  for (auto _ : state) {
    const int document = curve.Plot();
    HBITMAP picture = Korvex_GetBitmap(document, 1920, 1080);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, picture);
    if (picture == nullptr || !winport_write_png(dc, path.c_str())) state.SkipWithError("no picture written");
    SelectObject(dc, previous);
    DeleteDC(dc);
    state.PauseTiming();
    if (picture != nullptr) DeleteObject(picture);
    CloseDocument(document);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KorvexPlotToPng1MPoints)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The curve of Curve(n) drawn by bare Cairo, black on white, into a new 1920x1080 surface (flushed).
cairo_surface_t *CairoPolyline(int n) {
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 1080);
  cairo_t *cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < n; ++i) {
    const double px = 100 + 1720.0 * i / n, py = 540 - 400 * std::sin(i * 0.001);
    if (i == 0) {
      cairo_move_to(cr, px, py);
    } else {
      cairo_line_to(cr, px, py);
    }
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

// The reference: the same polyline drawn by bare Cairo into 1920x1080 and written as PNG.
void BM_CairoPolylineToPng1MPoints(benchmark::State &state) {
  const Setting &s = setting();
  const std::string path = s.plotter.Home() + "/cairo.png";
  for (auto _ : state) {
    cairo_surface_t *surface = CairoPolyline(kPngPoints);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
  }
}
BENCHMARK(BM_CairoPolylineToPng1MPoints)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One client request: the curve plotted, the document's 1920x1080 bitmap fetched, the document closed and the
// bitmap deleted; false when no bitmap came.
bool PlotToBitmap(Curve &curve) {
  const int document = curve.Plot();
  HBITMAP picture = Korvex_GetBitmap(document, 1920, 1080);
  CloseDocument(document);
  DeleteObject(picture);
  return picture != nullptr;
}

// That request with n XY points, in a running plotter that has drawn before.
void BM_KorvexPlotToBitmap(benchmark::State &state) {
  setting();
  Curve curve(static_cast<int>(state.range(0)));
  PlotToBitmap(curve);
  for (auto _ : state)
    if (!PlotToBitmap(curve)) state.SkipWithError("no bitmap");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_KorvexPlotToBitmap)->Arg(100)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of that request: the same polyline drawn by bare Cairo into a new 1920x1080 surface, whose pixels are
// copied through a socket to a second process.
void BM_CairoPolylineThroughSocket(benchmark::State &state) {
  const Setting &s = setting();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    cairo_surface_t *surface = CairoPolyline(n);
    s.raw.copy(cairo_image_surface_get_data(surface),
               static_cast<uint64_t>(cairo_image_surface_get_stride(surface)) * 1080);
    cairo_surface_destroy(surface);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CairoPolylineThroughSocket)
    ->Arg(100)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
