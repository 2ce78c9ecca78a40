// Printing through the client library to the "PDF" printer of a headless korvexondo, each kind next to its
// reference in the same run: a 31 x 31 grid (as contour lines, as a shaded 3D surface and as shaded bands, the two
// shaded ones printed as one bitmap of the page), 400 scattered points and an XY plot of 100 points printed with
// FilePrint, next to bare Cairo drawing the grid's 30 x 30 cells into a bitmap of the page at the printer's 600
// dots an inch (halved to at most 4096 pixels a side, as the printer's bitmap is) and writing it as a one-page PDF.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include <winport.h>

#include <korvexlib.h>

#include "headless_plotter.h"

namespace {

constexpr int kSide = 31;  // grid nodes a side
constexpr int kScattered = 400;

struct Setting {
  HeadlessPlotter plotter{KORVEXONDO};
};

Setting &setting() {
  static Setting s;
  return s;
}

double Height(double x, double y) { return std::sin(x) * std::cos(y); }

KorvexPlotHeader Header(int format, int max_curves, int max_points) {
  KorvexPlotHeader h{};
  h.Version = 4;
  h.DataFormat = format;
  h.MaxCurves = max_curves;
  h.MaxPoints = max_points;
  h.NumCurves = 1;
  h.Scale = 1;
  return h;
}

int PlotGrid() {
  KorvexPlotHeader h = Header(KORVEX_GRID, kSide - 1, kSide - 1);
  std::vector<double> extents{0, 0, 10, 10}, z;
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) z.push_back(Height(i / 3.0, j / 3.0));
  return Korvex_Plot8(&h, extents.data(), z.data(), nullptr);
}

// The grid drawn in a style of its own: the words given, sent after the plot.
template <const char *kWords>
int PlotGridAs() {
  const int document = PlotGrid();
  return document > 0 && Korvex_Command(document, kWords) == 1 ? document : -1;
}
constexpr char kShadedSurface[] = "[ContourMethod(0)][Contour3D(1)]";
constexpr char kShadedContour[] = "[ContourMethod(0)]";

int PlotScattered() {
  KorvexPlotHeader h = Header(KORVEX_SCATTERED, 1, kScattered);
  h.NP[0] = kScattered;
  std::vector<double> none{0}, xyz;
  for (int k = 0; k < kScattered; ++k) {
    const double x = (k * 37 % kScattered) / 40.0, y = (k * 91 % kScattered) / 40.0;
    xyz.insert(xyz.end(), {x, y, Height(x, y)});
  }
  return Korvex_Plot8(&h, none.data(), xyz.data(), nullptr);
}

int PlotXY() {
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 100);
  h.NP[0] = 100;
  h.LineType[0] = 1;
  std::vector<double> x, y;
  for (int i = 0; i < 100; ++i) x.push_back(i), y.push_back(std::sin(i / 10.0));
  return Korvex_Plot8(&h, x.data(), y.data(), nullptr);
}

// The document's print to a PDF file, timed; the plot is made once, untimed.
void BM_Print(benchmark::State &state, int (*plot)()) {
  const Setting &s = setting();
  const int document = plot();
  if (document <= 0) {
    state.SkipWithError("the plot failed");
    return;
  }
  const std::string words = "[FilePrint(\"PDF\",\"" + s.plotter.Home() + "/print.pdf\")]";
  for (auto _ : state)
    if (Korvex_Command(document, words.c_str()) != 1) state.SkipWithError("the print failed");
  Korvex_Command(document, "[FileClose()]");
}
BENCHMARK_CAPTURE(BM_Print, grid_31x31, PlotGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_Print, grid_31x31_shaded_surface, PlotGridAs<kShadedSurface>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Print, grid_31x31_shaded_contour, PlotGridAs<kShadedContour>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Print, scattered_400, PlotScattered)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_Print, xy_100, PlotXY)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

cairo_status_t Discard(void *, const unsigned char *, unsigned int) { return CAIRO_STATUS_SUCCESS; }

// The reference: the grid's cells filled by bare Cairo into an A4 page's bitmap at 600 dots an inch halved to at
// most 4096 pixels a side (2480 x 3508), written as the image of a one-page PDF.
void BM_CairoPageBitmapToPdf(benchmark::State &state) {
  constexpr int kWidth = 2480, kHeight = 3508;
  constexpr double kPageW = 595.28, kPageH = 841.89;  // points
  for (auto _ : state) {
    cairo_surface_t *bitmap = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t *cr = cairo_create(bitmap);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double cell = static_cast<double>(kWidth) / (kSide - 1);
    for (int j = 0; j + 1 < kSide; ++j)
      for (int i = 0; i + 1 < kSide; ++i) {
        const double v = (Height(i / 3.0, j / 3.0) + 1) / 2;
        cairo_set_source_rgb(cr, v, 0.2, 1 - v);
        cairo_rectangle(cr, i * cell, j * cell, cell, cell);
        cairo_fill(cr);
      }
    cairo_destroy(cr);
    cairo_surface_t *pdf = cairo_pdf_surface_create_for_stream(Discard, nullptr, kPageW, kPageH);
    cairo_t *page = cairo_create(pdf);
    cairo_scale(page, kPageW / kWidth, kPageH / kHeight);
    cairo_set_source_surface(page, bitmap, 0, 0);
    cairo_paint(page);
    cairo_show_page(page);
    cairo_destroy(page);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    cairo_surface_destroy(bitmap);
  }
}
BENCHMARK(BM_CairoPageBitmapToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
