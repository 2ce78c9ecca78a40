// A 6000 x 6000 picture placed on a plot and drawn at 600 x 450 again and again, as the window and every picture of
// the document draw it, next to the same picture stretched whole from its full size each time with HALFTONE
// (a bare StretchDIBits of the loaded bitmap, BM_StretchWhole). Both report pictures drawn per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <winport.h>

#include <FreeImage.h>

#include "dib_surface.h"
#include "files/picture_files.h"
#include "pictures/image_library.h"

namespace {

constexpr int kSide = 6000, kDrawnWidth = 600, kDrawnHeight = 450;

// The picture file, made once: colour bands that change every 37 pixels.
const std::string &PicturePath() {
  static const std::string path = [] {
    const char *folder = std::getenv("TMPDIR");
    const std::string file = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/bench_picture.png";
    FIBITMAP *image = FreeImage_Allocate(kSide, kSide, 24);
    for (int y = 0; y < kSide; ++y) {
      BYTE *row = FreeImage_GetScanLine(image, y);
      for (int x = 0; x < kSide; ++x)
        row[3 * x] = static_cast<BYTE>(x / 37 * 11), row[3 * x + 1] = static_cast<BYTE>(y / 37 * 7),
                row[3 * x + 2] = static_cast<BYTE>((x + y) / 37 * 5);
    }
    FreeImage_Save(FIF_PNG, image, file.c_str());
    FreeImage_Unload(image);
    return file;
  }();
  return path;
}

void BM_PlacedPicture(benchmark::State &state) {
  uint32_t image = 0;
  kv_GetDIB_(nullptr, image, PicturePath().c_str());
  if (image == 0) return state.SkipWithError("the picture did not load");
  DibSurface surface(640, 480);
  for (auto _ : state) kv_DrawImageDIB_(surface.dc, image, 20, 15, kDrawnWidth, kDrawnHeight, 255);
  state.SetItemsProcessed(state.iterations());
  kv_DeleteDIB_(image);
}
BENCHMARK(BM_PlacedPicture)->Unit(benchmark::kMillisecond);

void BM_StretchWhole(benchmark::State &state) {
  FIBITMAP *bitmap = FreeImage_Load(FIF_PNG, PicturePath().c_str(), 0);
  if (bitmap == nullptr) return state.SkipWithError("the picture did not load");
  DibSurface surface(640, 480);
  SetStretchBltMode(surface.dc, HALFTONE);
  for (auto _ : state)
    StretchDIBits(surface.dc, 20, 15, kDrawnWidth, kDrawnHeight, 0, 0, kSide, kSide, FreeImage_GetBits(bitmap),
                  FreeImage_GetInfo(bitmap), DIB_RGB_COLORS, SRCCOPY);
  state.SetItemsProcessed(state.iterations());
  FreeImage_Unload(bitmap);
}
BENCHMARK(BM_StretchWhole)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
