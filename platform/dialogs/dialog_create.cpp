// Creating dialogs from templates: the dialog window in dialog units of its font, its controls, WM_SETFONT and
// WM_INITDIALOG with the dialog manager's focus rule.
#include <algorithm>
#include <map>

#include "dialogs/dialog_state.h"
#include "base/resources.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/gdi.h"
#include "winport/input.h"
#include "winport/menus.h"
#include "winport/resource.h"
#include "winport/styles.h"
#include "winport/sysinfo.h"

namespace wp::dialogs {
namespace {

// Builds dialogs from parsed templates and keeps the state of each in a table by window handle.
// createDialog makes the hidden window, attaches its state and procedure, adds the controls, sends
// WM_INITDIALOG and shows the result. Almost every step can run code that destroys the dialog, so
// the handle is tested repeatedly and nullptr is returned once it is gone. The states are shared
// pointers, so one still in use outlives its removal from the table.
std::map<HWND, std::shared_ptr<DialogState>> &states() {
  static auto *table = new std::map<HWND, std::shared_ptr<DialogState>>;
  return *table;
}

// The pointer may lead into cls, so the template item has to live while it is used. Numbers
// without a known class pass through as atoms.
LPCSTR controlClassName(const NameOrId &cls) {
  if (!cls.isId) return cls.text.c_str();
  switch (cls.id) {
    case WINPORT_ATOM_BUTTON: return WC_BUTTONA;
    case WINPORT_ATOM_EDIT: return WC_EDITA;
    case WINPORT_ATOM_STATIC: return WC_STATICA;
    case WINPORT_ATOM_LISTBOX: return WC_LISTBOXA;
    case WINPORT_ATOM_SCROLLBAR: return WC_SCROLLBARA;
    case WINPORT_ATOM_COMBOBOX: return WC_COMBOBOXA;
    default: return MAKEINTATOM(cls.id);
  }
}

HFONT templateFont(const DialogTemplate &t) {
  if (!t.hasFont) return nullptr;
  LOGFONTA lf{};
  // Converts points to pixels at 96 per inch, with 36 added to round: 8 points give 804 / 72 = 11.
  // The minus sign asks for character height rather than cell height.
  lf.lfHeight = -((t.pointSize * 96 + 36) / 72);
  lf.lfWeight = t.weight;
  lf.lfItalic = t.italic;
  lf.lfCharSet = t.charset;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Leaves room for the terminator, which the zeroed structure supplies.
  const size_t n = std::min(t.face.size(), sizeof lf.lfFaceName - 1);
  t.face.copy(lf.lfFaceName, n);
  return CreateFontIndirectA(&lf);
}

// The window rectangle of the dialog: the template's client area in pixels around its frame, placed relative to
// the owner's client area (screen for DS_ABSALIGN, the parent's client area for child dialogs), kept on the work area.
RECT dialogRect(const DialogTemplate &t, DWORD style, DWORD exStyle, HWND parent, SIZE units, bool menu) {
  RECT r{0, 0, dluToPixelsX(t.cx, units), dluToPixelsY(t.cy, units)};
  // The rectangle grows outward from the client area and its corner may turn negative, so just its
  // size is used from here on.
  AdjustWindowRectEx(&r, style, menu, exStyle);
  POINT origin{dluToPixelsX(t.x, units), dluToPixelsY(t.y, units)};
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (style & WS_CHILD) return RECT{origin.x, origin.y, origin.x + w, origin.y + h};
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  if (style & DS_CENTER) {
    origin = POINT{work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2};
  } else {
    if (parent && !(style & DS_ABSALIGN)) ClientToScreen(parent, &origin);
    // The max is applied last, so a dialog wider than the work area keeps its left edge visible:
    // 1200 wide on 0..1000 gives -200 and then 0.
    origin.x = std::max<LONG>(work.left, std::min<LONG>(origin.x, work.right - w));
    origin.y = std::max<LONG>(work.top, std::min<LONG>(origin.y, work.bottom - h));
  }
  return RECT{origin.x, origin.y, origin.x + w, origin.y + h};
}

bool createControls(HWND dlg, HINSTANCE instance, const DialogTemplate &t, DialogState &state) {
  for (const DialogItemTemplate &item : t.items) {
    LPCSTR cls = controlClassName(item.className);
    const int x = dluToPixelsX(item.x, state.units), y = dluToPixelsY(item.y, state.units);
    const int cx = dluToPixelsX(item.cx, state.units), cy = dluToPixelsY(item.cy, state.units);
    const void *data = item.creationData.empty() ? nullptr : item.creationData.data();
    HWND ctl = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, cls, item.title.pointer(), item.style | WS_CHILD, x,
                               y, cx, cy, dlg, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
                               const_cast<void *>(data));
    // Creating a control sends messages, and a handler may have destroyed the dialog.
    if (!IsWindow(dlg)) return false;
    if (!ctl) {
      if (t.style & DS_NOFAILCREATE) continue;
      return false;
    }
    if (state.font) SendMessageA(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    // The first default push button in template order wins; 0 means none has been found yet.
    if (!state.defId && SendMessageA(ctl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
      state.defId = static_cast<int>(item.id);
  }
  return true;
}

}  // namespace

// An entry whose window is already gone counts as absent.
std::shared_ptr<DialogState> dialogState(HWND hwnd) {
  auto it = states().find(hwnd);
  return it != states().end() && IsWindow(hwnd) ? it->second : nullptr;
}

// hwnd must be set beforehand. std::move is just a cast, so the key is read before the assignment
// takes the pointer.
void attachDialogState(std::shared_ptr<DialogState> state) { states()[state->hwnd] = std::move(state); }

void detachDialogState(HWND hwnd) {
  auto it = states().find(hwnd);
  if (it == states().end()) return;
  // Deletes the font made from the template, not whatever font currently holds. An unknown handle
  // was already turned away above.
  if (it->second->templateFont) DeleteObject(it->second->templateFont);
  states().erase(it);
}

std::optional<DialogTemplate> loadDialogTemplate(HINSTANCE instance, LPCSTR name) {
  const auto bytes = findResource(instance, RT_DIALOG, name);
  if (!bytes) return std::nullopt;
  std::optional<DialogTemplate> t = parseDialogTemplate(bytes->data(), bytes->size());
  if (!t) SetLastError(ERROR_INVALID_DATA);
  return t;
}

HWND createDialog(HINSTANCE instance, const DialogTemplate &t, HWND parent, DLGPROC proc, LPARAM param,
                  const NameOrId &name, bool modal) {
  DWORD style = t.style, exStyle = t.exStyle;
  if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (style & DS_CONTEXTHELP) exStyle |= WS_EX_CONTEXTHELP;
  if (style & DS_SYSMODAL) exStyle |= WS_EX_TOPMOST;
  // Such a dialog becomes a page inside its parent, and WS_EX_CONTROLPARENT lets Tab navigation
  // reach its controls.
  if (style & DS_CONTROL) {
    style = (style & ~(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
    exStyle |= WS_EX_CONTROLPARENT;
  }
  HMENU menu = nullptr;
  // A child window takes an identifier in the menu argument, so a menu is loaded for other windows
  // only; failing to load it ends the creation before anything is allocated.
  if (!t.menu.empty() && !(style & WS_CHILD) && !(menu = LoadMenuA(instance, t.menu.pointer()))) return nullptr;
  // This local reference keeps the state alive if the dialog is destroyed while its controls are
  // being made.
  auto state = std::make_shared<DialogState>();
  state->font = state->templateFont = templateFont(t);
  // The units come from the font and turn template units into pixels, so the font has to exist
  // before the rectangle and the controls.
  state->units = baseUnitsOf(state->font);
  state->modal = modal;
  state->name = name;
  const RECT r = dialogRect(t, style, exStyle, parent, state->units, menu != nullptr);
  LPCSTR cls = t.className.empty() ? "#32770" : t.className.pointer();
  // Created without WS_VISIBLE, so that WM_INITDIALOG can fill the controls before the dialog
  // appears.
  HWND dlg = CreateWindowExA(exStyle, cls, t.caption.c_str(), style & ~WS_VISIBLE, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, parent, menu, instance, reinterpret_cast<LPVOID>(param));
  if (!dlg) {
    // The state is not attached yet, so detachDialogState cannot free the font. The menu has no
    // window to own it either.
    if (state->templateFont) DeleteObject(state->templateFont);
    if (menu) DestroyMenu(menu);
    return nullptr;
  }
  state->hwnd = dlg;
  state->owner = GetWindow(dlg, GW_OWNER);
  attachDialogState(state);
  // Set after creation, so the procedure does not see messages such as WM_CREATE.
  SetWindowLongPtrA(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (state->font) SendMessageA(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
  if (!IsWindow(dlg) || !createControls(dlg, instance, t, *state)) {
    // DestroyWindow may change the last error, so the cause of the failure is saved across it.
    const DWORD error = GetLastError();
    if (IsWindow(dlg)) DestroyWindow(dlg);
    SetLastError(error);
    return nullptr;
  }
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  const LRESULT init = SendMessageA(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(dlg)) return nullptr;
  // A zero answer means the procedure set the focus itself. Child dialogs do not take it from
  // their parent.
  if (init && !(style & WS_CHILD)) setDialogFocus(dlg, first);
  // A dialog that was ended during WM_INITDIALOG is not shown.
  if ((t.style & WS_VISIBLE) && !state->ended) ShowWindow(dlg, SW_SHOWNORMAL);
  if ((t.style & DS_SETFOREGROUND) && IsWindow(dlg)) SetForegroundWindow(dlg);
  return IsWindow(dlg) ? dlg : nullptr;
}

}  // namespace wp::dialogs

using namespace wp::dialogs;

namespace {

HWND openModeless(HINSTANCE instance, const std::optional<DialogTemplate> &t, HWND parent, DLGPROC proc, LPARAM param,
                  const NameOrId &name) {
  if (!t) return nullptr;
  HWND dlg = createDialog(instance, *t, parent, proc, param, name, false);
  // The hook may close the dialog, so the handle is tested once more before it is returned.
  if (std::shared_ptr<DialogState> s = dialogState(dlg)) notifyDialogHook(*s, WINPORT_DIALOG_OPENED);
  return IsWindow(dlg) ? dlg : nullptr;
}

}  // namespace

extern "C" {

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tpl, HWND parent, DLGPROC proc,
                                       LPARAM param) {
  if (!tpl) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The template comes as a bare pointer without a length, so SIZE_MAX stands for no limit and the
  // caller must pass a complete template.
  return openModeless(instance, parseDialogTemplate(reinterpret_cast<const BYTE *>(tpl), SIZE_MAX), parent, proc, param,
                      NameOrId{});
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  return openModeless(instance, loadDialogTemplate(instance, name), parent, proc, param, NameOrId::of(name));
}

}  // extern "C"
