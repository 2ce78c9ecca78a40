// A bar chart of 100,000 bars and a vector plot of 1,000,000 arrows drawn by the document painter into a 1920 x 1080
// 32-bit DIB section, each next to bare Cairo drawing the same rectangles, or the same lines and arrowheads,
// without anti-aliasing into an RGB24 image surface.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "axes/number_format.h"
#include "dib_surface.h"
#include "commands/active_document.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "painter/draw_to_dc.h"
#include "winport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kBars = 100000, kArrows = 1000000;
constexpr double kPi = 3.14159265358979323846;

// The document painted into a white full-screen DIB section.
void Paint(DibSurface &s) {
  PatBlt(s.dc, 0, 0, kWidth, kHeight, WHITENESS);
  kv_DrawDocumentToDC(kv_MakeDrawRequest(1, s.dc, s.dc, RECT{0, 0, kWidth - 1, kHeight - 1}, DrawPurpose::Window));
}

struct CairoImage {
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t *cr = cairo_create(surface);
  CairoImage() {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
  }
  ~CairoImage() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void Clear() {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
};

// Document 1 with `curves` allocated curves of n points each, on a fixed linear scale without texts.
PlotDocument &MakeDocument(int curves, int n, int scale) {
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  PlotDocument &d = *g_DocTable[1];
  std::memset(&d, 0, sizeof d);
  g_ActiveDocument = 1;
  int result = 0;
  kv_AllocateCurves(1, curves, n, result);
  d.ScaleType = static_cast<uint8_t>(scale);
  d.NumCurves = curves;
  d.FirstCurveShown = 1;
  d.LastCurveShown = curves;
  for (int k = 1; k <= curves; ++k) {
    d.NumPoints[k] = n;
    d.LineType[k] = 1;
    d.LineWidth[k] = 10;
    d.CurveColor[k] = static_cast<int32_t>(RGB(255, 0, 0));
  }
  d.NumberFormatX = d.NumberFormatY = kFormatNone;
  return d;
}

// Heights of the bars, between 0.5 and 1.
std::vector<double> Heights(int n) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> u(0.5, 1);
  std::vector<double> h(n);
  for (double &v : h) v = u(rng);
  return h;
}

void BM_BarChart(benchmark::State &state) {
  PlotDocument &d = MakeDocument(1, kBars, 9);
  const std::vector<double> h = Heights(kBars);
  for (int i = 1; i <= kBars; ++i) kv_X(d, i, 1) = i, kv_Y(d, i, 1) = h[i - 1];
  d.DataXMin = 0.5, d.DataXMax = kBars + 0.5;
  d.Settled.YDataLow[1] = 0, d.Settled.YDataHigh[1] = 1;
  d.FillStyle[1] = 1;
  d.BarWidth = d.BarGroupWidth = 1;
  DibSurface s(kWidth, kHeight);
  for (auto _ : state) Paint(s);
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  state.SetItemsProcessed(state.iterations() * kBars);
}
BENCHMARK(BM_BarChart)->Unit(benchmark::kMillisecond);

// The same bars as solid rectangles outlined in black, one pixel wide at the least, over the plot area of the chart.
void BM_CairoBars(benchmark::State &state) {
  const std::vector<double> h = Heights(kBars);
  CairoImage image;
  const double left = 60, right = kWidth - 30, top = 20, bottom = kHeight - 50;
  const double step = (right - left) / kBars;
  for (auto _ : state) {
    image.Clear();
    for (int i = 0; i < kBars; ++i) {
      const double x0 = std::round(left + i * step), x1 = std::max(x0 + 1, std::round(left + (i + 1) * step));
      const double y = std::round(bottom - h[i] * (bottom - top));
      cairo_rectangle(image.cr, x0 + 0.5, y + 0.5, x1 - x0, bottom - y);
      cairo_set_source_rgb(image.cr, 1, 0, 0);
      cairo_fill_preserve(image.cr);
      cairo_set_source_rgb(image.cr, 0, 0, 0);
      cairo_stroke(image.cr);
    }
  }
  state.SetItemsProcessed(state.iterations() * kBars);
}
BENCHMARK(BM_CairoBars)->Unit(benchmark::kMillisecond);

// Arrows on a 1000 x 1000 grid, their angles turning across the grid.
struct Field {
  std::vector<double> x, y, angle;
  Field() : x(kArrows), y(kArrows), angle(kArrows) {
    for (int i = 0; i < kArrows; ++i) {
      x[i] = i % 1000, y[i] = i / 1000;
      angle[i] = std::fmod(0.37 * i, 360.0);
    }
  }
};

void BM_VectorPlot(benchmark::State &state) {
  PlotDocument &d = MakeDocument(3, kArrows, 1);
  const Field f;
  for (int i = 1; i <= kArrows; ++i) {
    kv_X(d, i, 1) = f.x[i - 1], kv_Y(d, i, 1) = f.y[i - 1];
    kv_X(d, i, 2) = f.x[i - 1], kv_Y(d, i, 2) = f.angle[i - 1];
    kv_X(d, i, 3) = f.x[i - 1], kv_Y(d, i, 3) = 1;
  }
  d.DataXMin = -1, d.DataXMax = 1000;
  d.Settled.YDataLow[1] = -1, d.Settled.YDataHigh[1] = 1000;
  d.HoldsVectorAngles[2] = d.HoldsVectorMagnitudes[3] = 1;
  VectorSettings &v = d.Vectors[1];
  v.AngleCurve = 2, v.MagnitudeCurve = 3, v.NumColors = 2;
  v.Colors[0] = v.Colors[1] = -1;
  v.LengthLow = v.LengthHigh = 100;
  d.VectorPlotOptions = 1;
  d.VectorArrowHeight = 50;
  DibSurface s(kWidth, kHeight);
  for (auto _ : state) Paint(s);
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  state.SetItemsProcessed(state.iterations() * kArrows);
}
BENCHMARK(BM_VectorPlot)->Unit(benchmark::kMillisecond);

// The same arrows: a one-pixel line from the tail and a filled triangular head, in device units of a 96 dpi screen.
void BM_CairoArrows(benchmark::State &state) {
  const Field f;
  CairoImage image;
  const double left = 60, right = kWidth - 30, top = 20, bottom = kHeight - 50;
  const double length = 9.6, head = 4, half = 1;
  for (auto _ : state) {
    image.Clear();
    cairo_set_source_rgb(image.cr, 1, 0, 0);
    for (int i = 0; i < kArrows; ++i) {
      const double px = std::round(left + (f.x[i] + 1) / 1001 * (right - left));
      const double py = std::round(bottom - (f.y[i] + 1) / 1001 * (bottom - top));
      const double a = f.angle[i] * kPi / 180, c = std::cos(a), sn = std::sin(a);
      const double hx = px + std::round(length * c), hy = py - std::round(length * sn);
      cairo_move_to(image.cr, hx, hy);
      cairo_line_to(image.cr, hx - head * c + half * sn, hy + head * sn + half * c);
      cairo_line_to(image.cr, hx - head * c - half * sn, hy + head * sn - half * c);
      cairo_close_path(image.cr);
      cairo_fill(image.cr);
      cairo_move_to(image.cr, hx - head * c + 0.5, hy + head * sn + 0.5);
      cairo_line_to(image.cr, px + 0.5, py + 0.5);
      cairo_stroke(image.cr);
    }
  }
  state.SetItemsProcessed(state.iterations() * kArrows);
}
BENCHMARK(BM_CairoArrows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
