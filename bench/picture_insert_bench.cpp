// Large pictures inserted into a document of a headless korvexondo and drawn, each next to its reference in the same
// run: a 1920 x 1080 RGBA picture. For pictures of 100 megapixels (10000 x 10000: 8-bit palette with a transparent
// index, RGBA, RLE8 bitmap) and the reference, BM_InsertAndDraw times InsertImage and the first 800 x 600 bitmap of
// the document, BM_Redraw every later 800 x 600 bitmap of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <winport.h>

#include <korvexlib.h>

#include "costly_pictures.h"
#include "headless_plotter.h"
#include "plot_header.h"

namespace {

enum Kind { kReference, kPalette, kRgba, kRle };

struct Setting {
  HeadlessPlotter plotter{KORVEXONDO};
  std::vector<std::string> files;
  Setting() {
    const std::string at = plotter.Home() + "/picture_";
    const struct {
      const char *name;
      std::vector<uint8_t> bytes;
    } made[] = {
        {"reference.png", RgbaPngOfBands(1920, 1080)},
        {"palette.png", PalettePngOfBands(10000, 10000)},
        {"rgba.png", RgbaPngOfBands(10000, 10000)},
        {"rle.bmp", Rle8BmpOfBands(10000, 10000)},
    };
    for (const auto &m : made) {
      files.push_back(at + m.name);
      WriteBytes(files.back(), m.bytes);
    }
  }
};

Setting &setting() {
  static Setting s;
  return s;
}

int PlotTwoPoints() {
  KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
  h.NP[0] = 2;
  h.LineType[0] = 1;
  double x[] = {0, 1}, y[] = {0, 1};
  return Korvex_Plot8(&h, x, y, nullptr);
}

bool Insert(int document, Kind kind) {
  const std::string command = "[InsertImage(\"" + setting().files[kind] + "\")]";
  return Korvex_Command(document, command.c_str()) == 1;
}

bool Draw(int document) {
  HBITMAP bitmap = Korvex_GetBitmap(document, 800, 600);
  if (bitmap == nullptr) return false;
  DeleteObject(bitmap);
  return true;
}

void Close(int document) {
  if (document > 0) Korvex_Command(document, "[FileClose()]");
}

void BM_InsertAndDraw(benchmark::State &state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  setting();
  for (auto _ : state) {
    state.PauseTiming();
    const int document = PlotTwoPoints();
    state.ResumeTiming();
    const bool drawn = document > 0 && Insert(document, kind) && Draw(document);
    state.PauseTiming();
    Close(document);
    if (!drawn) {
      state.SkipWithError("inserting or drawing failed");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertAndDraw)
    ->ArgName("picture")
    ->DenseRange(kReference, kRle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_Redraw(benchmark::State &state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  setting();
  const int document = PlotTwoPoints();
  if (document <= 0 || !Insert(document, kind) || !Draw(document))
    return state.SkipWithError("inserting or drawing failed");
  for (auto _ : state)
    if (!Draw(document)) {
      state.SkipWithError("drawing failed");
      break;
    }
  Close(document);
}
BENCHMARK(BM_Redraw)->ArgName("picture")->DenseRange(kReference, kRle)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
