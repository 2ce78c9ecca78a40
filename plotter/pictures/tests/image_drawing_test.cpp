// A background image drawn by its record: crop rectangle, key colour and opacity, read back from the pixels.
#include <dlfcn.h>
#include <strings.h>

#include <cstdlib>
#include <string>

#include <winport.h>

#include <FreeImage.h>

#include "pictures/image_library.h"
#include "costly_pictures.h"
#include "pixel_canvas.h"
#include "program_fixture.h"
#include "test_images.h"
#include "files/picture_files.h"

// While set, "msimg32.dll" is missing: the program's calls of LoadLibraryA reach this one before the layer's.
bool g_NoBlendLibrary = false;

extern "C" HMODULE WINAPI LoadLibraryA(LPCSTR name) {
  using Entry = HMODULE(WINAPI *)(LPCSTR);
  static const auto layer = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "LoadLibraryA"));
  if (g_NoBlendLibrary && name != nullptr && strcasecmp(name, "msimg32.dll") == 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return layer(name);
}

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class ImageDrawingTest : public ProgramTest {
 protected:
  void Load(const TestImage &shape) {
    shape_ = shape;
    const std::string path = home_ + "/picture.png";
    ASSERT_TRUE(WriteTestImage(path, shape));
    kv_GetDIB_(nullptr, bg_.ImageHandle, path.c_str());
    ASSERT_NE(bg_.ImageHandle, 0u);
    bg_.Opacity = 255;
    bg_.TransparentColor = -1;
  }
  void TearDown() override {
    kv_DeleteDIB_(bg_.ImageHandle);
    ProgramTest::TearDown();
  }
  TestImage shape_;
  BackgroundImage bg_{};
};

int Channel(COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// The source rectangle: the crop rectangle when it lies inside the image in order, else the whole image. The plain
// copy covers right - left + 1 columns, so a target one pixel smaller than the source copies pixel for pixel.
TEST_F(ImageDrawingTest, TheCropRectangleAppliesOnlyInsideTheImage) {
  struct Case {
    int flags;
    int crop[4];    // left, top, right, bottom
    int source[4];  // x, y, width, height drawn
  } cases[] = {
      {0, {1, 1, 3, 2}, {1, 1, 3, 2}},  {1, {1, 1, 3, 2}, {0, 0, 6, 4}},  // full extents
      {0, {1, 1, 6, 2}, {0, 0, 6, 4}},                                    // right equal to the width
      {0, {2, 1, 2, 3}, {0, 0, 6, 4}},                                    // left equal to right
      {0, {0, 2, 5, 1}, {0, 0, 6, 4}},                                    // bottom above top
      {0, {-1, 0, 2, 3}, {0, 0, 6, 4}}, {0, {0, 0, 5, 3}, {0, 0, 6, 4}},
  };
  Load({6, 4, 24});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.crop[0] * 1000 + c.crop[1] * 100 + c.crop[2] * 10 + c.crop[3] + c.flags * 10000);
    PixelCanvas canvas(10, 8);
    bg_.ImageFlags = c.flags;
    bg_.CropX1 = c.crop[0], bg_.CropY1 = c.crop[1], bg_.CropX2 = c.crop[2], bg_.CropY2 = c.crop[3];
    const int left = 2, top = 1, w = c.source[2], h = c.source[3];
    kv_DrawDIB_(canvas.dc(), bg_, left, top, left + w - 1, top + h - 1);
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) {
        const bool inside = x >= left && x < left + w && y >= top && y < top + h;
        const COLORREF want = inside ? TestPixel(shape_, c.source[0] + x - left, c.source[1] + y - top) : kWhite;
        ASSERT_EQ(canvas.at(x, y), want) << x << "," << y;
      }
  }
}

// Opaque with a key colour: key pixels keep what was under them (a blit one pixel narrower than the copy). At 128:
// other pixels become (128 picture + 127 underlying) / 256 per channel.
TEST_F(ImageDrawingTest, AKeyColourLeavesItsPixelsAndOpacityBlendsTheOthers) {
  struct Case {
    int opacity;
    bool keyed;
  } cases[] = {{255, true}, {128, true}, {128, false}, {0, false}};
  Load({4, 4, 24});
  const COLORREF key = TestPixel(shape_, 1, 2);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.opacity * 10 + c.keyed);
    PixelCanvas canvas(6, 6);
    bg_.ImageFlags = 1;
    bg_.Opacity = c.opacity;
    bg_.TransparentColor = c.keyed ? static_cast<int32_t>(key) : -1;
    kv_DrawDIB_(canvas.dc(), bg_, 1, 1, 5, 5);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const COLORREF picture = TestPixel(shape_, x, y), got = canvas.at(x + 1, y + 1);
        if (c.keyed && picture == key) {
          EXPECT_EQ(got, kWhite) << x << "," << y;
          continue;
        }
        for (int shift : {0, 8, 16}) {
          const int p = Channel(picture, shift);
          const int want = c.opacity == 255 ? p : (c.opacity * p + (255 - c.opacity) * 255) / 256;
          EXPECT_LE(std::abs(Channel(got, shift) - want), c.keyed ? 0 : 1) << x << "," << y << " channel " << shift;
        }
      }
    EXPECT_EQ(canvas.at(5, 5), kWhite);
  }
}

// Images with alpha of their own blend by it (premultiplied over the target); an 8-bit image's transparent entry
// leaves the target as it was.
TEST_F(ImageDrawingTest, TransparentImagesBlendByTheirOwnAlpha) {
  for (const TestImage &shape : {TestImage{4, 2, 32}, TestImage{4, 2, 8, 2}}) {
    SCOPED_TRACE(shape.bpp);
    kv_DeleteDIB_(bg_.ImageHandle);
    Load(shape);
    bg_.ImageFlags = 1;
    PixelCanvas canvas(4, 2);
    kv_DrawDIB_(canvas.dc(), bg_, 0, 0, 4, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        const COLORREF picture = TestPixel(shape, x, y), got = canvas.at(x, y);
        const int alpha = shape.bpp == 8 ? (picture == TestPixel(shape, 2, 0) ? 0 : 255) : TestAlpha(shape, x, y);
        for (int shift : {0, 8, 16}) {
          const int want = (Channel(picture, shift) * alpha + 255 * (255 - alpha)) / 255;
          EXPECT_LE(std::abs(Channel(got, shift) - want), 2) << x << "," << y << " channel " << shift;
        }
      }
  }
}

// Without "msimg32.dll" every way of drawing but the colour-keyed blend becomes the plain copy: key colour, opacity
// and the image's own alpha are left aside, and the copy covers right - left + 1 columns. A placed picture is copied
// likewise.
TEST_F(ImageDrawingTest, WithoutTheSystemImageLibraryAllButTheKeyedBlendCopy) {
  struct Case {
    TestImage shape;
    int opacity;
    bool keyed, copied;
  } cases[] = {
      {{4, 4, 24}, 255, true, true},   // a transparent blit
      {{4, 4, 24}, 128, false, true},  // a blend at constant alpha
      {{4, 4, 32}, 255, false, true},  // a blend by the image's alpha
      {{4, 4, 24}, 128, true, false},  // the keyed blend is the program's own
  };
  g_NoBlendLibrary = true;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.shape.bpp * 1000 + c.opacity * 10 + c.keyed);
    kv_DeleteDIB_(bg_.ImageHandle);
    Load(c.shape);
    const COLORREF key = TestPixel(shape_, 1, 2);
    bg_.ImageFlags = 1;
    bg_.Opacity = c.opacity;
    bg_.TransparentColor = c.keyed ? static_cast<int32_t>(key) : -1;
    PixelCanvas background(6, 6), placed(6, 6);
    const int edge = c.copied ? 4 : 5;
    kv_DrawDIB_(background.dc(), bg_, 1, 1, edge, edge);
    kv_DrawImageDIB_(placed.dc(), bg_.ImageHandle, 1, 1, 4, 4, c.opacity);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const COLORREF picture = TestPixel(shape_, x, y);
        const bool keptUnder = !c.copied && picture == key;
        if (c.copied || keptUnder) {
          EXPECT_EQ(background.at(x + 1, y + 1), keptUnder ? kWhite : picture) << x << "," << y;
        }
        EXPECT_EQ(placed.at(x + 1, y + 1), picture) << x << "," << y;
      }
    EXPECT_EQ(background.at(5, 5), kWhite);
  }
  g_NoBlendLibrary = false;
}

// A picture larger than it is drawn, placed or behind the plot, is drawn from a copy at the drawn size: each drawn
// pixel is the mean of the block of the picture it covers, at every size in turn, copied or blended.
TEST_F(ImageDrawingTest, APictureDrawnSmallerShowsTheMeanOfEachBlock) {
  constexpr int kBlocks = 4, kBlock = 12;
  auto colour = [](int bx, int by) { return RGB(40 + 60 * bx, 200 - 50 * by, 20 + 30 * (bx + by)); };
  FIBITMAP *picture = FreeImage_Allocate(kBlocks * kBlock, kBlocks * kBlock, 24);
  ASSERT_NE(picture, nullptr);
  for (int y = 0; y < kBlocks * kBlock; ++y) {
    BYTE *row = FreeImage_GetScanLine(picture, kBlocks * kBlock - 1 - y);
    for (int x = 0; x < kBlocks * kBlock; ++x) {
      const COLORREF c = colour(x / kBlock, y / kBlock);
      row[3 * x + FI_RGBA_RED] = GetRValue(c), row[3 * x + FI_RGBA_GREEN] = GetGValue(c);
      row[3 * x + FI_RGBA_BLUE] = GetBValue(c);
    }
  }
  const std::string path = home_ + "/blocks.png";
  ASSERT_TRUE(FreeImage_Save(FIF_PNG, picture, path.c_str()));
  FreeImage_Unload(picture);
  kv_GetDIB_(nullptr, bg_.ImageHandle, path.c_str());
  ASSERT_NE(bg_.ImageHandle, 0u);
  bg_.ImageFlags = 1;  // the whole picture, no key colour
  bg_.TransparentColor = -1;
  for (const int size : {kBlocks, 2 * kBlocks, kBlocks, 3 * kBlocks}) {
    for (const int opacity : {255, 128}) {
      for (const bool placed : {true, false}) {
        SCOPED_TRACE(size * 10000 + opacity * 10 + placed);
        PixelCanvas canvas(size, size);
        bg_.Opacity = opacity;
        if (placed)
          kv_DrawImageDIB_(canvas.dc(), bg_.ImageHandle, 0, 0, size, size, opacity);
        else  // a copy covers its right and bottom edges, a blend stops short of them
          kv_DrawDIB_(canvas.dc(), bg_, 0, 0, size - (opacity == 255), size - (opacity == 255));
        const int scale = size / kBlocks;
        for (int y = 0; y < size; ++y)
          for (int x = 0; x < size; ++x) {
            const COLORREF c = colour(x / scale, y / scale), got = canvas.at(x, y);
            for (int shift : {0, 8, 16}) {
              const int expected = opacity == 255 ? Channel(c, shift) : (Channel(c, shift) * 128 + 255 * 127) / 255;
              EXPECT_NEAR(Channel(got, shift), expected, 1) << x << "," << y;
            }
          }
      }
    }
  }
}

// A picture of more pixels than any output draws is drawn from a copy of at most that many, made as it loads: its
// size, depth and key colour stay the file's, its crop rectangle picks the same part, and its transparent index
// stays transparent. The bands' palette index is x / 64 + y / 64 of the file's pixel, entry i (i, 255 - i, 128).
TEST_F(ImageDrawingTest, APictureLargerThanAnyOutputKeepsItsSizeCropAndKeyInTheCopyItIsDrawnFrom) {
  const std::string path = home_ + "/bands.png";
  WriteBytes(path, PalettePngOfBands(4000, 3000));  // 12 million pixels
  kv_GetDIB_(nullptr, bg_.ImageHandle, path.c_str());
  ASSERT_NE(bg_.ImageHandle, 0u);
  int width = 0, height = 0;
  kv_GetDIBDims_(bg_.ImageHandle, width, height);
  EXPECT_EQ(width, 4000);
  EXPECT_EQ(height, 3000);
  EXPECT_EQ(kv_GetBPP_(bg_.ImageHandle), 8);
  RGBQUAD key{};
  kv_GetBkColor_(bg_.ImageHandle, key);
  EXPECT_EQ(RGB(key.rgbRed, key.rgbGreen, key.rgbBlue), RGB(0, 255, 128));
  const auto band = [](int index) { return RGB(index, 255 - index, 128); };
  const auto expectNear = [](COLORREF got, COLORREF expected) {
    for (int shift : {0, 8, 16}) EXPECT_NEAR(Channel(got, shift), Channel(expected, shift), 3);
  };
  bg_.Opacity = 255;
  bg_.TransparentColor = -1;
  // Bands 10 to 19 across and down, 640 pixels each way, drawn at 100 x 100: a band every 10 pixels.
  bg_.ImageFlags = 0;
  bg_.CropX1 = 640, bg_.CropY1 = 640, bg_.CropX2 = 1279, bg_.CropY2 = 1279;
  PixelCanvas cropped(100, 100);
  kv_DrawDIB_(cropped.dc(), bg_, 0, 0, 100, 100);
  for (int by = 0; by < 10; ++by)
    for (int bx = 0; bx < 10; ++bx) {
      SCOPED_TRACE(bx * 100 + by);
      expectNear(cropped.at(10 * bx + 5, 10 * by + 5), band(20 + bx + by));
    }
  // The whole picture at 400 x 300: a band every 6.4 pixels, band 0 transparent over the white canvas.
  bg_.ImageFlags = 1;
  PixelCanvas whole(400, 300);
  kv_DrawDIB_(whole.dc(), bg_, 0, 0, 400, 300);
  EXPECT_EQ(whole.at(2, 2), kWhite);
  expectNear(whole.at(45, 45), band(7 + 7));  // pixels 450 to 459 of the file each way, in band 7
  expectNear(whole.at(45, 13), band(7 + 2));  // and 130 to 139 down, in band 2
}

TEST_F(ImageDrawingTest, NoImageDrawsNothing) {
  PixelCanvas canvas(4, 4);
  bg_.ImageHandle = 0;
  kv_DrawDIB_(canvas.dc(), bg_, 0, 0, 4, 4);
  EXPECT_EQ(canvas.inked(), 0);
}

}  // namespace
