// The automation hook of dialogs, and how a headless run answers a modal dialog nobody answers.
#include <string>

#include "dialogs/dialog_state.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/msgbox.h"

namespace wp::dialogs {
namespace {

// Holds one process-wide hook with its context, packs a dialog's state into the record that hook
// receives, and supplies the fallback that answers an unattended dialog in escalating steps. The
// step counter lives in DialogState, so each dialog escalates on its own across separate calls.
WINPORT_DIALOG_HOOK g_hook = nullptr;
void *g_context = nullptr;

std::string describe(const DialogState &s) {
  std::string text = s.name.isId ? "#" + std::to_string(s.name.id) : s.name.text;
  char caption[256] = "";
  GetWindowTextA(s.hwnd, caption, sizeof caption);
  return text + " [" + caption + "]";
}

void press(HWND dlg, int id) {
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}

}  // namespace

bool hasDialogHook() { return g_hook != nullptr; }

bool notifyDialogHook(DialogState &s, UINT event) {
  if (!g_hook) return false;
  // The record is a local and its name may point into s.name, so what the hook receives is good
  // only during the call.
  WINPORT_DIALOG d{s.hwnd, s.owner, s.name.empty() ? nullptr : s.name.pointer(), s.modal, s.result};
  return g_hook(&d, event, g_context) != FALSE;
}

void answerHeadless(DialogState &s) {
  const HWND dlg = s.hwnd;
  // The counter advances before anything is pressed, so a step that presses nothing, as with a
  // disabled default button, still leads to Cancel on the next call.
  switch (s.headlessStep++) {
    case 0: {
      HWND def = defaultButton(dlg);
      const int id = def ? GetDlgCtrlID(def) : IDOK;
      winport_log("Dialog %s left open: pressing %d", describe(s).c_str(), id);
      if (def && !IsWindowEnabled(def)) break;
      press(dlg, id);
      break;
    }
    case 1:
      winport_log("Dialog %s still open: pressing Cancel", describe(s).c_str());
      press(dlg, IDCANCEL);
      break;
    default:
      winport_log("Dialog %s still open: ended", describe(s).c_str());
      EndDialog(dlg, IDCANCEL);
      break;
  }
}

}  // namespace wp::dialogs

extern "C" WINPORT_DIALOG_HOOK winport_set_dialog_hook(WINPORT_DIALOG_HOOK hook, void *context) {
  WINPORT_DIALOG_HOOK previous = wp::dialogs::g_hook;
  wp::dialogs::g_hook = hook;
  wp::dialogs::g_context = context;
  return previous;
}
