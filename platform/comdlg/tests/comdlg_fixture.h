// Scaffolding of the common dialog tests: the per-test folders of the windowing tests, the dialog hook running the
// test's answer when a dialog opens, and the message-box hook answering and recording the boxes a dialog shows.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "user/tests/user_fixture.h"

namespace cdtest {

class CommonDialogTest : public usertest::UserTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Run in order, one per dialog that opens and has a control with the answer's marker id (message boxes, which
  // open as dialogs too, are answered by boxAnswers).
  struct Answer {
    int marker;
    std::function<void(HWND)> act;
  };
  std::deque<Answer> answers;
  // The buttons the message boxes get, in order; IDCANCEL when none is left.
  std::deque<int> boxAnswers;
  // The texts of the message boxes shown.
  std::vector<std::string> boxes;
  // The text of a dialog's control.
  static std::string text(HWND dlg, int id);
  static void click(HWND dlg, int id);

 private:
  static BOOL dialogHook(const WINPORT_DIALOG *dialog, UINT event, void *context);
  static int boxHook(const WINPORT_MESSAGEBOX *box, void *context);
};

}  // namespace cdtest
