// Drawing throughput on a 1920 x 1080 32-bit DIB section: a 1,000,000-point polyline, 100,000 filled polygons,
// every pixel set one by one and the picture written as PNG; each next to bare Cairo doing the same on an RGB24 image
// surface without anti-aliasing. And short lines on a large one-bit mask, each drawn by a call of its own.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dib_surface.h"
#include "winport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

struct Surface : DibSurface {
  Surface() : DibSurface(kWidth, kHeight) {}
};

// A curve across the whole width, as a plot of measured data draws it, with noise of the given spread in pixels.
std::vector<POINT> curve(int n, double spread = 40) {
  std::mt19937 rng(42);
  std::normal_distribution<double> noise(0, spread);
  std::vector<POINT> pts(n);
  for (int i = 0; i < n; ++i) {
    const double x = double(i) * (kWidth - 1) / (n - 1);
    const double y = kHeight / 2 + 300 * std::sin(x / 150) + (spread > 0 ? noise(rng) : 0.0);
    pts[i] = POINT{static_cast<LONG>(x), static_cast<LONG>(std::clamp(y, 0.0, kHeight - 1.0))};
  }
  return pts;
}

// The same surface for bare Cairo: one-pixel lines through pixel centres, no anti-aliasing.
struct CairoSurface {
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t *cr = cairo_create(surface);
  CairoSurface() {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0, 0, 0);
  }
  ~CairoSurface() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void path(const std::vector<POINT> &pts, bool closed) {
    cairo_move_to(cr, pts[0].x + 0.5, pts[0].y + 0.5);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x + 0.5, pts[i].y + 0.5);
    if (closed) cairo_close_path(cr);
  }
};

// Argument: the noise in pixels (0: a smooth curve).
void BM_Polyline1M(benchmark::State &state) {
  Surface s;
  const std::vector<POINT> pts = curve(1000000, static_cast<double>(state.range(0)));
  for (auto _ : state) {
    Polyline(s.dc, pts.data(), static_cast<int>(pts.size()));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pts.size()));
}
BENCHMARK(BM_Polyline1M)->Arg(40)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CairoPolyline1M(benchmark::State &state) {
  CairoSurface s;
  const std::vector<POINT> pts = curve(1000000, static_cast<double>(state.range(0)));
  for (auto _ : state) {
    s.path(pts, false);
    cairo_stroke(s.cr);
    cairo_surface_flush(s.surface);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pts.size()));
}
BENCHMARK(BM_CairoPolyline1M)->Arg(40)->Arg(0)->Unit(benchmark::kMillisecond);

// Small hexagons and triangles scattered over the surface, like plot symbols and fills.
const std::vector<std::vector<POINT>> &polygons() {
  static const std::vector<std::vector<POINT>> polys = [] {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> px(0, kWidth - 1), py(0, kHeight - 1), size(3, 30);
    std::vector<std::vector<POINT>> out(100000);
    for (auto &p : out) {
      const int cx = px(rng), cy = py(rng), r = size(rng), n = (r % 2) ? 6 : 3;
      for (int k = 0; k < n; ++k)
        p.push_back(POINT{static_cast<LONG>(cx + r * std::cos(k * 6.2831853 / n)),
                          static_cast<LONG>(cy + r * std::sin(k * 6.2831853 / n))});
    }
    return out;
  }();
  return polys;
}

// Argument: 1 draws the outline with a black one-pixel pen, 0 fills only.
void BM_Polygons100k(benchmark::State &state) {
  Surface s;
  const auto &polys = polygons();
  HBRUSH brush = CreateSolidBrush(RGB(30, 120, 200));
  SelectObject(s.dc, brush);
  if (state.range(0) == 0) SelectObject(s.dc, GetStockObject(NULL_PEN));
  for (auto _ : state) {
    for (const auto &p : polys) Polygon(s.dc, p.data(), static_cast<int>(p.size()));
    benchmark::ClobberMemory();
  }
  SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(s.dc, GetStockObject(BLACK_PEN));
  DeleteObject(brush);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(polys.size()));
}
BENCHMARK(BM_Polygons100k)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CairoPolygons100k(benchmark::State &state) {
  CairoSurface s;
  const auto &polys = polygons();
  const bool outline = state.range(0) != 0;
  for (auto _ : state) {
    for (const auto &p : polys) {
      s.path(p, true);
      cairo_set_source_rgb(s.cr, 30 / 255.0, 120 / 255.0, 200 / 255.0);
      if (!outline) {
        cairo_fill(s.cr);
        continue;
      }
      cairo_fill_preserve(s.cr);
      cairo_set_source_rgb(s.cr, 0, 0, 0);
      cairo_stroke(s.cr);
    }
    cairo_surface_flush(s.surface);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(polys.size()));
}
BENCHMARK(BM_CairoPolygons100k)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

std::string pngPath(const char *name) {
  const char *folder = std::getenv("TMPDIR");
  return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/" + name;
}

// Writing the plotted curve as PNG.
void BM_WritePng(benchmark::State &state) {
  Surface s;
  const std::vector<POINT> pts = curve(1000000);
  Polyline(s.dc, pts.data(), static_cast<int>(pts.size()));
  const std::string path = pngPath("winport-bench.png");
  for (auto _ : state)
    if (!winport_write_png(s.dc, path.c_str())) state.SkipWithError("write failed");
  std::remove(path.c_str());
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);

void BM_CairoWritePng(benchmark::State &state) {
  CairoSurface s;
  s.path(curve(1000000), false);
  cairo_stroke(s.cr);
  cairo_surface_flush(s.surface);
  const std::string path = pngPath("cairo-bench.png");
  for (auto _ : state)
    if (cairo_surface_write_to_png(s.surface, path.c_str()) != CAIRO_STATUS_SUCCESS) state.SkipWithError("failed");
  std::remove(path.c_str());
}
BENCHMARK(BM_CairoWritePng)->Unit(benchmark::kMillisecond);

void BM_SetPixelFrame(benchmark::State &state) {  // a contour band or surface plot colours pixel by pixel
  Surface s;
  for (auto _ : state) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) SetPixel(s.dc, x, y, RGB(x & 255, y & 255, (x + y) & 255));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kWidth) * kHeight);
}
BENCHMARK(BM_SetPixelFrame)->Unit(benchmark::kMillisecond);

// A symbol's mask: 100 short lines, one call each, on a 1500 x 1500 one-bit DIB section (the size a plot symbol's
// mask takes in a metafile), next to bare Cairo drawing them on an A1 surface.
void BM_MaskLines(benchmark::State &state) {
  constexpr int kSide = 1500;
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{};
  info.header = {sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
  info.colours[0] = {255, 255, 255, 0};
  void *bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO *>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, mask);
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) {
      MoveToEx(dc, 700 + i, 700, nullptr);
      LineTo(dc, 700 + i, 760);
    }
  SelectObject(dc, old);
  DeleteObject(mask);
  DeleteDC(dc);
}
BENCHMARK(BM_MaskLines)->Unit(benchmark::kMillisecond);

void BM_CairoMaskLines(benchmark::State &state) {
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_A1, 1500, 1500);
  cairo_t *cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) {
      cairo_move_to(cr, 700.5 + i, 700);
      cairo_line_to(cr, 700.5 + i, 760);
      cairo_stroke(cr);
    }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoMaskLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
