// A 3D surface of contour lines in metafiles: its fills go in as images at the resolution the picture is shown at
// (the reference device's pixels), not one entry per hundredth of a millimetre, and the played picture shows them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <winport.h>

#include "output/document_pictures.h"
#include "surface_fixture.h"

namespace {

constexpr COLORREF kFill = RGB(200, 200, 200);

class MetafileSurfaceTest : public SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    Grid(40, 40, 10, 10, [](double x, double y) { return std::sin(x) + std::cos(y); });
    doc().NumCurves = 1;
    doc().ContourMethod = 1;  // contour lines, seen in 3D
    doc().Settled.View3D = 1;
    doc().Azimuth = 30, doc().Elevation = 30;
    saved_ = kv_PictureSizes();
    kv_PictureSizes().PictureW = kv_PictureSizes().PictureH = 5080;  // two inches
  }
  void TearDown() override {
    kv_PictureSizes() = saved_;
    SurfaceTest::TearDown();
  }
  PictureSizes saved_{};
};

// The bytes of every picture of a two-inch frame shown at the screen's resolution: a few times its pixels.
size_t ShownBytes() {
  HDC screen = GetDC(nullptr);
  const double side = 2.0 * GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return static_cast<size_t>(8 * 4 * side * side);
}

// The pixel records of an enhanced metafile: pixels set one by one, and the largest side of an image's bitmap.
struct PixelRecords {
  int pixels = 0, images = 0;
  LONG side = 0;
};

PixelRecords RecordsOf(HENHMETAFILE metafile) {
  PixelRecords found;
  EnumEnhMetaFile(
      nullptr, metafile,
      [](HDC, HANDLETABLE *, const ENHMETARECORD *record, int, LPARAM data) {
        auto &f = *reinterpret_cast<PixelRecords *>(data);
        const auto *bytes = reinterpret_cast<const uint8_t *>(record);
        f.pixels += record->iType == 15;  // SetPixelV
        if (record->iType == 114) {       // AlphaBlend: its bitmap header's offset at byte 84
          uint32_t offset = 0;
          BITMAPINFOHEADER header{};
          std::memcpy(&offset, bytes + 84, sizeof offset);
          std::memcpy(&header, bytes + offset, sizeof header);
          ++f.images;
          f.side = std::max({f.side, header.biWidth, std::abs(header.biHeight)});
        }
        return 1;
      },
      &found, nullptr);
  return found;
}

TEST_F(MetafileSurfaceTest, AnEnhancedMetafileHoldsTheSurfaceAtTheShownResolution) {
  HENHMETAFILE metafile = kv_RecordEnhMetafile(1, "surface");
  ASSERT_NE(metafile, nullptr);
  const UINT bytes = GetEnhMetaFileBits(metafile, 0, nullptr);
  EXPECT_LT(bytes, ShownBytes());
  // Each block of the surface is one image no larger than the frame at the screen's resolution.
  const PixelRecords records = RecordsOf(metafile);
  HDC screen = GetDC(nullptr);
  const LONG shown = 2 * GetDeviceCaps(screen, LOGPIXELSX) + 1;
  ReleaseDC(nullptr, screen);
  EXPECT_GT(records.images, 0);
  EXPECT_LE(records.side, shown);
  EXPECT_EQ(records.pixels, 0);
  PixelCanvas canvas(192, 192);
  const RECT all{0, 0, 192, 192};
  PlayEnhMetaFile(canvas.dc(), metafile, &all);
  DeleteEnhMetaFile(metafile);
  int filled = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x) filled += canvas.at(x, y) == kFill;
  EXPECT_GT(filled, 192 * 192 / 20);
}

TEST_F(MetafileSurfaceTest, AWindowsMetafileHoldsTheSurfaceAtTheShownResolution) {
  PictureRequest request;
  request.document = 1;
  HGLOBAL block = kv_MakeMetafile(request);
  ASSERT_NE(block, nullptr);
  auto *picture = static_cast<METAFILEPICT *>(GlobalLock(block));
  HMETAFILE metafile = kv_HandleFrom<HMETAFILE>(picture->hMF);
  EXPECT_LT(GetMetaFileBitsEx(metafile, 0, nullptr), ShownBytes());
  PixelCanvas canvas(192, 192);
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas.dc(), picture->xExt, picture->yExt, nullptr);
  SetViewportExtEx(canvas.dc(), 192, 192, nullptr);
  PlayMetaFile(canvas.dc(), metafile);
  SetMapMode(canvas.dc(), MM_TEXT);
  int filled = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x) filled += canvas.at(x, y) == kFill;
  EXPECT_GT(filled, 192 * 192 / 20);
  DeleteMetaFile(metafile);
  GlobalUnlock(block);
  GlobalFree(block);
}

}  // namespace
