// The caption buttons' glyphs, read back from the window's pixels: close, maximise (restore when maximised),
// minimise (restore when minimised), grey when the window lacks the box.
#include <optional>

#include "user/nonclient.h"
#include "user_fixture.h"

using namespace usertest;

namespace {

class CaptionGlyphTest : public UserTest {};

enum class Seen { Nothing, Close, Maximize, Minimize, Restore, Other };

// What the pixels of one colour inside a button (window coordinates) show.
Seen glyphIn(HWND h, const RECT &button, COLORREF ink) {
  // The pixel reader takes client coordinates, so window coordinates go through the screen: with
  // the window at (100,100) and its client origin at (104,123), window point (10,10) is read at
  // (6,-13).
  RECT window;
  GetWindowRect(h, &window);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  const auto isInk = [&](int x, int y) {
    return winport_get_client_pixel(h, x + window.left - origin.x, y + window.top - origin.y) == ink;
  };
  // The box starts inside out, so the first ink pixel sets all four sides; without ink it stays
  // that way and the result is Nothing.
  RECT box{button.right, button.bottom, button.left, button.top};
  // The two outermost pixels on each side are skipped to keep the button's edges out of the
  // glyph's box.
  for (int y = button.top + 2; y < button.bottom - 2; ++y)
    for (int x = button.left + 2; x < button.right - 2; ++x)
      if (isInk(x, y))
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
  if (box.left >= box.right) return Seen::Nothing;
  const int midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
  bool topRowsFull = true, symmetric = true;
  for (int x = box.left; x < box.right; ++x) topRowsFull = topRowsFull && isInk(x, box.top) && isInk(x, box.top + 1);
  // Each column is compared with its mirror in the box: in a box from 10 to 18, column 10 pairs
  // with 17.
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      symmetric = symmetric && isInk(x, y) == isInk(box.left + box.right - 1 - x, y);
  const bool topLeft = isInk(box.left, box.top), topRight = isInk(box.right - 1, box.top);
  const bool bottomLeft = isInk(box.left, box.bottom - 1), bottomRight = isInk(box.right - 1, box.bottom - 1);
  // This must come before the test for Close: a solid bar two rows high is symmetric, with ink in
  // its corners and middle, and would pass as a cross.
  if (box.bottom - box.top <= 2 && box.top > (button.top + button.bottom) / 2) return Seen::Minimize;
  // A frame with a thick top edge and an empty middle.
  if (topRowsFull && bottomRight && !isInk(midX, midY)) return Seen::Maximize;
  // Two overlapping frames, one up and to the right of the other, leave the box's top left and
  // bottom right corners empty.
  if (!topLeft && !bottomRight && topRight && bottomLeft) return Seen::Restore;
  if (symmetric && topLeft && topRight && bottomLeft && bottomRight && isInk(midX, midY)) return Seen::Close;
  return Seen::Other;
}

TEST_F(CaptionGlyphTest, ButtonsShowTheirGlyphs) {
  const COLORREF black = GetSysColor(COLOR_BTNTEXT), grey = GetSysColor(COLOR_GRAYTEXT);
  struct Case {
    const char *what;
    DWORD style;
    int show;
    Seen close, maximize, minimize;
    bool maximizeEnabled;
  };
  const Case cases[] = {
      {"normal", WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, Seen::Close, Seen::Maximize, Seen::Minimize, true},
      {"maximised", WS_OVERLAPPEDWINDOW, SW_SHOWMAXIMIZED, Seen::Close, Seen::Restore, Seen::Minimize, true},
      {"no maximise box", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, SW_SHOWNORMAL, Seen::Close, Seen::Maximize,
       Seen::Minimize, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    HWND h = makeTop(c.what, c.style);
    ShowWindow(h, c.show);
    UpdateWindow(h);
    RECT r;
    GetWindowRect(h, &r);
    // The layout gets WS_MAXIMIZE added by hand because c.style holds only the creation style,
    // while ShowWindow maximised the window later.
    const wp::user::NonClientLayout l = wp::user::nonClientLayout(
        c.style | (c.show == SW_SHOWMAXIMIZED ? WS_MAXIMIZE : 0), 0, false, SIZE{r.right - r.left, r.bottom - r.top});
    EXPECT_EQ(glyphIn(h, l.close, black), c.close);
    EXPECT_EQ(glyphIn(h, l.minimize, black), c.minimize);
    EXPECT_EQ(glyphIn(h, l.maximize, c.maximizeEnabled ? black : grey), c.maximize);
    // Searching for the other colour must find nothing, which shows that the glyph is drawn wholly
    // as enabled or wholly as disabled.
    EXPECT_EQ(glyphIn(h, l.maximize, c.maximizeEnabled ? grey : black), Seen::Nothing);
    DestroyWindow(h);
  }
}

}  // namespace
