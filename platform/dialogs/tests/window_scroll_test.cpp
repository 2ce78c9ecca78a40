// The scroll bars of ordinary windows: drawn in the frame from SetScrollInfo, and pressed and dragged with the
// mouse, reported as WM_VSCROLL / WM_HSCROLL to the window itself.
#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

class WindowScroll : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    hwnd_ = usertest::makeTop("scrolled", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE);
    ASSERT_NE(hwnd_, nullptr);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
    // The window moves its bar where the thumb is let go, as programs do.
    usertest::handlers()[hwnd_] = [](HWND h, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
      if (msg == WM_VSCROLL && LOWORD(wParam) == SB_THUMBPOSITION) SetScrollPos(h, SB_VERT, HIWORD(wParam), TRUE);
      return std::nullopt;
    };
    usertest::pumpPending();
    GetWindowRect(hwnd_, &window_);
    RECT client{};
    GetClientRect(hwnd_, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd_, &origin);
    bar_ = RECT{origin.x + client.right, origin.y, origin.x + client.right + GetSystemMetrics(SM_CXVSCROLL),
                origin.y + client.bottom};
  }
  void TearDown() override {
    usertest::handlers().erase(hwnd_);
    DialogTest::TearDown();
  }
  COLORREF screenPixel(int x, int y) {
    HDC dc = GetWindowDC(hwnd_);
    const COLORREF c = GetPixel(dc, x - window_.left, y - window_.top);
    ReleaseDC(hwnd_, dc);
    return c;
  }
  // Pixels of the lit edge colour down a column of the bar, from y0 to y1 (screen).
  int highlights(int x, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) n += screenPixel(x, y) == GetSysColor(COLOR_BTNHIGHLIGHT);
    return n;
  }
  std::vector<std::pair<WORD, WORD>> scrolls() {
    std::vector<std::pair<WORD, WORD>> out;
    for (const usertest::Seen &s : usertest::seen())
      if (s.hwnd == hwnd_ && s.msg == WM_VSCROLL) out.push_back({LOWORD(s.wParam), HIWORD(s.wParam)});
    return out;
  }
  HWND hwnd_ = nullptr;
  RECT window_{}, bar_{};
};

TEST_F(WindowScroll, ArrowPressAndThumbDragReportToTheWindow) {
  const int x = (bar_.left + bar_.right) / 2, arrow = GetSystemMetrics(SM_CYVSCROLL);
  EXPECT_GT(highlights(x, bar_.top + arrow, (bar_.top + bar_.bottom) / 2), 0);  // the thumb starts at the top
  usertest::seen().clear();
  winport_inject_mouse_move(x, bar_.bottom - arrow / 2, 0);
  winport_inject_mouse_button(WINPORT_BUTTON_LEFT, TRUE, 0);
  winport_inject_mouse_button(WINPORT_BUTTON_LEFT, FALSE, 0);
  usertest::pumpPending();
  EXPECT_EQ(scrolls(), (std::vector<std::pair<WORD, WORD>>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
  // Drag the thumb from the top half of the track down to the bottom.
  usertest::seen().clear();
  winport_inject_mouse_move(x, bar_.top + arrow + 3, 0);
  winport_inject_mouse_button(WINPORT_BUTTON_LEFT, TRUE, 0);
  winport_inject_mouse_move(x, bar_.bottom + 200, 0);
  winport_inject_mouse_button(WINPORT_BUTTON_LEFT, FALSE, 0);
  usertest::pumpPending();
  const auto got = scrolls();
  ASSERT_GE(got.size(), 3u);
  // The last position a page of 10 leaves in 0..100 is 91.
  EXPECT_EQ(got[got.size() - 3], (std::pair<WORD, WORD>{SB_THUMBTRACK, 91}));
  EXPECT_EQ(got[got.size() - 2], (std::pair<WORD, WORD>{SB_THUMBPOSITION, 91}));
  EXPECT_EQ(got.back(), (std::pair<WORD, WORD>{SB_ENDSCROLL, 0}));
  EXPECT_EQ(GetScrollPos(hwnd_, SB_VERT), 91);
  // The thumb's lit top edge is drawn in the lower half of the track now, no longer in the upper half.
  EXPECT_EQ(highlights(x, bar_.top + arrow, (bar_.top + bar_.bottom) / 2), 0);
  EXPECT_GT(highlights(x, (bar_.top + bar_.bottom) / 2, bar_.bottom - arrow), 0);
}

TEST_F(WindowScroll, ScrollInfoIsKeptPerBarAndForgottenWithTheWindow) {
  SCROLLINFO h{sizeof h, SIF_RANGE | SIF_POS, 5, 50, 0, 20, 0};
  SetScrollInfo(hwnd_, SB_HORZ, &h, FALSE);
  SCROLLINFO out{sizeof out, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(hwnd_, SB_HORZ, &out));
  EXPECT_EQ(out.nMin, 5);
  EXPECT_EQ(out.nMax, 50);
  EXPECT_EQ(out.nPos, 20);
  ASSERT_TRUE(GetScrollInfo(hwnd_, SB_VERT, &out));
  EXPECT_EQ(out.nMax, 100);
  EXPECT_EQ(out.nPage, 10u);
  DestroyWindow(hwnd_);
  EXPECT_FALSE(GetScrollInfo(hwnd_, SB_HORZ, &out));
}

}  // namespace
