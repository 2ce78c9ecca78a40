// COMBOBOX: dropping the list as a popup under the field and closing it, the mouse while it is dropped (the combo
// holds the capture: the item under the pointer is highlighted, a release on an item chooses it, a press outside
// cancels), the keyboard (arrows select at once, F4 and Alt+arrow drop and close, Enter and Escape end a drop), and
// the focus notifications of the combo and its edit.
#include <algorithm>

#include "dialogs/controls/classes.h"
#include "dialogs/controls/combo_box.h"
#include "dialogs/controls/list_box.h"
#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/styles.h"

namespace wp::controls {
namespace {

LRESULT toList(const Combo &c, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(c.list, msg, wParam, lParam);
}

// Right and bottom are exclusive, so a point on the border between two adjoining rectangles
// belongs to one of them.
bool contains(const RECT &r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The combo holds the capture while dropped, so the mouse position is relative to the combo even
// over the list, and may be negative. The signed macros keep such values, and screen coordinates
// allow comparison with the list's window.
POINT screenPoint(HWND h, LPARAM lParam) {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(h, &p);
  return p;
}

// The item of the dropped list under a screen point; LB_ERR outside its items.
int itemAtScreen(const Combo &c, POINT p) {
  RECT client;
  GetClientRect(c.list, &client);
  MapWindowPoints(c.list, nullptr, reinterpret_cast<POINT *>(&client), 2);
  if (!contains(client, p)) return LB_ERR;
  return static_cast<int>(toList(c, kListItemAtScreen, 0, MAKELPARAM(p.x, p.y)));
}

void buttonDown(HWND h, Combo &c, LPARAM lParam) {
  const POINT p = screenPoint(h, lParam);
  // While dropped, a press is sorted by the list's two rectangles: outside its window it cancels,
  // on an item it highlights, and inside the window but on no item it goes to the scroll bar.
  if (c.dropped) {
    RECT list;
    GetWindowRect(c.list, &list);
    if (!contains(list, p)) {
      closeUp(h, c, false);
    } else if (const int i = itemAtScreen(c, p); i != LB_ERR) {
      toList(c, LB_SETCURSEL, static_cast<WPARAM>(i));
      c.pressed = true;
    } else {  // the list's scroll bar
      // The capture keeps the press from reaching the list by itself, so it is handed on as the
      // non-client message the scroll bar expects, in screen coordinates.
      toList(c, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(p.x, p.y));
    }
    return;
  }
  SetFocus(c.edit ? c.edit : h);
  const POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (comboType(h) == CBS_DROPDOWNLIST || contains(comboButton(h, c), client)) {
    c.pressed = true;
    dropDown(h, c);
  }
}

void buttonUp(HWND h, Combo &c, LPARAM lParam) {
  // The press that opened the list also sets c.pressed, so one can press, drag to an item and
  // release to choose it. A release elsewhere, such as on the button, leaves the list open.
  if (!c.pressed) return;
  c.pressed = false;
  InvalidateRect(h, nullptr, FALSE);
  if (c.dropped && itemAtScreen(c, screenPoint(h, lParam)) != LB_ERR) closeUp(h, c, true);
}

void mouseMove(Combo &c, HWND h, LPARAM lParam) {
  if (!c.dropped) return;
  const int i = itemAtScreen(c, screenPoint(h, lParam));
  // This moves the list's highlight but not c.committed, so a cancel can still go back.
  if (i != LB_ERR && i != toList(c, LB_GETCURSEL)) toList(c, LB_SETCURSEL, static_cast<WPARAM>(i));
}

// Enter and Escape end a drop rather than the dialog (WM_GETDLGCODE with the message in lParam).
bool endsDrop(const Combo &c, LPARAM lParam) {
  const auto *m = reinterpret_cast<const MSG *>(lParam);
  return c.dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE);
}

// The number of items a page key moves by: those the dropped list shows.
int pageOf(const Combo &c) {
  const int item = std::max(1, static_cast<int>(toList(c, LB_GETITEMHEIGHT)));
  return std::max(1, (c.droppedHeight - c.fieldHeight) / item);
}

void keyDown(HWND h, Combo &c, WPARAM key, bool alt) {
  const bool drops = comboType(h) != CBS_SIMPLE;
  // These keys toggle the list, and closing it this way accepts the highlighted item.
  if (drops && (key == VK_F4 || (alt && (key == VK_UP || key == VK_DOWN)))) {
    if (c.dropped)
      closeUp(h, c, true);
    else
      dropDown(h, c);
    return;
  }
  if (c.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
    closeUp(h, c, key == VK_RETURN);
    return;
  }
  const int count = static_cast<int>(toList(c, LB_GETCOUNT));
  // An empty list must leave here: std::clamp below needs an upper bound of at least 0.
  if (count == 0 || alt) return;
  const int current = static_cast<int>(toList(c, LB_GETCURSEL));
  int to = current;
  switch (key) {
    // With nothing selected (-1) both Up and Down go to item 0.
    case VK_UP: to = current < 0 ? 0 : current - 1; break;
    case VK_DOWN: to = current + 1; break;
    // A page move keeps one item in common: with 6 items to a page, item 10 leads to 5 or 15. The
    // clamp at the end stops at the first and last item without wrapping.
    case VK_PRIOR: to = current - pageOf(c) + 1; break;
    case VK_NEXT: to = current + pageOf(c) - 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    default: return;
  }
  selectByKey(h, c, std::clamp(to, 0, count - 1));
}

}  // namespace

void comboFocusChanged(HWND h, Combo &c, bool gained, HWND to) {
  if (gained == c.focused) return;
  // Focus passing between the combo, its edit and its list stays inside the control, and the
  // parent hears nothing.
  if (!gained && to && (to == h || to == c.edit || to == c.list)) return;
  // The drop is cancelled first, so its notifications reach the parent before CBN_KILLFOCUS.
  if (!gained) closeUp(h, c, false);
  c.focused = gained;
  InvalidateRect(h, nullptr, FALSE);
  notifyParent(h, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

void dropDown(HWND h, Combo &c) {
  if (c.dropped || comboType(h) == CBS_SIMPLE) return;
  // The parent may fill the list in this handler, so the item height and the selection are read
  // afterwards. It may also destroy the combo, hence the check that follows.
  notifyParent(h, CBN_DROPDOWN);
  if (!IsWindow(h) || !c.list) return;
  RECT w;
  GetWindowRect(h, &w);
  const int item = std::max(1, static_cast<int>(toList(c, LB_GETITEMHEIGHT)));
  RECT list{}, inside{};
  GetWindowRect(c.list, &list);
  GetClientRect(c.list, &inside);
  const int edges = (list.bottom - list.top) - inside.bottom;
  // With a dropped height of 121, a field of 21, items of 16 and edges of 2, this starts at 100;
  // the remainder of 98 / 16 is 2, leaving 98 for six whole items and the edges.
  int height = std::max(item + edges, c.droppedHeight - c.fieldHeight);
  // Whole items only, unless the combo asks otherwise.
  if (!(GetWindowLongA(h, GWL_STYLE) & CBS_NOINTEGRALHEIGHT)) height -= (height - edges) % item;
  toList(c, LB_SETCURSEL, static_cast<WPARAM>(c.committed));
  // Showing the list without activating it leaves the focus, and so the keyboard, with the combo.
  SetWindowPos(c.list, HWND_TOP, w.left, w.bottom, w.right - w.left, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  c.dropped = true;
  SetCapture(h);
  InvalidateRect(h, nullptr, FALSE);
}

void closeUp(HWND h, Combo &c, bool accept) {
  if (!c.dropped) return;
  // Must be cleared before ReleaseCapture: that sends WM_CAPTURECHANGED, whose handler would
  // otherwise enter closeUp again and cancel the choice being accepted.
  c.dropped = false;
  c.pressed = false;
  if (GetCapture() == h || GetCapture() == c.list) ReleaseCapture();
  const int selection = static_cast<int>(toList(c, LB_GETCURSEL));
  const bool changed = accept && selection != c.committed;
  if (!accept) toList(c, LB_SETCURSEL, static_cast<WPARAM>(c.committed));
  if (changed) {
    c.committed = selection;
    showSelection(h, c);
  }
  notifyParent(h, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  // A parent may destroy the combo in answer to a notification, so the window is tested before it
  // is used again.
  if (!IsWindow(h)) return;
  ShowWindow(c.list, SW_HIDE);
  InvalidateRect(h, nullptr, FALSE);
  notifyParent(h, CBN_CLOSEUP);
  if (changed && IsWindow(h)) notifyParent(h, CBN_SELCHANGE);
}

void selectByKey(HWND h, Combo &c, int index) {
  // Both are compared because hovering can move the list's selection away from the committed one.
  if (index == c.committed && index == toList(c, LB_GETCURSEL)) return;
  toList(c, LB_SETCURSEL, static_cast<WPARAM>(index));
  c.committed = index;
  showSelection(h, c);
  notifyParent(h, CBN_SELCHANGE);
}

bool comboInput(HWND h, Combo &c, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
  result = 0;
  switch (msg) {
    case WM_GETDLGCODE:
      result = DLGC_WANTARROWS | DLGC_WANTCHARS | (endsDrop(c, lParam) ? DLGC_WANTMESSAGE : 0);
      return true;
    case WM_SETFOCUS:
      if (c.edit) {
        // The focus goes on to the edit, whose EN_SETFOCUS then leads to comboFocusChanged through
        // childCommand.
        SetFocus(c.edit);
        SendMessageA(c.edit, EM_SETSEL, 0, -1);
      } else {
        comboFocusChanged(h, c, true, h);
      }
      return true;
    case WM_KILLFOCUS: comboFocusChanged(h, c, false, reinterpret_cast<HWND>(wParam)); return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: buttonDown(h, c, lParam); return true;
    case WM_LBUTTONUP: buttonUp(h, c, lParam); return true;
    case WM_MOUSEMOVE: mouseMove(c, h, lParam); return true;
    case WM_CAPTURECHANGED: {
      HWND to = reinterpret_cast<HWND>(lParam);
      // The list takes the capture for itself while it scrolls, which is no reason to close.
      if (c.dropped && to != h && to != c.list) closeUp(h, c, false);
      return true;
    }
    case WM_KEYDOWN: keyDown(h, c, wParam, false); return true;
    case WM_SYSKEYDOWN:
      // Other system keys, Alt+F4 among them, must reach the default procedure.
      if (wParam != VK_UP && wParam != VK_DOWN) return false;
      keyDown(h, c, wParam, true);
      return true;
    case WM_CHAR: {
      if (c.edit || wParam <= ' ') return true;
      const char prefix[2] = {static_cast<char>(wParam), 0};
      const LRESULT i =
          toList(c, LB_FINDSTRING, static_cast<WPARAM>(toList(c, LB_GETCURSEL)), reinterpret_cast<LPARAM>(prefix));
      if (i != LB_ERR) selectByKey(h, c, static_cast<int>(i));
      return true;
    }
    default: return false;
  }
}

LRESULT CALLBACK comboEditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND combo = GetParent(h);
  const std::shared_ptr<Combo> c = dataOf<Combo>(combo);
  const WNDPROC edit = editProc();
  if (!c) return edit(h, msg, wParam, lParam);
  switch (msg) {
    case WM_GETDLGCODE:
      return edit(h, msg, wParam, lParam) | DLGC_WANTARROWS | (endsDrop(*c, lParam) ? DLGC_WANTMESSAGE : 0);
    case WM_KEYDOWN:
      // Home and End are left to the edit for its caret, and so are Enter and Escape while the
      // list is closed.
      if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR || wParam == VK_NEXT || wParam == VK_F4 ||
          (c->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)))
        return SendMessageA(combo, msg, wParam, lParam);
      return edit(h, msg, wParam, lParam);
    case WM_SYSKEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) return SendMessageA(combo, msg, wParam, lParam);
      return edit(h, msg, wParam, lParam);
    default: return edit(h, msg, wParam, lParam);
  }
}

}  // namespace wp::controls
