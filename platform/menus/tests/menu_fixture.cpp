/*
 * Puts up a visible frame with the test menu bar and answers each WM_ENTERIDLE from a menu loop
 * with one step of the script, so a test can act while TrackPopupMenu still blocks. A step injects
 * input or checks windows; if the loop goes idle again, the next step runs. script() therefore has
 * to be called before the loop starts.
 */
#include "menu_fixture.h"

namespace menutest {

using usertest::handlers;
using usertest::seen;

void MenuTest::SetUp() {
  UserTest::SetUp();
  bar_ = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDM_MAIN));
  ASSERT_NE(bar_, nullptr);
  file_ = GetSubMenu(bar_, 0);
  edit_ = GetSubMenu(bar_, 1);
  scale_ = GetSubMenu(edit_, 2);
  usertest::registerRecorder();
  frame_ = CreateWindowExA(0, "Recorder", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500, 400, nullptr, bar_,
                           nullptr, nullptr);
  ASSERT_NE(frame_, nullptr);
  SetActiveWindow(frame_);
  SetFocus(frame_);
  handlers()[frame_] = [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_ENTERIDLE && wParam == MSGF_MENU) {
      idlePopups_.push_back(reinterpret_cast<HWND>(lParam));
      // steps_ moves on before the step runs, so an idle message raised inside a step gets the
      // following one.
      if (steps_ < script_.size()) script_[steps_++](reinterpret_cast<HWND>(lParam));
      return 0;
    }
    return std::nullopt;
  };
  usertest::pumpPending();
  // Messages from creating and activating the frame are dropped, so tests see what they cause
  // themselves.
  seen().clear();
}

void MenuTest::TearDown() {
  // The handler captures this, so it goes before the window is destroyed and the fixture ends.
  handlers().erase(frame_);
  if (IsWindow(frame_)) DestroyWindow(frame_);
  UserTest::TearDown();
}

void MenuTest::script(std::vector<std::function<void(HWND)>> steps) {
  script_ = std::move(steps);
  steps_ = 0;
}

void MenuTest::tap(UINT vk) {
  winport_inject_key(vk, TRUE, 0);
  winport_inject_key(vk, FALSE, 0);
}

void MenuTest::clickAt(POINT p, int button) {
  winport_inject_mouse_move(p.x, p.y, 0);
  winport_inject_mouse_button(button, TRUE, 0);
  winport_inject_mouse_button(button, FALSE, 0);
}

RECT MenuTest::itemRect(HMENU menu, UINT position) {
  RECT r{};
  EXPECT_TRUE(GetMenuItemRect(frame_, menu, position, &r));
  return r;
}

std::vector<UINT> MenuTest::commands() const {
  std::vector<UINT> out;
  for (const usertest::Seen &s : seen())
    if (s.hwnd == frame_ && s.msg == WM_COMMAND) out.push_back(LOWORD(s.wParam));
  return out;
}

COLORREF MenuTest::windowPixel(HWND hwnd, int x, int y) {
  HDC dc = GetWindowDC(hwnd);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

}  // namespace menutest
