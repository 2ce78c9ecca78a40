// Drawing throughput on a 1920 x 1080 32-bit DIB section: a 1,000,000-point polyline, 100,000 filled polygons and
// every pixel set one by one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "winport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

struct Surface {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  Surface() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

// A noisy curve across the whole width, as a plot of measured data draws it.
std::vector<POINT> curve(int n) {
  std::mt19937 rng(42);
  std::normal_distribution<double> noise(0, 40);
  std::vector<POINT> pts(n);
  for (int i = 0; i < n; ++i) {
    const double x = double(i) * (kWidth - 1) / (n - 1);
    const double y = kHeight / 2 + 300 * std::sin(x / 150) + noise(rng);
    pts[i] = POINT{static_cast<LONG>(x), static_cast<LONG>(std::clamp(y, 0.0, kHeight - 1.0))};
  }
  return pts;
}

void BM_Polyline1M(benchmark::State &state) {
  Surface s;
  const std::vector<POINT> pts = curve(1000000);
  for (auto _ : state) {
    Polyline(s.dc, pts.data(), static_cast<int>(pts.size()));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pts.size()));
}
BENCHMARK(BM_Polyline1M)->Unit(benchmark::kMillisecond);

void BM_Polygons100k(benchmark::State &state) {
  Surface s;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> px(0, kWidth - 1), py(0, kHeight - 1), size(3, 30);
  std::vector<std::vector<POINT>> polys(100000);
  for (auto &p : polys) {  // small hexagons and triangles scattered over the surface, like plot symbols and fills
    const int cx = px(rng), cy = py(rng), r = size(rng), n = (r % 2) ? 6 : 3;
    for (int k = 0; k < n; ++k)
      p.push_back(POINT{static_cast<LONG>(cx + r * std::cos(k * 6.2831853 / n)),
                        static_cast<LONG>(cy + r * std::sin(k * 6.2831853 / n))});
  }
  HBRUSH brush = CreateSolidBrush(RGB(30, 120, 200));
  SelectObject(s.dc, brush);
  for (auto _ : state) {
    for (const auto &p : polys) Polygon(s.dc, p.data(), static_cast<int>(p.size()));
    benchmark::ClobberMemory();
  }
  SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(polys.size()));
}
BENCHMARK(BM_Polygons100k)->Unit(benchmark::kMillisecond);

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

}  // namespace

BENCHMARK_MAIN();
