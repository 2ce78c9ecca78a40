// COMBOBOX: simple, drop-down and drop-down list combos over a list box of class "ComboLBox", with sorted and
// owner-drawn (fixed and variable) lists, item data, the CB_ messages and CBN_ notifications. This file makes the
// combo's parts, lays out and paints the selection field and answers the messages; combo_drop.cpp does the rest.
#include <algorithm>
#include <string>

#include "dialogs/controls/classes.h"
#include "dialogs/controls/combo_box.h"
#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/styles.h"

namespace wp::controls {
namespace {

constexpr int kEdge = 2;        // the sunken edge around the field
constexpr int kFieldExtra = 6;  // the field is its item height and this much
// The list takes its identifier just in a simple combo: for the popup list the same
// CreateWindowExA argument would be a menu handle.
constexpr int kListId = 1000, kEditId = 1001;

DWORD styleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }
bool ownerDrawn(HWND h) { return styleOf(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }
// An owner-drawn list without CBS_HASSTRINGS stores the caller's values instead of text, so asking
// it for an item's string would copy something that is no string.
bool hasStrings(HWND h) { return !ownerDrawn(h) || (styleOf(h) & CBS_HASSTRINGS); }
LRESULT toList(const Combo &c, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(c.list, msg, wParam, lParam);
}

// The height of the field's item: the font's, or what the owner answers for item -1.
int fieldItemHeight(HWND h, const Combo &c) {
  if (!ownerDrawn(h)) return fontHeight(c.font) + 2;
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_COMBOBOX;
  mis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
  mis.itemID = static_cast<UINT>(-1);
  mis.itemWidth = static_cast<UINT>(clientRect(h).right);
  // The default goes in before the question, so an owner that ignores WM_MEASUREITEM leaves the
  // font's height in place. The lower bound of 1 below covers an owner that answers zero.
  mis.itemHeight = static_cast<UINT>(fontHeight(c.font) + 2);
  SendMessageA(GetParent(h), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  return std::max(1, static_cast<int>(mis.itemHeight));
}

// Gives an empty string for no selection (-1), for a list without strings and for an index the
// list refuses, so callers can pass LB_GETCURSEL's result straight in.
std::string itemText(HWND h, const Combo &c, int index) {
  if (index < 0 || !hasStrings(h)) return {};
  const LRESULT length = toList(c, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  // LB_GETTEXT also writes a closing NUL, which LB_GETTEXTLEN does not count: the buffer has one
  // byte more and is then cut back to the text.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  toList(c, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// Places the edit and a simple combo's list; a dropping combo keeps the height of its field.
void layout(HWND h, Combo &c) {
  const RECT client = clientRect(h);
  // This resize sends WM_WINDOWPOSCHANGING back to the combo, but with exactly fieldHeight, which
  // the handler does not take for a new dropped height. Any other height passed here would
  // overwrite droppedHeight.
  if (comboType(h) != CBS_SIMPLE && client.bottom != c.fieldHeight) {
    RECT w;
    GetWindowRect(h, &w);
    SetWindowPos(h, nullptr, 0, 0, w.right - w.left, c.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (c.edit) {
    // The edit sits one pixel inside the text area, which is itself kEdge inside the field. An
    // item height of 15 makes a field of 21, a text area from 2 to 19 and an edit from 3 to 18, so
    // the edit is again 15 high; kFieldExtra must stay equal to these margins.
    const RECT r = comboTextArea(h, c);
    MoveWindow(c.edit, r.left + 1, r.top + 1, r.right - r.left - 2, r.bottom - r.top - 2, TRUE);
  }
  if (comboType(h) == CBS_SIMPLE)
    MoveWindow(c.list, 0, c.fieldHeight, client.right, std::max(0, client.bottom - c.fieldHeight), TRUE);
}

// Carries the combo's own style bits over to their list box counterparts. The vertical scroll bar
// is asked for regardless of the combo's style, as WM_NCCREATE has removed that bit from the combo
// by the time this runs.
DWORD listStyle(HWND h) {
  const DWORD s = styleOf(h);
  DWORD style = WS_VSCROLL | WS_BORDER | LBS_COMBOBOX | LBS_NOTIFY;
  if (s & CBS_OWNERDRAWFIXED) style |= LBS_OWNERDRAWFIXED;
  if (s & CBS_OWNERDRAWVARIABLE) style |= LBS_OWNERDRAWVARIABLE;
  if (s & CBS_SORT) style |= LBS_SORT;
  if (s & CBS_HASSTRINGS) style |= LBS_HASSTRINGS;
  if (s & CBS_DISABLENOSCROLL) style |= LBS_DISABLENOSCROLL;
  if (s & CBS_NOINTEGRALHEIGHT) style |= LBS_NOINTEGRALHEIGHT;
  // A popup is not clipped to the combo or its parent, so the list can reach past both. It is
  // created without WS_VISIBLE and stays hidden until dropDown shows it.
  return style | (comboType(h) == CBS_SIMPLE ? WS_CHILD | WS_VISIBLE : WS_POPUP);
}

// Builds the parts for WM_CREATE; false turns into -1 there, which makes the creation of the combo
// fail. The two heights are set first because the list's position and the final layout are
// computed from them.
bool create(HWND h, Combo &c, const CREATESTRUCTA &cs) {
  // The creation height describes the window with its list open. It has to be kept here, since
  // layout then shrinks a dropping combo to its field.
  c.droppedHeight = cs.cy;
  c.fieldHeight = fieldItemHeight(h, c) + kFieldExtra;
  const bool simple = comboType(h) == CBS_SIMPLE;
  c.list =
      CreateWindowExA(0, "ComboLBox", "", listStyle(h), 0, c.fieldHeight, cs.cx, std::max(1, cs.cy - c.fieldHeight), h,
                      simple ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)) : nullptr, cs.hInstance, h);
  if (!c.list) return false;
  if (comboType(h) != CBS_DROPDOWNLIST) {
    const DWORD s = styleOf(h);
    const DWORD style = WS_CHILD | WS_VISIBLE | ((s & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) |
                        ((s & CBS_UPPERCASE) ? ES_UPPERCASE : 0) | ((s & CBS_LOWERCASE) ? ES_LOWERCASE : 0);
    c.edit = CreateWindowExA(0, WC_EDITA, "", style, 0, 0, 1, 1, h,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), cs.hInstance, nullptr);
    if (!c.edit) return false;
    // The combo's procedure replaces the edit's own from here on. comboEditProc needs no saved
    // pointer to the old one, as it asks editProc() for it.
    SetWindowLongPtrA(c.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(comboEditProc));
  }
  layout(h, c);
  return true;
}

// Paints the edge, the background and the drop button for the combo types that have them, and the
// text for a drop-down list alone; in the other two types the edit child draws the text over this
// background.
void paintField(HWND h, const Combo &c, HDC dc) {
  const RECT field{0, 0, clientRect(h).right, c.fieldHeight};
  const bool enabled = IsWindowEnabled(h);
  HBRUSH brush = controlColors(h, dc, WM_CTLCOLOREDIT);
  const RECT inside = sunkenEdge(dc, field);
  FillRect(dc, &inside, enabled ? brush : GetSysColorBrush(COLOR_BTNFACE));
  if (comboType(h) != CBS_SIMPLE) {
    const RECT button = comboButton(h, c);
    fillColor(dc, button, COLOR_BTNFACE);
    if (c.pressed)
      frame3d(dc, button, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
    else
      raisedEdge(dc, button);
    // A held button gets a flat frame and its arrow moves one pixel right and down, which makes it
    // look pushed in.
    const int shift = c.pressed ? 1 : 0;
    drawArrow(dc, RECT{button.left + shift, button.top + shift, button.right + shift, button.bottom + shift}, VK_DOWN,
              enabled);
  }
  if (comboType(h) != CBS_DROPDOWNLIST) return;
  RECT text = comboTextArea(h, c);
  // The same one-pixel inset as the edit has in layout, so the text of a drop-down list lines up
  // with that of an editable combo.
  text = RECT{text.left + 1, text.top + 1, text.right - 1, text.bottom - 1};
  const int selection = static_cast<int>(toList(c, LB_GETCURSEL, 0, 0));
  // While the list is dropped the highlight belongs to the item in the list, so the field gives up
  // its own until the list closes.
  const bool highlight = c.focused && !c.dropped;
  HGDIOBJ oldFont = selectFont(dc, c.font);
  if (ownerDrawn(h)) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    // With nothing selected the owner is still asked to draw, with itemID holding -1 as an
    // unsigned value and itemData 0; it must not use that ID as an index.
    dis.itemID = static_cast<UINT>(selection);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    dis.hwndItem = h;
    dis.hDC = dc;
    dis.rcItem = text;
    dis.itemData =
        selection >= 0 ? static_cast<ULONG_PTR>(toList(c, LB_GETITEMDATA, static_cast<WPARAM>(selection), 0)) : 0;
    SendMessageA(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  } else {
    if (highlight) fillColor(dc, text, COLOR_HIGHLIGHT);
    RECT inner{text.left + 2, text.top, text.right, text.bottom};
    drawText(dc, itemText(h, c, selection).c_str(), inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, enabled,
             highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetTextColor(dc));
    if (highlight) DrawFocusRect(dc, &text);
  }
  SelectObject(dc, oldFont);
}

// The text of the field: the edit's, or a drop-down list's selected item.
LRESULT getText(HWND h, const Combo &c, WPARAM size, LPSTR out) {
  // The edit is the source of the text wherever there is one, since the user may have typed
  // something that is not in the list. The branch below copies at most size - 1 characters and
  // returns their number without the NUL: "Courier" with size 4 gives "Cou" and 3.
  if (c.edit) return SendMessageA(c.edit, WM_GETTEXT, size, reinterpret_cast<LPARAM>(out));
  const std::string text = itemText(h, c, static_cast<int>(toList(c, LB_GETCURSEL, 0, 0)));
  if (!out || size == 0) return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  text.copy(out, n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

// Text for an editable combo goes into the edit and leaves the list's selection as it was. A
// drop-down list has no free text, so there the call selects the item whose whole text matches,
// searching from the top (-1), and fails with CB_ERR if none does. The parent gets no
// CBN_SELCHANGE for it.
LRESULT setText(HWND h, Combo &c, LPCSTR text) {
  if (c.edit) {
    // EN_UPDATE and EN_CHANGE arrive while WM_SETTEXT is still running, so the flag must surround
    // the call for childCommand to tell this write from typing.
    c.settingText = true;
    const LRESULT r = SendMessageA(c.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    c.settingText = false;
    return r;
  }
  const LRESULT i = toList(c, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  if (i == LB_ERR) return CB_ERR;
  toList(c, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  c.committed = static_cast<int>(i);
  InvalidateRect(h, nullptr, FALSE);
  return TRUE;
}

// WM_COMMAND from the combo's own edit and list.
void childCommand(HWND h, Combo &c, WORD code, HWND from) {
  if (from == c.edit) {
    if (code == EN_UPDATE && !c.settingText) notifyParent(h, CBN_EDITUPDATE);
    if (code == EN_CHANGE && !c.settingText) notifyParent(h, CBN_EDITCHANGE);
    // The current focus window is passed as the place the focus went to; comboFocusChanged ignores
    // a loss that ends on one of the combo's own windows.
    if (code == EN_SETFOCUS || code == EN_KILLFOCUS) comboFocusChanged(h, c, code == EN_SETFOCUS, GetFocus());
    return;
  }
  if (from != c.list) return;
  if (code == LBN_DBLCLK) notifyParent(h, CBN_DBLCLK);
  if (code != LBN_SELCHANGE) return;
  // A change reported while the list is dropped is not committed here. If the list holds the
  // capture its click is still going on; otherwise closeUp does the committing and the notifying.
  if (c.dropped) {
    if (GetCapture() != c.list) closeUp(h, c, true);  // a click the list took itself has ended on an item
    return;
  }
  const int selection = static_cast<int>(toList(c, LB_GETCURSEL, 0, 0));
  // Selecting the committed item again is no news for the parent. A real change is committed and
  // shown before CBN_SELCHANGE, so that a parent reading the combo in its handler finds the new
  // selection and text.
  if (selection == c.committed) return;
  c.committed = selection;
  showSelection(h, c);
  notifyParent(h, CBN_SELCHANGE);
}

// An index of -1 means the selection field, other values an item of the list. The field's height
// is exchanged without kFieldExtra: setting 20 stores 26, and asking afterwards gives 20 again.
LRESULT itemHeightMessage(HWND h, Combo &c, UINT msg, WPARAM wParam, LPARAM lParam) {
  const bool field = static_cast<int>(wParam) == -1;
  if (msg == CB_GETITEMHEIGHT) return field ? c.fieldHeight - kFieldExtra : toList(c, LB_GETITEMHEIGHT, wParam, 0);
  if (lParam <= 0 || lParam > 255) return CB_ERR;
  if (!field) return toList(c, LB_SETITEMHEIGHT, wParam, lParam);
  c.fieldHeight = static_cast<int>(lParam) + kFieldExtra;
  // layout resizes the window of a dropping combo to the new field height and moves the edit or
  // the simple list along with it.
  layout(h, c);
  InvalidateRect(h, nullptr, TRUE);
  return CB_OKAY;
}

// Most CB_ messages go to the list under their LB_ counterpart. Those that move or replace the
// selection must also look after c.committed, because closeUp restores the selection from that
// index and childCommand compares against it.
LRESULT comboMessage(HWND h, Combo &c, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case CB_ADDSTRING: return toList(c, LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING: {
      const LRESULT i = toList(c, LB_INSERTSTRING, wParam, lParam);
      // An item put in at or before the committed one pushes it down: with 2 committed, an
      // insertion at 1 makes it 3. Without this a cancelled drop would come back to a different
      // item.
      if (i != LB_ERR && c.committed >= i) ++c.committed;
      return i;
    }
    case CB_DELETESTRING: {
      const LRESULT r = toList(c, LB_DELETESTRING, wParam, 0);
      if (r == LB_ERR) return CB_ERR;
      // Losing the committed item leaves no selection, and the field is refreshed to match.
      // Removing an earlier item just moves the index up: with 3 committed, deleting 1 makes it 2.
      if (c.committed == static_cast<int>(wParam)) {
        c.committed = CB_ERR;
        showSelection(h, c);
      } else if (c.committed > static_cast<int>(wParam)) {
        --c.committed;
      }
      return r;
    }
    case CB_RESETCONTENT:
      toList(c, LB_RESETCONTENT, 0, 0);
      c.committed = CB_ERR;
      showSelection(h, c);
      return CB_OKAY;
    case CB_GETCOUNT: return toList(c, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return toList(c, LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL:
    case CB_SELECTSTRING: {
      const LRESULT i = toList(c, msg == CB_SETCURSEL ? LB_SETCURSEL : LB_SELECTSTRING, wParam, lParam);
      // LB_SETCURSEL with -1 clears the selection and reports LB_ERR even so, so for CB_SETCURSEL
      // that result is recorded as "none committed". For CB_SELECTSTRING it means that nothing
      // matched, and the selection stays. Neither message sends CBN_SELCHANGE.
      if (i == LB_ERR && msg == CB_SELECTSTRING) return CB_ERR;
      c.committed = static_cast<int>(i);
      showSelection(h, c);
      return i;
    }
    case CB_GETLBTEXT: return toList(c, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return toList(c, LB_GETTEXTLEN, wParam, 0);
    case CB_FINDSTRING: return toList(c, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return toList(c, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA: return toList(c, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA: return toList(c, LB_SETITEMDATA, wParam, lParam);
    case CB_SETITEMHEIGHT:
    case CB_GETITEMHEIGHT: return itemHeightMessage(h, c, msg, wParam, lParam);
    case CB_SHOWDROPDOWN:
      if (wParam)
        dropDown(h, c);
      else
        closeUp(h, c, false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return c.dropped;
    case CB_GETDROPPEDCONTROLRECT: {
      if (!lParam) return CB_ERR;
      auto *r = reinterpret_cast<RECT *>(lParam);
      GetWindowRect(h, r);
      // The window itself is just as high as its field, so the bottom is worked out from the
      // remembered height, and never lies above the field's own.
      if (comboType(h) != CBS_SIMPLE) r->bottom = r->top + std::max(c.droppedHeight, c.fieldHeight);
      return TRUE;
    }
    case CB_LIMITTEXT:
      if (!c.edit) return CB_ERR;
      SendMessageA(c.edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL: return c.edit ? SendMessageA(c.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      if (!c.edit) return CB_ERR;
      // Both ends come packed in lParam and are sign-extended, so that -1 keeps its special
      // meaning for EM_SETSEL. A low word of 0 and a high word of 0xFFFF become 0 and -1, which
      // selects the whole text.
      SendMessageA(c.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                   static_cast<short>(HIWORD(lParam)));
      return TRUE;
    default: return DefWindowProcA(h, msg, wParam, lParam);
  }
}

// Messages pass through three stages: comboInput takes mouse, keys and focus, this switch the
// window's own messages, and comboMessage the CB_ messages, handing what is left to
// DefWindowProcA.
LRESULT handle(HWND h, Combo &c, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (comboInput(h, c, msg, wParam, lParam, result)) return result;
  switch (msg) {
    case WM_NCCREATE:  // the scroll bar styles are the list's; the combo has no bars of its own
      SetWindowLongA(h, GWL_STYLE, static_cast<LONG>(styleOf(h) & ~(WS_VSCROLL | WS_HSCROLL)));
      return DefWindowProcA(h, msg, wParam, lParam);
    case WM_CREATE: return create(h, c, *reinterpret_cast<const CREATESTRUCTA *>(lParam)) ? 0 : -1;
    case WM_DESTROY:
      // The popup list is no child of the combo and is destroyed explicitly; a simple combo's list
      // goes with the other children. The cleared handle stops a dropDown that finds the combo
      // half destroyed.
      if (c.list && comboType(h) != CBS_SIMPLE) DestroyWindow(c.list);
      c.list = nullptr;
      return 0;
    case WM_SETFONT:
      if (c.edit) SendMessageA(c.edit, WM_SETFONT, wParam, lParam);
      if (c.list) SendMessageA(c.list, WM_SETFONT, wParam, lParam);
      // An owner-drawn field keeps the height the owner measured or CB_SETITEMHEIGHT set;
      // otherwise it follows the font.
      if (!ownerDrawn(h)) c.fieldHeight = fieldItemHeight(h, c) + kFieldExtra;
      layout(h, c);
      return 0;
    case WM_WINDOWPOSCHANGING: {
      // A dropping combo is as high as its field; a height given to it is the height with the list dropped.
      auto *pos = reinterpret_cast<WINDOWPOS *>(lParam);
      // fieldHeight is 0 until create has run, so a size given before that passes unchanged.
      if (comboType(h) != CBS_SIMPLE && c.fieldHeight && !(pos->flags & SWP_NOSIZE) && pos->cy != c.fieldHeight) {
        c.droppedHeight = pos->cy;
        pos->cy = c.fieldHeight;
      }
      return DefWindowProcA(h, msg, wParam, lParam);
    }
    case WM_SIZE: layout(h, c); return 0;
    case WM_ENABLE:
      if (c.edit) EnableWindow(c.edit, static_cast<BOOL>(wParam));
      // A disabled combo can't keep its list open; the drop ends as a cancel and the committed
      // selection returns.
      if (!wParam) closeUp(h, c, false);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    // paintField fills the background itself, and erasing beforehand would make the control
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintControl(h, [&](HDC dc) { paintField(h, c, dc); });
    case WM_SETTEXT: return setText(h, c, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return getText(h, c, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
      return c.edit ? SendMessageA(c.edit, WM_GETTEXTLENGTH, 0, 0)
                    : static_cast<LRESULT>(itemText(h, c, static_cast<int>(toList(c, LB_GETCURSEL, 0, 0))).size());
    case WM_COMMAND: childCommand(h, c, HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      // The edit and the list take the colours the combo's parent gives the combo.
      HWND parent = GetParent(h);
      const LRESULT brush = parent ? SendMessageA(parent, msg, wParam, lParam) : 0;
      return brush ? brush : DefWindowProcA(h, msg, wParam, lParam);
    }
    default: return comboMessage(h, c, msg, wParam, lParam);
  }
}

}  // namespace

// The type is a number in the two low style bits and not a set of flags: CBS_DROPDOWNLIST (3)
// contains the bits of both CBS_SIMPLE (1) and CBS_DROPDOWN (2). Testing a single bit would mix
// the types up.
DWORD comboType(HWND h) { return styleOf(h) & 3; }

RECT comboButton(HWND h, const Combo &c) {
  if (comboType(h) == CBS_SIMPLE) return RECT{};
  const int right = clientRect(h).right - kEdge;
  // With a client width of 120 and a scroll bar width of 16 the button runs from 102 to 118, and
  // the text area from 2 to 102. In a very narrow combo the left side stops at the edge.
  return RECT{std::max(kEdge, right - GetSystemMetrics(SM_CXVSCROLL)), kEdge, right, c.fieldHeight - kEdge};
}

RECT comboTextArea(HWND h, const Combo &c) {
  const int right = comboType(h) == CBS_SIMPLE ? clientRect(h).right - kEdge : comboButton(h, c).left;
  return RECT{kEdge, kEdge, std::max(kEdge, right), c.fieldHeight - kEdge};
}

void showSelection(HWND h, Combo &c) {
  if (!c.edit) {
    InvalidateRect(h, nullptr, FALSE);
    return;
  }
  c.settingText = true;
  SetWindowTextA(c.edit, itemText(h, c, static_cast<int>(toList(c, LB_GETCURSEL, 0, 0))).c_str());
  c.settingText = false;
  // With the focus in the combo the new text is selected as a whole, so that typing replaces it.
  if (c.focused) SendMessageA(c.edit, EM_SETSEL, 0, -1);
}

WNDPROC comboBoxProc() { return controlProc<Combo, handle>; }

}  // namespace wp::controls
