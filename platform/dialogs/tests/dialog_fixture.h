// Scaffolding of the dialog manager tests: the per-test folders of the windowing tests, a dialog procedure that
// records what it receives and runs the test's handler, and the automation hook answering dialogs for the test.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "user/tests/user_fixture.h"
#include "dialog_tests.h"
#include "winport.h"

namespace dlgtest {

struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// The test's answer to a dialog message; nullopt: not handled (FALSE).
using DialogHandler = std::function<std::optional<INT_PTR>(HWND, UINT, WPARAM, LPARAM)>;

class DialogTest : public usertest::UserTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static INT_PTR CALLBACK recordingProc(HWND, UINT, WPARAM, LPARAM);
  // The notifications (WM_COMMAND codes) the dialog received from a control, in order.
  std::vector<WORD> commandsFrom(int id) const;

  // Runs when a modal dialog opens (after WM_INITDIALOG) and, unless onIdle answers, when it idles.
  std::function<void(HWND)> onOpen;
  // TRUE: keep waiting. Unset, a dialog still open when its loop idles fails the test and is answered headless.
  std::function<bool(HWND)> onIdle;
  DialogHandler handler;
  std::vector<Received> received;
  std::vector<UINT> events;
  bool expectLeftOpen = false;

 private:
  static BOOL hook(const WINPORT_DIALOG *dialog, UINT event, void *context);
};

// The pixel of a window's client area as its surface holds it.
COLORREF pixel(HWND hwnd, int x, int y);
// A window's rectangle in its parent's client coordinates.
RECT rectInParent(HWND hwnd);

}  // namespace dlgtest
