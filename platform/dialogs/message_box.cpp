// Message boxes: a box is written to the log and run as a modal dialog; when its loop idles with nobody having
// pressed a button, the message-box hook or its default button answers.
#include <algorithm>
#include <mutex>
#include <vector>

#include "dialogs/dialog_state.h"
#include "dialogs/message_box.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/hooks.h"
#include "winport/input.h"
#include "winport/messages.h"
#include "winport/msgbox.h"
#include "winport/process.h"

using namespace wp::dialogs;

namespace {

std::mutex g_hookMutex;
WINPORT_MESSAGEBOX_HOOK g_boxHook = nullptr;
void *g_boxContext = nullptr;

bool hasButton(UINT type, int id) {
  const std::vector<int> buttons = messageBoxButtons(type);
  return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
}

// A task-modal box without owner disables every enabled top-level window of the thread; returns them to enable
// again. A box with an owner disables the owner's top-level window as any modal dialog does.
std::vector<HWND> disableThreadWindows(HWND owner, UINT type) {
  std::vector<HWND> disabled;
  if (owner || (type & MB_MODEMASK) != MB_TASKMODAL) return disabled;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM l) -> BOOL {
        if (IsWindowEnabled(h)) reinterpret_cast<std::vector<HWND> *>(l)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabled));
  for (HWND h : disabled) EnableWindow(h, FALSE);
  return disabled;
}

// The answer of a box nobody pressed a button of when its loop idles: the message-box hook's, else the default
// button, pressed; with no hook and a person who can answer (personAnswers), the person answers.
bool answerBox(DialogState &state) {
  const WINPORT_MESSAGEBOX *box = messageBoxOf(state.hwnd);
  WINPORT_MESSAGEBOX_HOOK hook;
  void *context;
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    hook = g_boxHook;
    context = g_boxContext;
  }
  if (!hook && personAnswers(state.hwnd, state.owner)) return true;
  const int answer = hook ? hook(box, context) : 0;
  const int id = hasButton(box->type, answer) ? answer : box->defaultButton;
  HWND button = GetDlgItem(state.hwnd, id);
  SendMessageA(state.hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return false;
}

}  // namespace

extern "C" {

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  WINPORT_MESSAGEBOX box;
  box.owner = owner;
  box.text = text ? text : "";
  box.caption = caption ? caption : "Error";
  box.type = type;
  box.defaultButton = messageBoxDefault(type);
  winport_log("MessageBox [%s]: %s", box.caption, box.text);

  const std::vector<HWND> disabled = disableThreadWindows(owner, type);
  HWND window = createMessageBox(box);
  const INT_PTR answer = window ? runModalDialog(window, MSGF_MESSAGEBOX, answerBox) : 0;
  for (HWND h : disabled)
    if (IsWindow(h)) EnableWindow(h, TRUE);
  return static_cast<int>(answer);
}

int WINAPI MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD) {
  return MessageBoxA(owner, text, caption, type);
}

WINPORT_MESSAGEBOX_HOOK winport_set_message_box_hook(WINPORT_MESSAGEBOX_HOOK hook, void *context) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  WINPORT_MESSAGEBOX_HOOK previous = g_boxHook;
  g_boxHook = hook;
  g_boxContext = context;
  return previous;
}

}  // extern "C"
