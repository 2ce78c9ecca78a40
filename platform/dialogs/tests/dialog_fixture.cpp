/*
 * Connects each test to the dialogs it runs. SetUp publishes the running test in g_current and
 * registers the hook; from then on dialog messages pass through recordingProc and dialog events
 * through hook, both filling the test's logs before its callbacks run. TearDown undoes this in
 * reverse order.
 */
#include "dialog_fixture.h"

namespace dlgtest {
namespace {

// A dialog procedure gets no context argument, so recordingProc finds its test here; hook receives
// the test as its context instead.
DialogTest *g_current = nullptr;

}  // namespace

void DialogTest::SetUp() {
  UserTest::SetUp();
  g_current = this;
  winport_set_dialog_hook(hook, this);
}

void DialogTest::TearDown() {
  winport_set_dialog_hook(nullptr, nullptr);
  g_current = nullptr;
  UserTest::TearDown();
}

INT_PTR CALLBACK DialogTest::recordingProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!g_current) return FALSE;
  g_current->received.push_back(Received{msg, wParam, lParam});
  if (g_current->handler)
    if (std::optional<INT_PTR> r = g_current->handler(dlg, msg, wParam, lParam)) return *r;
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && HIWORD(wParam) == BN_CLICKED) {
    EndDialog(dlg, LOWORD(wParam));
    return TRUE;
  }
  // TRUE for WM_INITDIALOG lets the dialog manager set the initial focus.
  return msg == WM_INITDIALOG;
}

std::vector<WORD> DialogTest::commandsFrom(int id) const {
  std::vector<WORD> out;
  for (const Received &r : received)
    if (r.msg == WM_COMMAND && LOWORD(r.wParam) == id) out.push_back(HIWORD(r.wParam));
  return out;
}

BOOL DialogTest::hook(const WINPORT_DIALOG *dialog, UINT event, void *context) {
  auto *test = static_cast<DialogTest *>(context);
  test->events.push_back(event);
  if (event == WINPORT_DIALOG_OPENED && test->onOpen) test->onOpen(dialog->hwnd);
  if (event != WINPORT_DIALOG_IDLE) return FALSE;
  if (test->onIdle) return test->onIdle(dialog->hwnd);
  if (!test->expectLeftOpen) ADD_FAILURE() << "a dialog was left open";
  return FALSE;
}

COLORREF pixel(HWND hwnd, int x, int y) { return winport_get_client_pixel(hwnd, x, y); }

RECT rectInParent(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  // A RECT is mapped as two POINTs, from screen coordinates (nullptr).
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT *>(&r), 2);
  return r;
}

}  // namespace dlgtest
