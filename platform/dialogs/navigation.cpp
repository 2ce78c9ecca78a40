// Keyboard navigation of dialogs: tab order and groups over the controls (child dialogs with
// WS_EX_CONTROLPARENT, also pages inside a control, count as their controls), and IsDialogMessageA with Tab, arrows, Enter, Escape and mnemonics,
// each control asked first through WM_GETDLGCODE.
#include <cctype>
#include <cstring>
#include <vector>

#include "dialogs/dialog_state.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/input.h"
#include "winport/msgbox.h"
#include "winport/styles.h"

namespace wp::dialogs {
namespace {

DWORD styleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }
// A control navigation can reach: visible and enabled itself (its dialog may not show yet).
bool usable(HWND h) { return (styleOf(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }
LRESULT dlgCode(HWND h, const MSG *msg = nullptr) {
  return SendMessageA(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

bool controlParent(HWND h) { return (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && usable(h); }

// The controls under `parent` in order. A child dialog (WS_EX_CONTROLPARENT) counts as its controls, also when it is
// a page inside a control (a tab control's page follows the tab control).
void collect(HWND parent, std::vector<HWND> &out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (controlParent(c)) {
      collect(c, out);
      continue;
    }
    out.push_back(c);
    for (HWND page = GetWindow(c, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
      if (controlParent(page)) collect(page, out);
  }
}

std::vector<HWND> controlsOf(HWND dlg) {
  std::vector<HWND> out;
  collect(dlg, out);
  return out;
}

// The place of a control in the list; a window inside a control (the edit of a combo box) stands for the control.
size_t indexOf(const std::vector<HWND> &list, HWND h) {
  for (HWND c = h; c; c = GetParent(c))
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == c) return i;
  return list.size();
}

// The next control after `from` (or the first, from the end when going back) that satisfies `ok`, wrapping.
HWND step(const std::vector<HWND> &list, size_t from, bool previous, bool (*ok)(HWND)) {
  const size_t n = list.size();
  for (size_t k = 1; k <= n; ++k) {
    const size_t i = from >= n ? (previous ? n - k : k - 1) : (previous ? (from + n - k) % n : (from + k) % n);
    if (ok(list[i])) return list[i];
  }
  return nullptr;
}

// The mnemonic of a control text ("&x"), or 0.
char mnemonicOf(const char *text) {
  for (const char *p = std::strchr(text, '&'); p && p[1]; p = std::strchr(p + 2, '&'))
    if (p[1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(p[1])));
  return 0;
}

bool isPushButton(LRESULT code) { return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

// Acts on the control a mnemonic names: buttons are pressed, labels pass the focus to the next tab stop, other
// controls take the focus. False when no control has the mnemonic.
bool activateMnemonic(HWND dlg, HWND focus, char ch) {
  const std::vector<HWND> list = controlsOf(dlg);
  const size_t start = indexOf(list, focus);
  const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (size_t k = 1; k <= list.size(); ++k) {
    HWND c = list[(start >= list.size() ? k - 1 : start + k) % list.size()];
    if (!usable(c)) continue;
    const LRESULT code = dlgCode(c);
    if (code & DLGC_WANTCHARS) continue;
    if ((code & DLGC_STATIC) && (styleOf(c) & SS_NOPREFIX)) continue;
    char text[256] = "";
    GetWindowTextA(c, text, sizeof text);
    if (mnemonicOf(text) != key) continue;
    const bool groupBox = (code & DLGC_STATIC) || ((code & DLGC_BUTTON) && (styleOf(c) & BS_TYPEMASK) == BS_GROUPBOX);
    if (groupBox) {
      if (HWND next =
              step(list, indexOf(list, c), false, [](HWND h) { return usable(h) && (styleOf(h) & WS_TABSTOP); }))
        setDialogFocus(dlg, next);
    } else if (code & DLGC_BUTTON || isPushButton(code) || (code & DLGC_RADIOBUTTON)) {
      if (!isPushButton(code)) setDialogFocus(dlg, c);
      SendMessageA(c, BM_CLICK, 0, 0);
    } else {
      setDialogFocus(dlg, c);
    }
    return true;
  }
  return false;
}

void pressCommand(HWND dlg, HWND button, int id) {
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// A key the dialog manager handles; false to let the control have it.
bool dialogKey(HWND dlg, const MSG *msg, LRESULT code) {
  HWND focus = msg->hwnd;
  switch (msg->wParam) {
    case VK_TAB: {
      if (code & (DLGC_WANTTAB | DLGC_WANTMESSAGE)) return false;
      const bool back = GetKeyState(VK_SHIFT) < 0;
      SendMessageA(dlg, WM_NEXTDLGCTL, back, 0);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & (DLGC_WANTARROWS | DLGC_WANTMESSAGE)) return false;
      HWND next = GetNextDlgGroupItem(dlg, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
      if (!next || next == focus) return true;
      setDialogFocus(dlg, next);
      const DWORD type = styleOf(next) & BS_TYPEMASK;
      if ((dlgCode(next) & DLGC_RADIOBUTTON) && type == BS_AUTORADIOBUTTON) SendMessageA(next, BM_CLICK, 0, 0);
      return true;
    }
    case VK_RETURN: {
      if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
      HWND def = defaultButton(dlg);
      const LRESULT defId = SendMessageA(dlg, DM_GETDEFID, 0, 0);
      pressCommand(dlg, def, def ? GetDlgCtrlID(def) : HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK);
      return true;
    }
    case VK_ESCAPE:
      if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
      pressCommand(dlg, GetDlgItem(dlg, IDCANCEL), IDCANCEL);
      return true;
    default: return false;
  }
}

}  // namespace
}  // namespace wp::dialogs

using namespace wp::dialogs;

extern "C" {

HWND WINAPI GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  if (!IsWindow(dlg) || (ctl && !IsChild(dlg, ctl))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const std::vector<HWND> list = controlsOf(dlg);
  HWND next = step(list, indexOf(list, ctl), previous != FALSE,
                   [](HWND h) { return usable(h) && (styleOf(h) & WS_TABSTOP) != 0; });
  return next ? next : ctl;
}

HWND WINAPI GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
  if (!IsWindow(dlg) || (ctl && !IsChild(dlg, ctl))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const std::vector<HWND> list = controlsOf(dlg);
  const size_t at = indexOf(list, ctl);
  if (at >= list.size()) return list.empty() ? nullptr : list.front();
  // The group: from the control with WS_GROUP at or before `ctl` up to the next WS_GROUP.
  size_t first = at;
  while (first > 0 && !(styleOf(list[first]) & WS_GROUP)) --first;
  size_t end = at + 1;
  while (end < list.size() && !(styleOf(list[end]) & WS_GROUP)) ++end;
  const std::vector<HWND> group(list.begin() + static_cast<long>(first), list.begin() + static_cast<long>(end));
  HWND next = step(group, at - first, previous != FALSE, usable);
  return next ? next : ctl;
}

BOOL WINAPI IsDialogMessageA(HWND dlg, LPMSG msg) {
  if (!msg || !IsWindow(dlg) || (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd))) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN: {
      const LRESULT code = dlgCode(msg->hwnd, msg);
      if (dialogKey(dlg, msg, code)) return TRUE;
      break;
    }
    case WM_CHAR: {
      const LRESULT code = dlgCode(msg->hwnd, msg);
      if (!(code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) && msg->wParam > ' ' &&
          activateMnemonic(dlg, msg->hwnd, static_cast<char>(msg->wParam)))
        return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (activateMnemonic(dlg, msg->hwnd, static_cast<char>(msg->wParam))) return TRUE;
      break;
    default: break;
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}

}  // extern "C"
