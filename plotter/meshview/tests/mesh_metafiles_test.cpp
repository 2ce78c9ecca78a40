// A 3D view of scattered points, and of points with a fourth value, in contour lines drawn into metafiles: its
// pixels go in as one image at the resolution the picture is shown at (the reference device's pixels), not one
// entry per hundredth of a millimetre, and the played picture shows them.
#include <string>
#include <vector>

#include <winport.h>

#include "mesh_view_fixture.h"

namespace {

constexpr int kSide = 5080;  // two inches in hundredths of a millimetre

class MeshMetafileTest : public MeshPictureTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    MeshPictureTest::SetUp();
    Pyramid();
    if (GetParam() == kKindXYZV) {
      SetNodes(nodes_, kKindXYZV);
      for (size_t k = 0; k < nodes_.size(); ++k) Doc().PointData[k * 4 + 3] = nodes_[k][2];
    }
    Doc().ContourMethod = 1;  // contour lines, seen in 3D
    Doc().Settled.View3D = 1;
    Doc().Azimuth = 30, Doc().Elevation = 30;
  }
  // The bytes of every picture of a two-inch frame shown at the screen's resolution: a few times its pixels.
  static size_t ShownBytes(HDC screen) {
    const double side = 2.0 * GetDeviceCaps(screen, LOGPIXELSX);
    return static_cast<size_t>(8 * 4 * side * side);
  }
  static int Grey(const PixelCanvas &canvas) {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) n += canvas.at(x, y) == kGrey;
    return n;
  }
};

TEST_P(MeshMetafileTest, AnEnhancedMetafileHoldsTheViewAtTheShownResolution) {
  HDC screen = GetDC(nullptr);
  HDC emf = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
  ASSERT_NE(emf, nullptr);
  SetMapMode(emf, MM_ANISOTROPIC);
  EXPECT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(1, emf, screen, RECT{0, 0, kSide, kSide}, DrawPurpose::Picture)));
  HENHMETAFILE metafile = CloseEnhMetaFile(emf);
  ASSERT_NE(metafile, nullptr);
  EXPECT_LT(GetEnhMetaFileBits(metafile, 0, nullptr), ShownBytes(screen));
  ReleaseDC(nullptr, screen);
  PixelCanvas canvas(192, 192);
  const RECT all{0, 0, 192, 192};
  PlayEnhMetaFile(canvas.dc(), metafile, &all);
  DeleteEnhMetaFile(metafile);
  EXPECT_GT(Grey(canvas), 192 * 192 / 20);
}

TEST_P(MeshMetafileTest, AWindowsMetafileHoldsTheViewAtTheShownResolution) {
  HDC screen = GetDC(nullptr);
  HDC wmf = CreateMetaFileA(nullptr);
  ASSERT_NE(wmf, nullptr);
  SetMapMode(wmf, MM_ANISOTROPIC);
  SetWindowOrgEx(wmf, 0, 0, nullptr);
  EXPECT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(1, wmf, screen, RECT{0, 0, kSide, kSide}, DrawPurpose::Picture)));
  HMETAFILE metafile = CloseMetaFile(wmf);
  ASSERT_NE(metafile, nullptr);
  EXPECT_LT(GetMetaFileBitsEx(metafile, 0, nullptr), ShownBytes(screen));
  ReleaseDC(nullptr, screen);
  PixelCanvas canvas(192, 192);
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas.dc(), kSide, kSide, nullptr);
  SetViewportExtEx(canvas.dc(), 192, 192, nullptr);
  PlayMetaFile(canvas.dc(), metafile);
  SetMapMode(canvas.dc(), MM_TEXT);
  DeleteMetaFile(metafile);
  EXPECT_GT(Grey(canvas), 192 * 192 / 20);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeshMetafileTest, ::testing::Values(kKindScattered, kKindXYZV),
                         [](const ::testing::TestParamInfo<int> &info) {
                           return info.param == kKindXYZV ? std::string("FourthValues") : std::string("Scattered");
                         });

}  // namespace
