// Bitmaps resampled to fit a box: sizes, what the pixels show afterwards, and a source that cannot be read.
#include <string>
#include <vector>

#include "pictures/image_library.h"
#include "program_fixture.h"

namespace {

using ScaleBitmapTest = ProgramTest;

// A w x h screen bitmap, red in its left half and blue in its right half.
HBITMAP RedAndBlue(int w, int h) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
  const RECT left{0, 0, w / 2, h}, right{w / 2, 0, w, h};
  FillRect(dc, &left, red);
  FillRect(dc, &right, blue);
  SelectObject(dc, old);
  DeleteObject(red);
  DeleteObject(blue);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

COLORREF PixelAt(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

TEST_F(ScaleBitmapTest, TheCopyFitsTheBoxWithTheSourcesProportions) {
  struct Case {
    int width, height, boxWidth, boxHeight, wantWidth, wantHeight;
  } cases[] = {
      {600, 400, 300, 300, 300, 200},  // the width decides
      {600, 400, 300, 100, 150, 100},  // the height decides
      {200, 150, 400, 300, 400, 300},  // grown
      {300, 301, 150, 150, 149, 150},  // integer arithmetic rounds down
  };
  HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.width);
    HBITMAP source = RedAndBlue(c.width, c.height);
    HBITMAP scaled = ScaleBitmap_(owner, source, c.boxWidth, c.boxHeight);
    ASSERT_NE(scaled, nullptr);
    BITMAP facts{};
    ASSERT_NE(GetObjectA(scaled, sizeof facts, &facts), 0);
    EXPECT_EQ(facts.bmWidth, c.wantWidth);
    EXPECT_EQ(facts.bmHeight, c.wantHeight);
    EXPECT_EQ(PixelAt(scaled, c.wantWidth / 4, c.wantHeight / 2), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(scaled, c.wantWidth * 3 / 4, c.wantHeight / 2), RGB(0, 0, 255));
    EXPECT_TRUE(IsWindowEnabled(owner));
    DeleteObject(scaled);
    DeleteObject(source);
  }
  DestroyWindow(owner);
}

// An unreadable source gives its reason to the caller (a picture drawn for a client must not wait on a box), or to
// the log without a caller that asks; nothing is shown either way.
TEST_F(ScaleBitmapTest, NoSourceOrAnUnreadableOneGivesNoCopyAndShowsNothing) {
  EXPECT_EQ(ScaleBitmap_(nullptr, nullptr, 100, 100), nullptr);
  HBRUSH notABitmap = CreateSolidBrush(RGB(1, 2, 3));
  std::string failure;
  EXPECT_EQ(ScaleBitmap_(GetDesktopWindow(), reinterpret_cast<HBITMAP>(notABitmap), 100, 100, &failure), nullptr);
  EXPECT_EQ(failure, "Cannot create DIB.");
  EXPECT_EQ(ScaleBitmap_(GetDesktopWindow(), reinterpret_cast<HBITMAP>(notABitmap), 100, 100), nullptr);
  EXPECT_NE(LayerLog().find("Cannot create DIB."), std::string::npos);
  EXPECT_TRUE(boxes_.empty());
  DeleteObject(notABitmap);
}

}  // namespace
