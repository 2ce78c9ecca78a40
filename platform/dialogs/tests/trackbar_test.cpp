// The trackbar control: range and position, the keys and the mouse with what the parent is told, and its ticks and
// thumb read back from its surface.
#include <string>
#include <vector>

#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

class Trackbar : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    handler = [this](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
      if (msg == WM_HSCROLL || msg == WM_VSCROLL)
        log.push_back(std::string(msg == WM_HSCROLL ? "h" : "v") + std::to_string(LOWORD(wParam)) + " " +
                      std::to_string(HIWORD(wParam)));
      return std::nullopt;
    };
    dlg_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
    ASSERT_NE(dlg_, nullptr);
    ShowWindow(dlg_, SW_SHOWNORMAL);
  }
  void TearDown() override {
    if (IsWindow(dlg_)) DestroyWindow(dlg_);
    DialogTest::TearDown();
  }
  // A 200 by 30 trackbar below the one made before: its thumb's centre is 8 pixels in from either end at the
  // lowest and highest positions.
  HWND make(DWORD style, int lowest, int highest, int pos) {
    HWND tb = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | style, 5, 5 + 35 * made_++, 200, 30, dlg_,
                              reinterpret_cast<HMENU>(208), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELONG(lowest, highest));
    SendMessageA(tb, TBM_SETPOS, TRUE, pos);
    return tb;
  }
  static int position(HWND tb) { return static_cast<int>(SendMessageA(tb, TBM_GETPOS, 0, 0)); }
  HWND dlg_ = nullptr;
  int made_ = 0;
  std::vector<std::string> log;
};

TEST_F(Trackbar, PositionStaysInsideTheRange) {
  HWND tb = make(0, 1, 5, 3);
  EXPECT_EQ(position(tb), 3);
  SendMessageA(tb, TBM_SETPOS, TRUE, 9);
  EXPECT_EQ(position(tb), 5);
  SendMessageA(tb, TBM_SETPOS, FALSE, -3);
  EXPECT_EQ(position(tb), 1);
  SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELONG(10, 20));
  EXPECT_EQ(position(tb), 10);
  EXPECT_EQ(SendMessageA(tb, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
  EXPECT_TRUE(log.empty());  // what code sets is not reported
}

TEST_F(Trackbar, KeysMoveTheThumbAndTellTheParent) {
  HWND tb = make(0, 0, 100, 50);
  const struct {
    WPARAM key;
    int pos;
    std::string told;
  } cases[] = {
      {VK_RIGHT, 51, "h1 0"}, {VK_UP, 50, "h0 0"},  {VK_NEXT, 70, "h3 0"}, {VK_PRIOR, 50, "h2 0"},
      {VK_END, 100, "h7 0"},  {VK_HOME, 0, "h6 0"}, {VK_LEFT, 0, "h0 0"},  {VK_DOWN, 1, "h1 0"},
  };
  for (const auto &c : cases) {
    log.clear();
    SendMessageA(tb, WM_KEYDOWN, c.key, 0);
    SendMessageA(tb, WM_KEYUP, c.key, 0);
    EXPECT_EQ(position(tb), c.pos) << c.key;
    EXPECT_EQ(log, (std::vector<std::string>{c.told, "h8 0"})) << c.key;
  }
  log.clear();
  SendMessageA(tb, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(position(tb), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(Trackbar, VerticalTrackbarReportsWithVScroll) {
  HWND tb = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_VERT, 5, 5, 30, 200, dlg_,
                            reinterpret_cast<HMENU>(209), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(tb, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(position(tb), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"v1 0"}));
}

TEST_F(Trackbar, DraggingTheThumbAndClickingTheChannel) {
  HWND tb = make(0, 0, 100, 0);
  SendMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 12));
  EXPECT_EQ(GetFocus(), tb);
  SendMessageA(tb, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 12));  // half way along the channel
  SendMessageA(tb, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 20));  // the same position: nothing to report
  SendMessageA(tb, WM_LBUTTONUP, 0, MAKELPARAM(100, 12));
  EXPECT_EQ(position(tb), 50);
  EXPECT_EQ(log, (std::vector<std::string>{"h5 50", "h4 50", "h8 0"}));
  log.clear();
  SendMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(180, 12));  // right of the thumb: a page up the range
  SendMessageA(tb, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 12));     // not dragging: the thumb stays
  SendMessageA(tb, WM_LBUTTONUP, 0, MAKELPARAM(20, 12));
  EXPECT_EQ(position(tb), 70);
  EXPECT_EQ(log, (std::vector<std::string>{"h3 0", "h8 0"}));
}

// The dark pixels of the tick row, counted as separate marks.
int ticksOf(HWND tb) {
  UpdateWindow(tb);
  int marks = 0;
  bool inMark = false;
  for (int x = 0; x < 200; ++x) {
    const bool mark = pixel(tb, x, 26) == GetSysColor(COLOR_WINDOWTEXT);
    marks += mark && !inMark;
    inMark = mark;
  }
  return marks;
}

TEST_F(Trackbar, TicksAndThumbAreDrawn) {
  HWND tb = make(TBS_AUTOTICKS, 1, 5, 1);
  EXPECT_EQ(ticksOf(tb), 5);
  SendMessageA(tb, TBM_SETTICFREQ, 2, 0);
  EXPECT_EQ(ticksOf(tb), 3);
  HWND plain = make(0, 1, 5, 1);
  SendMessageA(plain, TBM_SETTICFREQ, 2, 0);  // ticks at every step only with TBS_AUTOTICKS
  EXPECT_EQ(ticksOf(plain), 2);
  EXPECT_EQ(ticksOf(make(TBS_AUTOTICKS | TBS_NOTICKS, 1, 5, 1)), 0);
  // The thumb's face at the far end appears when the thumb moves there.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_NE(pixel(tb, 190, 11), face);
  SendMessageA(tb, TBM_SETPOS, TRUE, 5);
  UpdateWindow(tb);
  EXPECT_EQ(pixel(tb, 190, 11), face);
  EXPECT_NE(pixel(tb, 8, 11), face);
}

}  // namespace
