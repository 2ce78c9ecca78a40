/*
 * Answers dialogs and message boxes from queues the test fills beforehand. SetUp installs both
 * hooks with the fixture as their context, and TearDown removes them before the base fixture goes
 * down. A dialog without the front answer's marker leaves the queue as it is.
 */
#include "comdlg_fixture.h"

namespace cdtest {

void CommonDialogTest::SetUp() {
  UserTest::SetUp();
  winport_set_dialog_hook(dialogHook, this);
  winport_set_message_box_hook(boxHook, this);
}

void CommonDialogTest::TearDown() {
  winport_set_dialog_hook(nullptr, nullptr);
  winport_set_message_box_hook(nullptr, nullptr);
  UserTest::TearDown();
}

std::string CommonDialogTest::text(HWND dlg, int id) {
  char buffer[1024] = "";
  GetDlgItemTextA(dlg, id, buffer, sizeof buffer);
  return buffer;
}

void CommonDialogTest::click(HWND dlg, int id) { SendMessageA(GetDlgItem(dlg, id), BM_CLICK, 0, 0); }

BOOL CommonDialogTest::dialogHook(const WINPORT_DIALOG *dialog, UINT event, void *context) {
  auto *self = static_cast<CommonDialogTest *>(context);
  if (event != WINPORT_DIALOG_OPENED || GetWindowLongA(dialog->hwnd, GWL_STYLE) & WS_CHILD) return FALSE;
  if (self->answers.empty() || !GetDlgItem(dialog->hwnd, self->answers.front().marker)) return FALSE;
  // The answer leaves the queue before it runs, because it may open another dialog, which comes
  // back here and must find the next answer in front.
  Answer answer = std::move(self->answers.front());
  self->answers.pop_front();
  answer.act(dialog->hwnd);
  return FALSE;
}

int CommonDialogTest::boxHook(const WINPORT_MESSAGEBOX *box, void *context) {
  auto *self = static_cast<CommonDialogTest *>(context);
  self->boxes.push_back(box->text);
  if (self->boxAnswers.empty()) return IDCANCEL;
  const int answer = self->boxAnswers.front();
  self->boxAnswers.pop_front();
  return answer;
}

}  // namespace cdtest
