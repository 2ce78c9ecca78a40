// Modal dialogs: the owner disabled, the nested loop that offers every message to the WH_MSGFILTER hooks and then
// to IsDialogMessageA, serving posted messages, paints, timers and the wait descriptors; EndDialog.
#include <algorithm>
#include <vector>

#include "dialogs/dialog_state.h"
#include "user/display_link.h"
#include "user/startup.h"
#include "winport/base.h"
#include "winport/hooks.h"
#include "winport/input.h"
#include "winport/styles.h"

namespace wp::dialogs {
namespace {

// True when a WM_PAINT comes again for a window already painted since the loop was last idle: a window that
// does not validate itself is validated so the loop reaches its idle moment.
bool repeatedPaint(std::vector<HWND> &painted, const MSG &msg) {
  if (msg.message != WM_PAINT) return false;
  if (std::find(painted.begin(), painted.end(), msg.hwnd) != painted.end()) {
    ValidateRect(msg.hwnd, nullptr);
    return true;
  }
  painted.push_back(msg.hwnd);
  return false;
}

}  // namespace

bool seenByNobody(HWND dlg, HWND owner) {
  if (owner != nullptr || wp::user::startupShowState() != SW_HIDE) return false;
  struct Search {
    HWND dlg;
    bool shown = false;
  } search{dlg};
  EnumWindows(
      [](HWND window, LPARAM l) -> BOOL {
        auto *s = reinterpret_cast<Search *>(l);
        s->shown = window != s->dlg && IsWindowVisible(window);
        return s->shown ? FALSE : TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return !search.shown;
}

bool personAnswers(HWND dlg, HWND owner) {
  return wp::user::personPresent() && !seenByNobody(dlg, owner) &&
         (owner == nullptr || IsWindowVisible(GetAncestor(owner, GA_ROOT)));
}

INT_PTR runModalDialog(HWND dlg, int filterCode, bool (*idle)(DialogState &)) {
  std::shared_ptr<DialogState> s = dialogState(dlg);
  if (!s) return -1;
  HWND owner = s->owner;
  if (owner && owner != dlg && IsWindowEnabled(owner) && !s->ended) {
    EnableWindow(owner, FALSE);
    s->ownerDisabled = true;
  }
  // The dialog takes the clicks: a capture another window still holds (a drag, a pop-up) ends.
  if (const HWND c = GetCapture(); c && c != dlg && !IsChild(dlg, c)) ReleaseCapture();
  if (!s->ended && IsWindow(dlg)) {
    // Shown where a person could answer it, or where no display shows anything; never where nobody sees it, which
    // would bring it on screen.
    if (!seenByNobody(dlg, s->owner) && (!wp::user::personPresent() || personAnswers(dlg, s->owner))) {
      ShowWindow(dlg, SW_SHOWNORMAL);
      UpdateWindow(dlg);
    }
    notifyDialogHook(*s, WINPORT_DIALOG_OPENED);
  }
  std::vector<HWND> painted;
  const bool idleMessages = !(GetWindowLongA(dlg, GWL_STYLE) & DS_NOIDLEMSG);
  MSG msg;
  while (!s->ended && IsWindow(dlg)) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      painted.clear();
      if (idleMessages && owner && IsWindow(owner))
        SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dlg));
      if (!s->ended && IsWindow(dlg) && idle(*s) && !s->ended && IsWindow(dlg)) WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {  // the loop outside gets it too; the dialog ends as by EndDialog(0)
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (repeatedPaint(painted, msg) || CallMsgFilterA(&msg, filterCode)) continue;
    if (!IsWindow(dlg) || !IsDialogMessageA(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  if (IsWindow(dlg) && !s->ended) EndDialog(dlg, s->result);
  notifyDialogHook(*s, WINPORT_DIALOG_CLOSED);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  return s->result;
}

}  // namespace wp::dialogs

using namespace wp::dialogs;

namespace {

// A dialog nobody answered waits for the person who can answer it, else is answered as headless.
bool dialogIdle(DialogState &s) {
  if (hasDialogHook() && notifyDialogHook(s, WINPORT_DIALOG_IDLE)) return true;
  if (personAnswers(s.hwnd, s.owner)) return true;
  answerHeadless(s);
  return false;
}

}  // namespace

extern "C" {

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tpl, HWND parent, DLGPROC proc,
                                       LPARAM param) {
  if (!tpl) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  const std::optional<DialogTemplate> t = parseDialogTemplate(reinterpret_cast<const BYTE *>(tpl), SIZE_MAX);
  HWND dlg = t ? createDialog(instance, *t, parent, proc, param, NameOrId{}, true) : nullptr;
  return dlg ? runModalDialog(dlg, MSGF_DIALOGBOX, dialogIdle) : -1;
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  const std::optional<DialogTemplate> t = loadDialogTemplate(instance, name);
  HWND dlg = t ? createDialog(instance, *t, parent, proc, param, NameOrId::of(name), true) : nullptr;
  return dlg ? runModalDialog(dlg, MSGF_DIALOGBOX, dialogIdle) : -1;
}

BOOL WINAPI EndDialog(HWND dlg, INT_PTR result) {
  std::shared_ptr<DialogState> s = dialogState(dlg);
  if (!s) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  s->ended = true;
  s->result = result;
  // The owner is enabled before the dialog hides, so activation returns to it.
  if (s->ownerDisabled && IsWindow(s->owner)) EnableWindow(s->owner, TRUE);
  s->ownerDisabled = false;
  ShowWindow(dlg, SW_HIDE);
  return TRUE;
}

}  // extern "C"
