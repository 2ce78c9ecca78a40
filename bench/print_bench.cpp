// Printing to PDF under a clip of many boxes, as a labelled contour page prints: a page of 600 dots per inch whose
// clip is the plot less three slanted label boxes on each of twenty long lines (thousands of boxes, one per pixel
// row and edge), each line drawn under it with its end pixel and followed by its labels under the plain plot, written to a file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "winport.h"

namespace {

constexpr int kLines = 20, kPoints = 200;

POINT LinePoint(int k, int i) {
  return POINT{600 + i * 18, static_cast<LONG>(700 + k * 130 + 30 * std::sin(i / 20.0 + k))};
}

// The plot, 6 x 4.5 inches from one inch in, less boxes turned along the lines where their labels go.
HRGN HoledClip() {
  HRGN clip = CreateRectRgn(600, 600, 4200, 3300);
  for (int k = 0; k < kLines; ++k)
    for (int at : {40, 100, 160}) {
      const POINT centre = LinePoint(k, at);
      const double c = std::cos(0.3), s = std::sin(0.3), u[4] = {-120, 120, 120, -120}, v[4] = {-40, -40, 40, 40};
      POINT corners[4];
      for (int i = 0; i < 4; ++i)
        corners[i] =
            POINT{static_cast<LONG>(centre.x + u[i] * c - v[i] * s), static_cast<LONG>(centre.y + u[i] * s + v[i] * c)};
      HRGN hole = CreatePolygonRgn(corners, 4, WINDING);
      CombineRgn(clip, clip, hole, RGN_DIFF);
      DeleteObject(hole);
    }
  return clip;
}

void BM_PrintLabelledLinesUnderTheirHoles(benchmark::State &state) {
  char folder[] = "/tmp/print_bench_XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no folder for the output");
    return;
  }
  const std::string pdf = std::string(folder) + "/page.pdf";
  HRGN clip = HoledClip(), plot = CreateRectRgn(600, 600, 4200, 3300);
  std::vector<POINT> line(kPoints);
  for (auto _ : state) {
    HDC dc = CreateDCA("WINSPOOL", "PDF", nullptr, nullptr);
    DOCINFOA info{sizeof info, "bench", pdf.c_str(), nullptr, 0};
    if (dc == nullptr || StartDocA(dc, &info) <= 0 || StartPage(dc) <= 0) {
      state.SkipWithError("the PDF printer did not start a page");
      break;
    }
    HPEN pen = CreatePen(PS_SOLID, 4, RGB(0, 0, 200));
    HGDIOBJ old = SelectObject(dc, pen);
    for (int k = 0; k < kLines; ++k) {
      for (int i = 0; i < kPoints; ++i) line[i] = LinePoint(k, i);
      SelectClipRgn(dc, clip);
      Polyline(dc, line.data(), kPoints);
      SetPixel(dc, line.back().x, line.back().y, RGB(0, 0, 200));  // the line's end point, as contour lines set it
      SelectClipRgn(dc, plot);
      for (int at : {40, 100, 160}) TextOutA(dc, line[at].x - 60, line[at].y - 30, "120", 3);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
  }
  DeleteObject(clip);
  DeleteObject(plot);
  std::remove(pdf.c_str());
  std::remove(folder);
}
BENCHMARK(BM_PrintLabelledLinesUnderTheirHoles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
