// A 3D surface of contour lines in metafiles: its fills go in as images at the resolution the picture is shown at
// (the reference device's pixels), not one entry per hundredth of a millimetre, and the played picture shows them.
#include <cmath>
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
    doc().View3D = 1;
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

TEST_F(MetafileSurfaceTest, AnEnhancedMetafileHoldsTheSurfaceAtTheShownResolution) {
  HENHMETAFILE metafile = kv_RecordEnhMetafile(1, "surface");
  ASSERT_NE(metafile, nullptr);
  const UINT bytes = GetEnhMetaFileBits(metafile, 0, nullptr);
  EXPECT_LT(bytes, ShownBytes());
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
