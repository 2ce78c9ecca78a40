// A frame window with the test menu bar, and a driver that acts on the menu loop each time it waits for input.
#pragma once

#include <functional>
#include <vector>

#include "user/tests/user_fixture.h"
#include "menu_tests.h"

namespace menutest {

class MenuTest : public usertest::UserTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The owner's answer to WM_ENTERIDLE with MSGF_MENU: the next step of the script runs (the popup window that
  // waits is passed). A loop that runs out of steps closes as a headless loop does.
  void script(std::vector<std::function<void(HWND popup)>> steps);
  // Keys pressed and released in order; modifiers are held while later keys go down when `hold` lists them.
  static void tap(UINT vk);
  static void clickAt(POINT screen, int button = WINPORT_BUTTON_LEFT);
  static POINT centre(const RECT &r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // The screen rectangle of an item of a menu shown now (a bar or an open pop-up).
  RECT itemRect(HMENU menu, UINT position);
  // The commands the frame received, in order.
  std::vector<UINT> commands() const;
  // Pixel of a window's surface in window coordinates.
  static COLORREF windowPixel(HWND hwnd, int x, int y);

  HWND frame_ = nullptr;
  HMENU bar_ = nullptr, file_ = nullptr, edit_ = nullptr, scale_ = nullptr;
  size_t steps_ = 0;
  std::vector<std::function<void(HWND)>> script_;
  std::vector<HWND> idlePopups_;
};

}  // namespace menutest
