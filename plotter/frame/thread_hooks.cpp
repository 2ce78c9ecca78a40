/*
 * Looks at keys of the calling thread before its windows do, through one keyboard hook and two
 * message-filter hooks. The keyboard hook passes a key to Key, which handles Escape, F1 and the
 * arrows and says whether the key is consumed. The filter hooks act inside dialog message loops,
 * one for context help on F1 and one for the accelerators of the plot-pick dialog. Each hook has a
 * global handle that is null while it is not installed; the install and remove functions rely on
 * that, and messages not consumed go on to the next hook.
 */
#include "frame/thread_hooks.h"

#include <initializer_list>

#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "framebase/configuration.h"
#include "framebase/document_windows.h"
#include "frame/frame_window.h"
#include "menucommands/help_commands.h"
#include "toolbar/help_mode.h"
#include "menucommands/menu_update.h"
#include "mouse/key_pan.h"
#include "mouse/mouse_state.h"
#include "mouse/pan.h"
#include "support/document_refresh.h"
#include "framebase/frame_state.h"
#include "framebase/program_state.h"
#include "support/program_setup.h"
#include "support/frame_windows.h"
#include "support/help.h"

inline namespace kv_frame {

namespace {

HHOOK g_KeyboardHook = nullptr;
HHOOK g_HelpFilterHook = nullptr;
HHOOK g_AccelFilterHook = nullptr;

// Bit 31 is set on release and bit 30 when the key was already down. An auto-repeat with
// 0x40000000 therefore fails here but passes KeyDown, so holding F1 opens help once while a held
// arrow keeps panning.
bool FirstPress(LPARAM flags) { return (flags & 0xC0000000) == 0; }
bool KeyDown(LPARAM flags) { return (flags & 0x80000000) == 0; }
bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

void OpenHelp() {
  if (g_HelpContext == 0)
    kv_ShowHelp(g_FrameWindow, kv_Setup().HelpFile, kHelpContents, 0);
  else
    kv_ShowHelp(g_FrameWindow, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
}

// Shift+F1 enters help mode only while no dialog or pop-up of the frame is active.
bool HelpModeKey() {
  // Without a pop-up the call returns the frame itself, which is why that handle is allowed, as is
  // the toolbar window.
  HWND popup = GetLastActivePopup(g_FrameWindow);
  if (popup != nullptr && popup != g_FrameWindow && popup != g_ToolbarWindow) return false;
  kv_EnterHelpMode(g_FrameWindow);
  return true;
}

void PanActiveDocument(UINT key) {
  const int n = kv_GetActiveDocument();
  // The number is checked before it indexes the window table.
  if (n < 1 || g_DocumentWindows[n] == nullptr || !IsWindowEnabled(g_DocumentWindows[n])) return;
  if (kv_PanByKey(n, key, Held(VK_CONTROL))) kv_RefreshDocument(n);
}

// True when the key is consumed.
bool Key(UINT key, LPARAM flags) {
  // While a menu is open its keys are left to it.
  if (kv_FrameMenus().MenuOpen != 0) return false;
  const bool frameEnabled = g_FrameWindow != nullptr && IsWindowEnabled(g_FrameWindow);
  switch (key) {
    case VK_ESCAPE:
      if (kv_Mouse().Tracking != 0 || !FirstPress(flags)) return false;
      if (kv_Mouse().PanDocument != 0) kv_ErasePanArrow();
      // Erasing the pan arrow does not consume Escape; only leaving help mode does.
      if (g_HelpMode != 1) return false;
      kv_SetHelpMode(0);
      return true;
    case VK_F1:
      if (!frameEnabled || !FirstPress(flags)) return false;
      if (Held(VK_SHIFT)) return HelpModeKey();
      if (g_HelpMode != 0) kv_SetHelpMode(0);
      OpenHelp();
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Arrows are never consumed, so the focused window still receives them after the pan.
      if (frameEnabled && KeyDown(flags)) PanActiveDocument(key);
      return false;
    default: return false;
  }
}

}  // namespace

// Returning 1 keeps the key from reaching the window.
LRESULT CALLBACK kv_KeyboardHookProc(int code, WPARAM wparam, LPARAM lparam) {
  // A key only looked at (HC_NOREMOVE) acts when it is taken from the queue.
  if (code == HC_ACTION && Key(static_cast<UINT>(wparam), lparam)) return 1;
  return CallNextHookEx(g_KeyboardHook, code, wparam, lparam);
}

LRESULT CALLBACK kv_HelpKeyHookProc(int code, WPARAM wparam, LPARAM lparam) {
  const MSG *msg = reinterpret_cast<const MSG *>(lparam);
  if (code == MSGF_DIALOGBOX && msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
    // Without a context the key is passed on, where F1 outside a dialog opens the contents page.
    if (g_HelpContext != 0) {
      kv_ShowHelp(g_FrameWindow, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
      return 1;
    }
  }
  return CallNextHookEx(g_HelpFilterHook, code, wparam, lparam);
}

LRESULT CALLBACK kv_AccelHookProc(int code, WPARAM wparam, LPARAM lparam) {
  MSG *msg = reinterpret_cast<MSG *>(lparam);
  // The dialog handle is tested first because the accelerator's command is sent to that window.
  if (code == MSGF_DIALOGBOX && msg != nullptr && g_PlotPick.Dialog != nullptr &&
      TranslateAcceleratorA(g_PlotPick.Dialog, kv_Program().TextAttrAccel, msg) != 0)
    return 1;
  return CallNextHookEx(g_AccelFilterHook, code, wparam, lparam);
}

// Calling again installs only what is missing, so a hook is not doubled.
void kv_InstallKeyboardHooks() {
  const DWORD thread = GetCurrentThreadId();
  if (g_KeyboardHook == nullptr) g_KeyboardHook = SetWindowsHookExA(WH_KEYBOARD, kv_KeyboardHookProc, nullptr, thread);
  if (g_HelpFilterHook == nullptr)
    g_HelpFilterHook = SetWindowsHookExA(WH_MSGFILTER, kv_HelpKeyHookProc, nullptr, thread);
  if (g_KeyboardHook == nullptr || g_HelpFilterHook == nullptr)
    winport_log("The keyboard hooks could not be installed (error %u)", static_cast<unsigned>(GetLastError()));
}

void kv_RemoveKeyboardHooks() {
  for (HHOOK *hook : {&g_KeyboardHook, &g_HelpFilterHook}) {
    if (*hook != nullptr) UnhookWindowsHookEx(*hook);
    *hook = nullptr;
  }
}

// Returns true as well when the hook is already in place; calls are not counted, so one removal is
// enough.
bool kv_InstallAccelHook() {
  if (g_AccelFilterHook == nullptr)
    g_AccelFilterHook = SetWindowsHookExA(WH_MSGFILTER, kv_AccelHookProc, nullptr, GetCurrentThreadId());
  if (g_AccelFilterHook == nullptr)
    winport_log("The text-format keys hook could not be installed (error %u)", static_cast<unsigned>(GetLastError()));
  return g_AccelFilterHook != nullptr;
}

void kv_RemoveAccelHook() {
  if (g_AccelFilterHook != nullptr) UnhookWindowsHookEx(g_AccelFilterHook);
  g_AccelFilterHook = nullptr;
}

}  // namespace kv_frame
