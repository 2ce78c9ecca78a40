// DefDlgProcA: the dialog procedure's answer first, then the dialog manager's default handling: background,
// focus kept across activation, Close as IDCANCEL, the default push button, the dialog font.
#include "dialogs/dialog_state.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/gdi.h"
#include "winport/input.h"
#include "winport/msgbox.h"
#include "winport/styles.h"

namespace wp::dialogs {
namespace {

// Messages whose answer is the dialog procedure's return value rather than DWLP_MSGRESULT.
bool returnsDirectly(UINT msg) {
  // For these messages the return value is itself the answer, such as a brush or an index, and
  // taking DWLP_MSGRESULT instead would lose it.
  switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG: return true;
    default: return false;
  }
}

bool ownsFocus(HWND dlg, HWND focus) { return focus && IsChild(dlg, focus); }

void saveFocus(DialogState &s) {
  HWND focus = GetFocus();
  // When the focus is outside the dialog, the control saved earlier is kept.
  if (ownsFocus(s.hwnd, focus)) s.savedFocus = focus;
}

void restoreFocus(DialogState &s) {
  // The saved control may have been destroyed, moved, disabled or hidden since it was stored, so
  // it is checked again; otherwise the first tab stop takes the focus.
  HWND target = s.savedFocus;
  // The control's own visibility: while the dialog is being shown, it is not visible yet.
  if (!target || !IsWindow(target) || !IsChild(s.hwnd, target) || !IsWindowEnabled(target) ||
      !(GetWindowLongA(target, GWL_STYLE) & WS_VISIBLE))
    target = GetNextDlgTabItem(s.hwnd, nullptr, FALSE);
  if (target) setDialogFocus(s.hwnd, target);
}

void setDefaultId(DialogState &s, int id) {
  // The old button is restyled only if it currently shows as default, which leaves other kinds of
  // control with that id untouched.
  if (s.defId && s.defId != id)
    if (HWND old = GetDlgItem(s.hwnd, s.defId); old && (SendMessageA(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
      SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  // Stored even when no control has this id, so DM_GETDEFID reports what was set.
  s.defId = id;
  if (HWND now = GetDlgItem(s.hwnd, id); now && (SendMessageA(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
    SendMessageA(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

LRESULT eraseBackground(HWND dlg, HDC dc) {
  // The brush is asked for by a message to the dialog itself, which gives the dialog procedure the
  // chance to supply its own. Without a brush, 0 reports the background as not erased.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(dlg, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dlg)));
  if (!brush) return 0;
  RECT r;
  GetClientRect(dlg, &r);
  FillRect(dc, &r, brush);
  return 1;
}

LRESULT defaultHandling(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // This copy keeps the state alive while the messages sent below run, even if one of them
  // destroys the dialog and detaches its state.
  std::shared_ptr<DialogState> s = dialogState(dlg);
  if (!s) return DefWindowProcA(dlg, msg, wParam, lParam);
  switch (msg) {
    case WM_INITDIALOG: return 0;
    case WM_ERASEBKGND: return eraseBackground(dlg, reinterpret_cast<HDC>(wParam));
    case WM_SHOWWINDOW:
      if (!wParam) saveFocus(*s);
      return DefWindowProcA(dlg, msg, wParam, lParam);
    case WM_ACTIVATE:
      // The focus is saved on the way out and restored on the way in, except when the high word
      // says the window is minimized.
      if (LOWORD(wParam) == WA_INACTIVE)
        saveFocus(*s);
      else if (!HIWORD(wParam))
        restoreFocus(*s);
      return 0;
    case WM_SETFOCUS: restoreFocus(*s); return 0;
    case WM_CLOSE: {
      // Without a Cancel control the command is still posted, with a null handle; only a disabled
      // one blocks closing. Posting lets WM_CLOSE return before the command is handled.
      HWND cancel = GetDlgItem(dlg, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel))
        MessageBeep(0);
      else
        PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_NEXTDLGCTL: {
      // A nonzero low word of lParam makes wParam a window handle; otherwise wParam is a
      // direction, nonzero meaning the previous tab stop.
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(dlg, GetFocus(), static_cast<BOOL>(wParam != 0));
      if (target) setDialogFocus(dlg, target);
      return 0;
    }
    case DM_GETDEFID: return s->defId ? MAKELONG(s->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID: setDefaultId(*s, static_cast<int>(wParam)); return TRUE;
    case WM_SETFONT: s->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    default: return DefWindowProcA(dlg, msg, wParam, lParam);
  }
}

}  // namespace

void setDialogFocus(HWND dlg, HWND control) {
  if (!control) return;
  // Read before the style changes below, so the branches judge the control as it was on arrival.
  const LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
  if (code & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
  if (std::shared_ptr<DialogState> s = dialogState(dlg)) {
    // A push button that takes the focus shows as the default one meanwhile; elsewhere the DM_SETDEFID button does.
    HWND def = s->defId ? GetDlgItem(dlg, s->defId) : nullptr;
    // The control losing the focus must be fetched before SetFocus. Example: OK is the default and
    // the focus goes from a push button Help to an edit; Help becomes plain here, and OK gets its
    // default look back in the last branch.
    HWND old = GetFocus();
    if (old && old != def && IsChild(dlg, old) && (SendMessageA(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
      SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (code & DLGC_UNDEFPUSHBUTTON) {
      if (def && def != control) SendMessageA(def, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      SendMessageA(control, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    } else if (!(code & DLGC_DEFPUSHBUTTON) && def && (SendMessageA(def, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
      SendMessageA(def, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
  }
  SetFocus(control);
}

HWND defaultButton(HWND dlg) {
  HWND focus = GetFocus();
  if (ownsFocus(dlg, focus) && (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
    return focus;
  // Asked by message, so a dialog procedure can answer it. With no default id the lookup falls
  // back to IDOK, and the result is null if the dialog has no such control.
  const LRESULT def = SendMessageA(dlg, DM_GETDEFID, 0, 0);
  return GetDlgItem(dlg, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
}

}  // namespace wp::dialogs

using namespace wp::dialogs;

extern "C" LRESULT WINAPI DefDlgProcA(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dlg, DWLP_DLGPROC));
  INT_PTR handled = FALSE;
  if (proc) {
    // Cleared for each message so that a procedure which returns TRUE without setting a result
    // yields 0, not a value left from an earlier message.
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 0);
    handled = proc(dlg, msg, wParam, lParam);
  }
  // The state is detached only after the procedure has seen this message, and whether or not it
  // handled it.
  if (msg == WM_NCDESTROY) {
    detachDialogState(dlg);
    return DefWindowProcA(dlg, msg, wParam, lParam);
  }
  if (handled) return returnsDirectly(msg) ? handled : GetWindowLongPtrA(dlg, DWLP_MSGRESULT);
  // The procedure may have destroyed the dialog while handling the message.
  if (!IsWindow(dlg)) return 0;
  return defaultHandling(dlg, msg, wParam, lParam);
}
