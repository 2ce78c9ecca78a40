// Message boxes and beeps, headless: a box is written to the log and answered by the automation hook or by its
// default button; a beep is written to the log and reported to the beep hook.
#include <mutex>
#include <vector>

#include "winport/base.h"
#include "winport/hooks.h"
#include "winport/input.h"
#include "winport/messages.h"
#include "winport/msgbox.h"
#include "winport/process.h"

namespace {

std::mutex g_hookMutex;
WINPORT_MESSAGEBOX_HOOK g_boxHook = nullptr;
void *g_boxContext = nullptr;
WINPORT_BEEP_HOOK g_beepHook = nullptr;
void *g_beepContext = nullptr;

// The buttons of a box, left to right.
std::vector<int> buttonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}

int defaultButtonOf(UINT type) {
  const std::vector<int> buttons = buttonsOf(type);
  const size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

bool hasButton(UINT type, int id) {
  for (int b : buttonsOf(type))
    if (b == id) return true;
  return false;
}

// Disables what the box makes wait: the top-level window of its owner, or for a task-modal box without owner every
// enabled top-level window of the thread. Returns the windows to enable again.
std::vector<HWND> disableOwners(HWND owner, UINT type) {
  std::vector<HWND> disabled;
  if (owner && IsWindow(owner)) {
    HWND top = GetAncestor(owner, GA_ROOT);
    if (IsWindowEnabled(top)) disabled.push_back(top);
  } else if (!owner && (type & MB_MODEMASK) == MB_TASKMODAL) {
    EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM l) -> BOOL {
      if (IsWindowEnabled(h)) reinterpret_cast<std::vector<HWND> *>(l)->push_back(h);
      return TRUE;
    }, reinterpret_cast<LPARAM>(&disabled));
  }
  for (HWND h : disabled) EnableWindow(h, FALSE);
  return disabled;
}

// The box's modal loop: what is waiting when it opens is served (posted messages, paints, due timers, descriptor
// callbacks), each message first offered to the WH_MSGFILTER hooks. A window that stays invalid after its WM_PAINT
// ends the loop, as does WM_QUIT, which is posted again for the loop outside.
void runModalLoop() {
  std::vector<HWND> painted;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (msg.message == WM_PAINT) {
      for (HWND h : painted)
        if (h == msg.hwnd) return;
      painted.push_back(msg.hwnd);
    }
    if (CallMsgFilterA(&msg, MSGF_MESSAGEBOX)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

extern "C" {

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  WINPORT_MESSAGEBOX box;
  box.owner = owner;
  box.text = text ? text : "";
  box.caption = caption ? caption : "Error";
  box.type = type;
  box.defaultButton = defaultButtonOf(type);
  winport_log("MessageBox [%s]: %s", box.caption, box.text);

  const std::vector<HWND> disabled = disableOwners(owner, type);
  runModalLoop();
  WINPORT_MESSAGEBOX_HOOK hook;
  void *context;
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    hook = g_boxHook;
    context = g_boxContext;
  }
  const int answer = hook ? hook(&box, context) : 0;
  for (HWND h : disabled)
    if (IsWindow(h)) EnableWindow(h, TRUE);
  return hasButton(type, answer) ? answer : box.defaultButton;
}

int WINAPI MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD) {
  return MessageBoxA(owner, text, caption, type);
}

BOOL WINAPI MessageBeep(UINT type) {
  winport_log("MessageBeep(0x%X)", type);
  WINPORT_BEEP_HOOK hook;
  void *context;
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    hook = g_beepHook;
    context = g_beepContext;
  }
  if (hook) hook(type, context);
  return TRUE;
}

WINPORT_MESSAGEBOX_HOOK winport_set_message_box_hook(WINPORT_MESSAGEBOX_HOOK hook, void *context) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  WINPORT_MESSAGEBOX_HOOK previous = g_boxHook;
  g_boxHook = hook;
  g_boxContext = context;
  return previous;
}

WINPORT_BEEP_HOOK winport_set_beep_hook(WINPORT_BEEP_HOOK hook, void *context) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  WINPORT_BEEP_HOOK previous = g_beepHook;
  g_beepHook = hook;
  g_beepContext = context;
  return previous;
}

}  // extern "C"
