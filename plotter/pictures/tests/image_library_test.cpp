// Loading, asking and releasing images, and FreeImage's own messages.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/image_library.h"
#include "program_fixture.h"
#include "test_images.h"

namespace {

using ImageLibraryTest = ProgramTest;

int32_t AsInt(const RGBQUAD &q) {
  return static_cast<int32_t>(q.rgbBlue | q.rgbGreen << 8 | q.rgbRed << 16 |
                              static_cast<uint32_t>(q.rgbReserved) << 24);
}

TEST_F(ImageLibraryTest, DepthAndOwnKeyColourFollowTheFile) {
  const COLORREF green = RGB(10, 240, 20);  // palette entry 1 of the 8-bit test picture
  struct Case {
    TestImage shape;
    int bpp;
    int32_t key;  // blue, green, red, reserved read as one signed value
  } cases[] = {
      {{4, 3, 24}, 24, -1},
      {{4, 3, 24, -1, static_cast<int>(RGB(1, 2, 3))}, 24, 0x010203},
      {{4, 3, 8, 1}, 8, static_cast<int32_t>(GetRValue(green) << 16 | GetGValue(green) << 8 | GetBValue(green))},
      {{4, 3, 8}, 8, -1},
      {{4, 3, 32}, 32, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.bpp);
    const std::string path = home_ + "/picture.png";
    ASSERT_TRUE(WriteTestImage(path, c.shape));
    uint32_t image = 0;
    kv_GetDIB_(nullptr, image, path.c_str());
    ASSERT_NE(image, 0u);
    EXPECT_EQ(kv_GetBPP_(image), c.bpp);
    RGBQUAD key{};
    kv_GetBkColor_(image, key);
    EXPECT_EQ(c.bpp == 8 && c.key >= 0 ? AsInt(key) & 0xFFFFFF : AsInt(key),
              c.key);  // a palette keeps its own reserved byte
    kv_DeleteDIB_(image);
  }
  uint32_t none = 0;
  RGBQUAD key{};
  kv_GetBkColor_(none, key);
  EXPECT_EQ(AsInt(key), -1);
  EXPECT_EQ(kv_GetBPP_(none), 0);
}

TEST_F(ImageLibraryTest, AStoredTransparentColourIsTheImagesOwn) {
  const std::string path = home_ + "/picture.png";
  ASSERT_TRUE(WriteTestImage(path, {5, 2, 24}));
  uint32_t image = 0;
  kv_GetDIB_(nullptr, image, path.c_str());
  ASSERT_NE(image, 0u);
  EXPECT_TRUE(kv_SetTransparentColor_(image, RGBQUAD{9, 8, 7, 66}));
  RGBQUAD key{};
  kv_GetBkColor_(image, key);
  EXPECT_EQ(AsInt(key), 0x070809);
  kv_DeleteDIB_(image);
  EXPECT_FALSE(kv_SetTransparentColor_(image, RGBQUAD{9, 8, 7, 0}));
}

// Each load makes one image and each release takes one away; a failed load makes none.
TEST_F(ImageLibraryTest, LoadsAndReleasesKeepTheCount) {
  const std::string path = home_ + "/picture.png";
  ASSERT_TRUE(WriteTestImage(path, {3, 3, 24}));
  const int before = kv_LoadedImageCount();
  uint32_t a = 0, b = 0, missing = 0;
  kv_GetDIB_(nullptr, a, path.c_str());
  kv_GetDIB_(nullptr, b, path.c_str());
  kv_GetDIB_(nullptr, missing, (home_ + "/none.png").c_str());
  EXPECT_NE(a, b);
  EXPECT_EQ(missing, 0u);
  EXPECT_EQ(kv_LoadedImageCount(), before + 2);
  kv_DeleteDIB_(a);
  kv_DeleteDIB_(a);
  EXPECT_EQ(kv_LoadedImageCount(), before + 1);
  kv_DeleteDIB_(b);
  EXPECT_EQ(kv_LoadedImageCount(), before);
}

// A file that FreeImage takes for a PNG but cannot read: its own message, over the owner, and no image.
TEST_F(ImageLibraryTest, FreeImagesReasonIsShownOverTheOwner) {
  const std::string path = home_ + "/broken.png";
  std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << std::string(40, 'x');
  HWND owner = GetDesktopWindow();
  uint32_t image = 5;
  kv_GetDIB_(owner, image, path.c_str());
  EXPECT_EQ(image, 0u);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(box_owners_.back(), owner);
  EXPECT_EQ(box_styles_.back() & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
}

}  // namespace
