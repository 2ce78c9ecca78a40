// Cursors, icons and bitmaps from the test program's resources: the choice of image, hot spots, the masks and
// alpha as drawn into DCs, sharing and destruction.
#include "user_fixture.h"

using namespace usertest;

namespace {

// Images are loaded from the test program's own resources, measured with GetIconInfo or
// GetObjectA, and drawn so that single pixels can be compared. Canvas gives a memory DC with a
// known ground colour, which makes transparent, inverted and blended pixels tell apart; the window
// tests read the client area instead. Images loaded without sharing belong to the test and are
// destroyed there, while shared ones are expected to outlive DestroyIcon.
class UserIconTest : public UserTest {
 protected:
  // A null name yields the module of the running program, whose resources hold the test images.
  HINSTANCE self_ = GetModuleHandleA(nullptr);
};

// A mid grey, so that inverting it (155) or blending over it gives a colour different from the
// ground and from black and white.
constexpr COLORREF kGround = RGB(100, 100, 100);

struct Info {
  int width, height;
  POINT hotSpot;
  BOOL icon;
};

// Reads size, hot spot and kind from a handle, and checks on the way that the mask is one bit deep
// and as large as the colour bitmap. GetIconInfo hands out new bitmaps that the caller owns, so
// both are deleted before returning.
Info infoOf(HICON h) {
  ICONINFO ii{};
  EXPECT_TRUE(GetIconInfo(h, &ii));
  BITMAP mask{}, color{};
  GetObjectA(ii.hbmMask, sizeof mask, &mask);
  GetObjectA(ii.hbmColor, sizeof color, &color);
  EXPECT_EQ(mask.bmBitsPixel, 1);
  EXPECT_EQ(mask.bmWidth, color.bmWidth);
  EXPECT_EQ(mask.bmHeight, color.bmHeight);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  return Info{color.bmWidth, color.bmHeight, POINT{LONG(ii.xHotspot), LONG(ii.yHotspot)}, ii.fIcon};
}

// A 64x64 memory DC filled with kGround.
class Canvas {
 public:
  Canvas() {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    // The bitmap is made for the screen DC, because a fresh memory DC holds a monochrome bitmap
    // and would give a monochrome one.
    bm = CreateCompatibleBitmap(screen, 64, 64);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bm);
    fillRect(dc, RECT{0, 0, 64, 64}, kGround);
  }
  ~Canvas() {
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
  }
  HDC dc;

 private:
  HBITMAP bm;
  HGDIOBJ old;
};

// Allows a difference of 1 in each channel for rounding in blending and scaling: 178 matches 177
// but not 176.
bool near(COLORREF a, COLORREF b) {
  auto close = [](int x, int y) { return x - y <= 1 && y - x <= 1; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

TEST_F(UserIconTest, CursorHotSpotAndSize) {
  // The hot spot (4, 4) of the 9x9 image scales with it, rounded down: 4 * 32 / 9 = 14, 4 * 18 / 9
  // = 8 and 4 * 27 / 9 = 12. Width and height scale apart.
  const struct {
    const char *what;
    int cx, cy;
    UINT flags;
    Info expected;
  } cases[] = {
      {"own size", 0, 0, 0, {9, 9, {4, 4}, FALSE}},
      {"default size", 0, 0, LR_DEFAULTSIZE, {32, 32, {14, 14}, FALSE}},
      {"asked size", 18, 27, 0, {18, 27, {8, 12}, FALSE}},
  };
  for (const auto &c : cases) {
    HCURSOR h = static_cast<HCURSOR>(LoadImageA(self_, "PLUS9", IMAGE_CURSOR, c.cx, c.cy, c.flags));
    ASSERT_NE(h, nullptr) << c.what;
    const Info i = infoOf(h);
    EXPECT_EQ(i.width, c.expected.width) << c.what;
    EXPECT_EQ(i.height, c.expected.height) << c.what;
    EXPECT_EQ(i.hotSpot.x, c.expected.hotSpot.x) << c.what;
    EXPECT_EQ(i.hotSpot.y, c.expected.hotSpot.y) << c.what;
    EXPECT_EQ(i.icon, c.expected.icon) << c.what;
    EXPECT_TRUE(DestroyCursor(h));
    SetLastError(0);
    // The first call freed the cursor, so the handle must now be refused with its own error code.
    EXPECT_FALSE(DestroyCursor(h)) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
  }
}

// The plus at (5, 5): black arms, white centre, an inverting corner, the rest transparent.
TEST_F(UserIconTest, CursorMasksAsDrawn) {
  HCURSOR h = static_cast<HCURSOR>(LoadImageA(self_, "PLUS9", IMAGE_CURSOR, 0, 0, 0));
  ASSERT_NE(h, nullptr);
  const COLORREF inverted = RGB(255 - 100, 255 - 100, 255 - 100);
  // Normal drawing ANDs the mask and then XORs the image. A white mask with a black image leaves
  // the ground alone, and a white mask with a white image inverts it, 100 becoming 155. The
  // DI_MASK and DI_IMAGE rows show the two halves separately.
  const struct {
    UINT flags;
    COLORREF arm, centre, corner, clear;
  } cases[] = {
      {DI_NORMAL, RGB(0, 0, 0), RGB(255, 255, 255), inverted, kGround},
      {DI_MASK, RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)},
      {DI_IMAGE, RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)},
  };
  for (const auto &c : cases) {
    Canvas canvas;
    // Size 0 without DI_DEFAULTSIZE means the image's own size, so it covers pixels 5 to 13 both
    // ways.
    ASSERT_TRUE(DrawIconEx(canvas.dc, 5, 5, h, 0, 0, 0, nullptr, c.flags));
    // Canvas coordinates are image coordinates plus 5: this is image pixel (4, 0), the tip of the
    // upper arm.
    EXPECT_EQ(GetPixel(canvas.dc, 9, 5), c.arm) << c.flags;
    EXPECT_EQ(GetPixel(canvas.dc, 13, 9), c.arm) << c.flags;
    EXPECT_EQ(GetPixel(canvas.dc, 9, 9), c.centre) << c.flags;
    EXPECT_EQ(GetPixel(canvas.dc, 5, 5), c.corner) << c.flags;
    EXPECT_EQ(GetPixel(canvas.dc, 6, 6), c.clear) << c.flags;
    EXPECT_EQ(GetPixel(canvas.dc, 14, 14), kGround) << c.flags;  // outside the 9x9 image
    EXPECT_EQ(GetPixel(canvas.dc, 4, 4), kGround) << c.flags;
  }
  DestroyCursor(h);
}

// The group holds 16x16 red (4 bits, left column transparent), 24x24 green at half alpha (top row clear) and
// 32x32 blue (24 bits).
TEST_F(UserIconTest, NearestImageOfTheGroup) {
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  // At alpha 128 of 255 the ground contributes 100 * 127 / 255, about 50, to each channel, and
  // green adds 128, giving 178.
  const COLORREF green = RGB(50, 178, 50);  // 0x80 green over the ground
  // An exact size wins, then the next larger image shrunk, and past the largest the 32 is
  // stretched. The colour shows which image was chosen, and the clear row or column shows that its
  // transparency survived scaling.
  const struct {
    const char *what;
    int cx, cy;
    UINT flags;
    int width;
    COLORREF inside, leftColumn, topRow;
  } cases[] = {
      {"16", 16, 16, 0, 16, red, kGround, red},
      {"24", 24, 24, 0, 24, green, green, kGround},
      {"32", 32, 32, 0, 32, blue, blue, blue},
      {"system size chooses, own size kept", 0, 0, 0, 32, blue, blue, blue},
      {"default size", 0, 0, LR_DEFAULTSIZE, 32, blue, blue, blue},
      {"between 16 and 24: the larger, shrunk", 20, 20, 0, 20, green, green, kGround},
      {"12: the 16 shrunk", 12, 12, 0, 12, red, kGround, red},
      {"48: the 32 stretched", 48, 48, 0, 48, blue, blue, blue},
  };
  for (const auto &c : cases) {
    HICON h = static_cast<HICON>(LoadImageA(self_, "app_icon", IMAGE_ICON, c.cx, c.cy, c.flags));
    ASSERT_NE(h, nullptr) << c.what;
    const Info i = infoOf(h);
    EXPECT_EQ(i.width, c.width) << c.what;
    EXPECT_EQ(i.height, c.width) << c.what;
    // An icon has no hot spot of its own and reports its centre.
    EXPECT_EQ(i.hotSpot.x, c.width / 2) << c.what;
    EXPECT_TRUE(i.icon) << c.what;
    Canvas canvas;
    // Drawn at (2, 2) so that the largest result, 48 wide, still fits in the 64-pixel canvas with
    // ground beyond it.
    ASSERT_TRUE(DrawIconEx(canvas.dc, 2, 2, h, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_PRED2(near, GetPixel(canvas.dc, 2 + c.width / 2, 2 + c.width / 2), c.inside) << c.what;
    EXPECT_PRED2(near, GetPixel(canvas.dc, 2, 2 + c.width / 2), c.leftColumn) << c.what;
    EXPECT_PRED2(near, GetPixel(canvas.dc, 2 + c.width / 2, 2), c.topRow) << c.what;
    EXPECT_EQ(GetPixel(canvas.dc, 2 + c.width, 2 + c.width), kGround) << c.what;
    EXPECT_TRUE(DestroyIcon(h));
  }
}

TEST_F(UserIconTest, SharedImagesAreLoadedOnce) {
  HICON icon = LoadIconA(self_, "APP_ICON");
  ASSERT_NE(icon, nullptr);
  // Resource names ignore case, so both spellings must lead to the same shared handle.
  EXPECT_EQ(LoadIconA(self_, "app_icon"), icon);
  EXPECT_EQ(infoOf(icon).width, 32);
  // The call reports success although nothing is freed; the next line proves that the handle still
  // works.
  EXPECT_TRUE(DestroyIcon(icon));  // a shared icon stays
  EXPECT_EQ(infoOf(icon).width, 32);
  HCURSOR cursor = LoadCursorA(self_, "PLUS9");
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(LoadCursorA(self_, "plus9"), cursor);
  // LoadCursorA uses the default size, so the hot spot is the scaled 14 and not the 4 of the 9x9
  // image.
  EXPECT_EQ(infoOf(cursor).hotSpot.x, 14);
  HICON own = static_cast<HICON>(LoadImageA(self_, "APP_ICON", IMAGE_ICON, 32, 32, 0));
  // Without LR_SHARED the load makes a separate icon, which the caller must destroy.
  EXPECT_NE(own, icon);
  DestroyIcon(own);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), LoadCursorA(nullptr, IDC_ARROW));
}

// DrawIcon draws at the system icon size: the 16x16 red icon doubles, its clear column with it.
TEST_F(UserIconTest, DrawIconIntoAWindow) {
  HWND h = makeTop();
  ShowWindow(h, SW_SHOW);
  // Painting is finished before the icon is drawn, so a pending background erase cannot wipe it
  // out later.
  UpdateWindow(h);
  HICON icon = static_cast<HICON>(LoadImageA(self_, "APP_ICON", IMAGE_ICON, 16, 16, 0));
  HDC dc = GetDC(h);
  ASSERT_TRUE(DrawIcon(dc, 10, 10, icon));
  ReleaseDC(h, dc);
  // Doubled to 32 pixels, the icon covers 10 to 41. Its clear column becomes columns 10 and 11,
  // which stay white, red starts at 12, and 42 is already outside.
  const struct {
    int x, y;
    COLORREF expected;
  } cases[] = {{10, 10, RGB(255, 255, 255)}, {11, 20, RGB(255, 255, 255)}, {12, 10, RGB(255, 0, 0)},
               {41, 41, RGB(255, 0, 0)},     {42, 41, RGB(255, 255, 255)}, {41, 42, RGB(255, 255, 255)}};
  for (const auto &c : cases) EXPECT_EQ(winport_get_client_pixel(h, c.x, c.y), c.expected) << c.x << "," << c.y;
  DestroyIcon(icon);
}

// Two resource scripts of one program each number their icon images from 1: every icon shows its own image.
TEST_F(UserIconTest, IconsOfTwoScriptsKeepTheirOwnImages) {
  HWND h = makeTop();
  ShowWindow(h, SW_SHOW);
  UpdateWindow(h);
  // If the image numbers of the two scripts clashed, both icons would come out in one colour; red
  // and yellow keep them apart.
  const struct {
    LPCSTR name;
    int x;
    COLORREF expected;
  } cases[] = {{"APP_ICON", 10, RGB(255, 0, 0)}, {"SECOND_ICON", 40, RGB(255, 255, 0)}};
  HDC dc = GetDC(h);
  for (const auto &c : cases) {
    HICON icon = static_cast<HICON>(LoadImageA(self_, c.name, IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(icon, nullptr) << c.name;
    EXPECT_TRUE(DrawIconEx(dc, c.x, 10, icon, 16, 16, 0, nullptr, DI_NORMAL));
    DestroyIcon(icon);
  }
  ReleaseDC(h, dc);
  // Samples the middle of each 16x16 icon, 8 pixels in from its corner at (x, 10).
  for (const auto &c : cases) EXPECT_EQ(winport_get_client_pixel(h, c.x + 8, 18), c.expected) << c.name;
}

TEST_F(UserIconTest, BitmapsFromResources) {
  // Rows without flags go through LoadBitmapA, the others through LoadImageA as DIB sections. The
  // "colors" bitmap is 32 bits deep in the first form and 24 in the second. "#9" is the text form
  // of the integer name 9.
  const struct {
    LPCSTR name;
    UINT flags;
    int width, height, bits;
    std::vector<std::pair<POINT, COLORREF>> pixels;
  } cases[] = {
      {MAKEINTRESOURCEA(9),
       0,
       16,
       15,
       1,
       {{{0, 0}, RGB(255, 255, 255)}, {{14, 14}, RGB(255, 255, 255)}, {{1, 0}, RGB(0, 0, 0)}, {{15, 14}, 0}}},
      {"colors",
       0,
       3,
       2,
       32,
       {{{0, 0}, RGB(255, 0, 0)},
        {{1, 0}, RGB(0, 255, 0)},
        {{2, 0}, RGB(0, 0, 255)},
        {{0, 1}, RGB(255, 255, 0)},
        {{1, 1}, RGB(0, 255, 255)},
        {{2, 1}, RGB(128, 128, 128)}}},
      {"#9", LR_CREATEDIBSECTION, 16, 15, 1, {{{3, 3}, RGB(255, 255, 255)}, {{3, 4}, 0}}},
      {"COLORS", LR_CREATEDIBSECTION, 3, 2, 24, {{{2, 1}, RGB(128, 128, 128)}}},
  };
  for (const auto &c : cases) {
    HBITMAP bm = c.flags ? static_cast<HBITMAP>(LoadImageA(self_, c.name, IMAGE_BITMAP, 0, 0, c.flags))
                         : LoadBitmapA(self_, c.name);
    ASSERT_NE(bm, nullptr);
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(bm, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, c.width);
    EXPECT_EQ(info.bmHeight, c.height);
    EXPECT_EQ(info.bmBitsPixel, c.bits);
    // GetObjectA reports a pixel pointer for a DIB section, while a device-dependent bitmap has
    // none.
    EXPECT_EQ(info.bmBits != nullptr, c.flags != 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    for (const auto &[p, color] : c.pixels) EXPECT_EQ(GetPixel(dc, p.x, p.y), color) << p.x << "," << p.y;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
  }
}

TEST_F(UserIconTest, FailuresTheWindowsWay) {
  // Each row asks for something the loader must refuse and names the error it must leave; a
  // cursor's name looked up as an icon counts as not found.
  const struct {
    const char *what;
    HINSTANCE module;
    LPCSTR name;
    UINT type;
    int cx;
    UINT flags;
    DWORD error;
  } cases[] = {
      {"missing name", self_, "NOPE", IMAGE_ICON, 0, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"cursor named as an icon", self_, "PLUS9", IMAGE_ICON, 0, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"no system icons", nullptr, "APP_ICON", IMAGE_ICON, 0, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"unknown standard cursor", nullptr, MAKEINTRESOURCEA(5), IMAGE_CURSOR, 0, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"loading from files", self_, "APP_ICON", IMAGE_ICON, 0, 0x10, ERROR_NOT_SUPPORTED},
      {"unknown type", self_, "APP_ICON", 7, 0, 0, ERROR_INVALID_PARAMETER},
      {"stretched bitmap", self_, "COLORS", IMAGE_BITMAP, 6, 0, ERROR_NOT_SUPPORTED},
  };
  for (const auto &c : cases) {
    // Cleared before the call, so an error left by an earlier row cannot pass for this one.
    SetLastError(0);
    EXPECT_EQ(LoadImageA(c.module, c.name, c.type, c.cx, 0, c.flags), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  Canvas canvas;
  SetLastError(0);
  // The standard arrow can be loaded, but drawing it is refused as unsupported, which differs from
  // the invalid handle tested below.
  EXPECT_FALSE(DrawIconEx(canvas.dc, 0, 0, LoadCursorA(nullptr, IDC_ARROW), 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  SetLastError(0);
  EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, reinterpret_cast<HICON>(uintptr_t(0x1234))));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
}

}  // namespace
