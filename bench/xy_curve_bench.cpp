// One XY curve of 1,000,000 (and 10,000,000) noisy points drawn by the document painter into a 1920 x 1080 32-bit
// DIB section and written as PNG, next to bare Cairo stroking the same points without anti-aliasing into an RGB24
// image surface and writing it as PNG.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "axes/number_format.h"
#include "commands/active_document.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "painter/draw_to_dc.h"
#include "winport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

std::string PngPath(const char *name) {
  const char *folder = std::getenv("TMPDIR");
  return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/" + name;
}

// X from 0 to 1, Y a sine with noise between -1.5 and 1.5, as measured data plots.
void Curve(long long n, double *x, double *y) {
  std::mt19937 rng(42);
  std::normal_distribution<double> noise(0, 0.1);
  for (long long i = 0; i < n; ++i) {
    x[i] = double(i) / double(n - 1);
    y[i] = std::sin(x[i] * 12.0) + noise(rng);
  }
}

// Document 1: one red curve of n points on a linear scale, fixed extents, no texts.
PlotDocument &MakeDocument(long long n) {
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  PlotDocument &d = *g_DocTable[1];
  std::memset(&d, 0, sizeof d);
  g_ActiveDocument = 1;
  int result = 0;
  kv_AllocateCurves(1, 1, static_cast<int>(n), result);
  if (result != 1) return d;
  Curve(n, &kv_X(d, 1, 1), &kv_Y(d, 1, 1));
  d.ScaleType = 1;
  d.NumCurves = 1;
  d.FirstCurveShown = d.LastCurveShown = 1;
  d.NumPoints[1] = static_cast<int>(n);
  d.DataXMin = 0, d.DataXMax = 1;
  d.Settled.YDataLow[1] = -2, d.Settled.YDataHigh[1] = 2;
  d.NumberFormatX = d.NumberFormatY = kFormatNone;
  d.GridType = 1;
  d.LineType[1] = 1;
  d.LineWidth[1] = 10;
  d.CurveColor[1] = static_cast<int32_t>(RGB(255, 0, 0));
  d.XSorted[1] = 1;
  return d;
}

struct Surface {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap;
  HGDIOBJ old;
  Surface() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

// Arguments: the number of points, and 1 to write the PNG file (0 draws only).
void BM_XYCurveToPng(benchmark::State &state) {
  MakeDocument(state.range(0));
  Surface s;
  const std::string path = PngPath("xy-curve-bench.png");
  for (auto _ : state) {
    const RECT whole{0, 0, kWidth, kHeight};
    FillRect(s.dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    kv_DrawDocumentToDC(kv_MakeDrawRequest(1, s.dc, s.dc, RECT{0, 0, kWidth - 1, kHeight - 1}, DrawPurpose::Window));
    if (state.range(1) != 0 && !winport_write_png(s.dc, path.c_str())) state.SkipWithError("write failed");
  }
  if (std::getenv("KEEP_BENCH_PNG") == nullptr) std::remove(path.c_str());
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XYCurveToPng)
    ->Args({1000000, 1})
    ->Args({10000000, 1})
    ->Args({1000000, 0})
    ->Args({10000000, 0})
    ->Unit(benchmark::kMillisecond);

// Reference: the same values mapped onto the same surface by an affine map and stroked by Cairo. Arguments: the
// number of points and how many go into one stroked path (0: all; Cairo's stroker slows down badly on one long
// self-crossing path, so 1024-point pieces, the size of the painter's batches, are the fair reference).
void BM_CairoCurveToPng(benchmark::State &state) {
  const long long n = state.range(0), piece = state.range(1) > 0 ? state.range(1) : n;
  double *x = static_cast<double *>(std::malloc(sizeof(double) * n));
  double *y = static_cast<double *>(std::malloc(sizeof(double) * n));
  Curve(n, x, y);
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t *cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  const std::string path = PngPath("cairo-curve-bench.png");
  const double left = 40, right = kWidth - 40, top = 20, bottom = kHeight - 40;
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    for (long long i = 0; i < n; ++i) {
      const double px = std::round(left + x[i] * (right - left)) + 0.5;
      const double py = std::round(bottom + (y[i] + 2) / 4 * (top - bottom)) + 0.5;
      if (i % piece == 0) {
        if (i > 0) {
          cairo_line_to(cr, px, py);
          cairo_stroke(cr);
        }
        cairo_move_to(cr, px, py);
      } else {
        cairo_line_to(cr, px, py);
      }
    }
    cairo_stroke(cr);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) state.SkipWithError("failed");
  }
  std::remove(path.c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  std::free(x);
  std::free(y);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CairoCurveToPng)
    ->Args({1000000, 1024})
    ->Args({10000000, 1024})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
