// Heavy prints to the "PDF" printer of a headless korvexondo, and the 1920 x 1080 bitmap of a 1000 x 1000 shaded
// surface, each next to another client's answers in the same run: a client of its own (a process of the benchmark's)
// asks its own document (a Y from an X) and the System topic's "Status" without pause while the work runs. Reported
// per work: its time, the other client's answer time when nothing runs (other_idle_ms, the median of 50) beside its
// longest wait during the work (other_longest_ms, status_longest_ms), the answers it had meanwhile (other_answers),
// the plotter's peak resident memory during the work (peak_MB, its high-water mark reset before each) beside what
// it held as the work began (base_MB). The rows "_bitmap_asked" have the other client also ask a 400 x 300 bitmap of
// its own document each turn, work that needs GDI in the plotter (bitmap_longest_ms, beside bitmap_idle_ms, the median of
// 5 when nothing runs). The printed pictures (a 4000 x 3000 photograph, a 12.7 MB EMF of lines, a
// 100-megapixel RGBA picture) are placed at 6 x 4 in. BM_SurfaceBitmapReference is bare Cairo filling the same
// 2,000,000 shaded triangles into a 1920 x 1080 image.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <winport.h>
// After winport.h: FreeImage takes the Windows base types it defines.
#include <FreeImage.h>

#include <korvexlib.h>

#include "costly_pictures.h"
#include "headless_plotter.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// What the other client reports: the answer times it saw, in milliseconds.
struct Waits {
  double idle = 0, longest = 0, statusLongest = 0, bitmapIdle = 0, bitmapLongest = 0;
  double longestAt = 0;  // when the longest wait for its own document began, from the start of the watch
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
// longest waits ('b': a bitmap of its document too), on 'q' ends.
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
  void Watch(bool bitmaps) { Tell(bitmaps ? 'b' : 'w'); }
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
  static double AskBitmap(int document) {
    const Clock::time_point start = Clock::now();
    if (HBITMAP bitmap = Korvex_GetBitmap(document, 400, 300)) DeleteObject(bitmap);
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
        times.clear();
        for (int k = 0; k < 5; ++k) times.push_back(AskBitmap(own));
        std::nth_element(times.begin(), times.begin() + 2, times.end());
        w.bitmapIdle = times[2];
      } else if (c == 'w' || c == 'b') {
        const bool bitmaps = c == 'b';
        pollfd told{in, POLLIN, 0};
        const Clock::time_point watched = Clock::now();
        while (poll(&told, 1, 0) == 0) {
          const double at = Ms(Clock::now() - watched), wait = AskOwn(own);
          if (wait > w.longest) w.longest = wait, w.longestAt = at;
          w.statusLongest = std::max(w.statusLongest, AskStatus());
          w.answers += 2;
          if (bitmaps) w.bitmapLongest = std::max(w.bitmapLongest, AskBitmap(own)), ++w.answers;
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
  Waits idle;
  Setting() {
    Korvex_Start(0, nullptr);
    other.Go();
    idle = other.Idle();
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

// A 4000 x 3000 JPEG of smooth colour fields with grain, as a photograph compresses.
std::string Photograph(const std::string &path) {
  constexpr int kWidth = 4000, kHeight = 3000;
  FIBITMAP *image = FreeImage_Allocate(kWidth, kHeight, 24);
  for (int y = 0; y < kHeight && image != nullptr; ++y) {
    BYTE *row = FreeImage_GetScanLine(image, y);
    for (int x = 0; x < kWidth; ++x) {
      const int grain = static_cast<int>((x * 7919u + y * 104729u) % 17u) - 8;
      row[3 * x + 0] = static_cast<BYTE>(std::clamp(128 + static_cast<int>(100 * std::sin(x / 300.0)) + grain, 0, 255));
      row[3 * x + 1] = static_cast<BYTE>(std::clamp(128 + static_cast<int>(100 * std::cos(y / 250.0)) + grain, 0, 255));
      row[3 * x + 2] = static_cast<BYTE>(std::clamp((x + y) * 255 / (kWidth + kHeight) + grain, 0, 255));
    }
  }
  const bool saved = image != nullptr && FreeImage_Save(FIF_JPEG, image, path.c_str(), 90);
  if (image != nullptr) FreeImage_Unload(image);
  return saved ? path : std::string();
}

// An enhanced metafile of 200,000 ten-point lines, about 12.7 MB.
std::string LinesMetafile(const std::string &path) {
  HDC dc = CreateEnhMetaFileA(nullptr, path.c_str(), nullptr, nullptr);
  if (dc == nullptr) return {};
  POINT points[10];
  for (int line = 0; line < 200000; ++line) {
    for (int k = 0; k < 10; ++k)
      points[k] = POINT{(line % 400) * 25 + k * 20, (line / 400) * 20 + ((line + k) * 37 % 60)};
    Polyline(dc, points, 10);
  }
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  if (metafile == nullptr) return {};
  DeleteEnhMetaFile(metafile);
  return path;
}

std::string RgbaPicture(const std::string &path) {
  const std::vector<uint8_t> bytes = RgbaPngOfBands(10000, 10000);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out ? path : std::string();
}

// A plot of two points with the picture placed over it at 6 x 4 in (flags 256: a metafile); 0 when either failed.
int PlacedPicture(const std::string &picture, int flags = 0) {
  if (picture.empty()) return 0;
  const int document = PlotPoints(1, 2, false);
  const std::string words = "[InsertImage(\"" + picture + "\"," + std::to_string(flags) + ",0.5,0.5,6,4,255)]";
  return document > 0 && Korvex_Command(document, words.c_str()) == 1 ? document : 0;
}
int PlacedPhotograph() { return PlacedPicture(Photograph(setting().plotter.Home() + "/photograph.jpg")); }
int PlacedMetafile() { return PlacedPicture(LinesMetafile(setting().plotter.Home() + "/lines.emf"), 256); }
int PlacedRgba100M() { return PlacedPicture(RgbaPicture(setting().plotter.Home() + "/rgba.png")); }

// The work on the document, timed, while the other client asks; the plot is made once, untimed.
void MeasureBeside(benchmark::State &state, int (*plot)(), const std::function<bool(int document)> &work,
                   bool bitmaps = false) {
  Setting &s = setting();
  const int document = plot();
  const int pid = HeadlessPlotter::Pid();
  if (document <= 0 || pid <= 0) {
    state.SkipWithError("the plot failed");
    return;
  }
  // The new plot's window is drawn before the other client watches: that drawing is not the work's.
  Korvex_Command(document, "[Repaint()]");
  s.other.Idle();
  Waits worst;
  double peak = 0, base = 0;
  for (auto _ : state) {
    base = std::max(base, PeakMegabytes(pid, true));
    s.other.Watch(bitmaps);
    const bool done = work(document);
    const Waits w = s.other.Watched();
    peak = std::max(peak, PeakMegabytes(pid, false));
    if (w.longest > worst.longest) worst.longest = w.longest, worst.longestAt = w.longestAt;
    worst.statusLongest = std::max(worst.statusLongest, w.statusLongest);
    worst.bitmapLongest = std::max(worst.bitmapLongest, w.bitmapLongest);
    worst.answers += w.answers;
    if (!done) state.SkipWithError("the work failed");
  }
  state.counters["other_idle_ms"] = s.idle.idle;
  if (bitmaps) state.counters["bitmap_idle_ms"] = s.idle.bitmapIdle;
  state.counters["other_longest_ms"] = worst.longest;
  state.counters["other_longest_at_ms"] = worst.longestAt;
  state.counters["status_longest_ms"] = worst.statusLongest;
  if (bitmaps) state.counters["bitmap_longest_ms"] = worst.bitmapLongest;
  state.counters["other_answers"] = worst.answers;
  state.counters["peak_MB"] = peak;
  state.counters["base_MB"] = base;
  Korvex_Command(document, "[FileClose()]");
}

void BM_PrintBeside(benchmark::State &state, int (*plot)(), bool bitmaps) {
  const std::string words = "[FilePrint(\"PDF\",\"" + setting().plotter.Home() + "/print.pdf\")]";
  MeasureBeside(
      state, plot, [&](int document) { return Korvex_Command(document, words.c_str()) == 1; }, bitmaps);
}

void BM_SurfaceBitmapBeside(benchmark::State &state) {
  MeasureBeside(state, ShadedSurface1000, [](int document) {
    HBITMAP bitmap = Korvex_GetBitmap(document, 1920, 1080);
    if (bitmap == nullptr) return false;
    DeleteObject(bitmap);
    return true;
  });
}
BENCHMARK(BM_SurfaceBitmapBeside)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The 1000 x 1000 grid's 2,000,000 triangles, seen from above at a slant, filled in a shade of their height into a
// 1920 x 1080 image by Cairo alone.
void BM_SurfaceBitmapReference(benchmark::State &state) {
  constexpr int kSide = 1000;
  std::vector<double> z(static_cast<size_t>(kSide) * kSide);
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) z[static_cast<size_t>(j) * kSide + i] = std::sin(i / 100.0) * std::cos(j / 100.0);
  const auto at = [&](int i, int j, double &x, double &y) {
    x = 160 + (i + j * 0.5) * 1.0667;
    y = 980 - j * 0.6 - z[static_cast<size_t>(j) * kSide + i] * 150;
  };
  for (auto _ : state) {
    cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 1080);
    cairo_t *cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (int j = kSide - 2; j >= 0; --j)
      for (int i = 0; i + 1 < kSide; ++i) {
        double x[4], y[4];
        at(i, j, x[0], y[0]);
        at(i + 1, j, x[1], y[1]);
        at(i + 1, j + 1, x[2], y[2]);
        at(i, j + 1, x[3], y[3]);
        const double shade = 0.5 + 0.5 * z[static_cast<size_t>(j) * kSide + i];
        for (const std::array<int, 3> &corner : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
          cairo_move_to(cr, x[corner[0]], y[corner[0]]);
          cairo_line_to(cr, x[corner[1]], y[corner[1]]);
          cairo_line_to(cr, x[corner[2]], y[corner[2]]);
          cairo_close_path(cr);
          cairo_set_source_rgb(cr, shade, 0.3, 1 - shade);
          cairo_fill(cr);
        }
      }
    cairo_destroy(cr);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(image));
    cairo_surface_destroy(image);
  }
}
BENCHMARK(BM_SurfaceBitmapReference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

#define PRINT_BESIDE(name, plot)                                                                                     \
  BENCHMARK_CAPTURE(BM_PrintBeside, name, plot, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1); \
  BENCHMARK_CAPTURE(BM_PrintBeside, name##_bitmap_asked, plot, true)                                                 \
      ->Unit(benchmark::kMillisecond)                                                                                \
      ->UseRealTime()                                                                                                \
      ->Iterations(1)

PRINT_BESIDE(scatter_1M_symbols, Scatter1M);
PRINT_BESIDE(curves_100x10k, Curves100x10k);
PRINT_BESIDE(scattered_contour_20k, ScatteredContour20k);
PRINT_BESIDE(scatter3d_100k, Scatter3D100k);
PRINT_BESIDE(shaded_surface_1000x1000, ShadedSurface1000);
PRINT_BESIDE(curve_1M, Curve1M);
PRINT_BESIDE(photograph_6x4in, PlacedPhotograph);
PRINT_BESIDE(emf_12MB_6x4in, PlacedMetafile);
PRINT_BESIDE(rgba_100M_6x4in, PlacedRgba100M);

}  // namespace

BENCHMARK_MAIN();
