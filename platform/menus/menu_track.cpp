// The menu loop: captures the mouse for the owner, opens pop-up windows level by level, follows the mouse and
// the keys (arrows, Enter, Escape, mnemonics), tells the owner (WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT,
// WM_ENTERIDLE, WM_MENUCHAR) and offers every message to the WH_MSGFILTER hooks with MSGF_MENU. Other messages
// are dispatched, so paints, timers, DDE and wait descriptors are served while a menu is open.
#include "menus/menu_track.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "menus/menu_bar.h"
#include "menus/menu_paint.h"
#include "user/display_link.h"
#include "winport/base.h"
#include "winport/beep.h"
#include "winport/hooks.h"
#include "winport/input.h"
#include "winport/sysinfo.h"

namespace wp::menus {
namespace {

// Runs a menu as a modal session. track() keeps a Loop on its stack, publishes it in g_loop, opens
// the first level and pumps messages until `done` is set or the owner window is gone. The levels
// form a chain: index 0 is the bar or the first pop-up, and the last one takes the keys.
// nextMessage supplies messages, and handle turns them into hilite, openPopup and activate calls.
// Sending to the owner can change menus or end the session, so menus are kept by handle and looked
// up again.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;  // nullptr for the bar
  int hilite = -1;
};

// State of one track() call. `done` only asks the loop to stop; finish alone fills in `result`, so
// a cancelled session returns it as it was initialised.
struct Loop {
  TrackStart start;
  std::vector<Level> levels;
  bool done = false;
  TrackResult result;
  bool buttonDown = false;
};

// The innermost running session, or null. track() saves the previous value and puts it back, so a
// menu opened from a message handler unwinds to the outer one.
Loop *g_loop = nullptr;

bool isBarLevel(const Loop &l, size_t k) { return l.start.bar && k == 0; }

// Null for position -1, a position past the end or a menu that no longer exists. The pointer leads
// into the menu's item list, so fetch it again after anything that may change that list.
Item *itemAt(const Level &level, int position) {
  Menu *m = findMenu(level.menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  return &m->items[static_cast<size_t>(position)];
}

bool selectable(const Item &item) { return !(item.type & MFT_SEPARATOR); }

bool isSystemMenu(HMENU menu) {
  const Menu *m = findMenu(menu);
  return m && m->system;
}

// Commands of a system menu tracked as such go out as WM_SYSCOMMAND; a system menu on a bar (the maximised MDI
// child's) sends WM_COMMAND like the rest of the bar.
bool trackingSystemMenu(const Loop &l) { return !l.start.bar && isSystemMenu(l.start.menu); }

void redrawLevel(const Loop &l, size_t k) {
  if (isBarLevel(l, k)) {
    redrawBar(l.start.owner);
  } else if (l.levels[k].window) {
    InvalidateRect(l.levels[k].window, nullptr, TRUE);
    UpdateWindow(l.levels[k].window);
  }
}

void notifySelect(Loop &l, size_t k, bool mouse) {
  if (l.start.flags & TPM_NONOTIFY) return;
  const Level &level = l.levels[k];
  const Item *item = itemAt(level, level.hilite);
  if (!item) return;
  UINT flags = item->type | item->state | MF_HILITE | (mouse ? MF_MOUSESELECT : 0);
  if (trackingSystemMenu(l)) flags |= MF_SYSMENU;
  UINT idOrPosition = item->id;
  // An item with a sub-menu is reported by position instead of id: for the third item the low word
  // is 2 and MF_POPUP is set.
  if (item->submenu) {
    flags |= MF_POPUP;
    idOrPosition = static_cast<UINT>(level.hilite);
  }
  SendMessageA(l.start.owner, WM_MENUSELECT, MAKEWPARAM(idOrPosition, flags & 0xFFFF),
               reinterpret_cast<LPARAM>(level.menu));
}

void closeAbove(Loop &l, size_t k) {
  while (l.levels.size() > k + 1) {
    // The level is copied and removed before its window is destroyed, so messages sent during the
    // destruction no longer find it through popupState. Deepest levels go first.
    const Level level = l.levels.back();
    l.levels.pop_back();
    if (Menu *m = findMenu(level.menu)) m->window = nullptr;
    if (level.window && IsWindow(level.window)) DestroyWindow(level.window);
  }
}

void hilite(Loop &l, size_t k, int position, bool mouse) {
  // Deeper levels close even when the position stays the same, so callers that want to keep a
  // sub-menu open must test for that first. Position -1 clears the highlight without a
  // WM_MENUSELECT.
  closeAbove(l, k);
  Level &level = l.levels[k];
  if (level.hilite == position) return;
  level.hilite = position;
  redrawLevel(l, k);
  if (position >= 0) notifySelect(l, k, mouse);
}

// Places a pop-up of `size` near `anchor` (screen) and keeps it on the screen.
POINT placeFirstPopup(const TrackStart &s, SIZE size) {
  POINT p = s.at;
  if (s.flags & TPM_RIGHTALIGN)
    p.x -= size.cx;
  else if (s.flags & TPM_CENTERALIGN)
    p.x -= size.cx / 2;
  if (s.flags & TPM_BOTTOMALIGN)
    p.y -= size.cy;
  else if (s.flags & TPM_VCENTERALIGN)
    p.y -= size.cy / 2;
  const RECT &e = s.exclude;
  // Touching edges do not overlap. With an excluded range of 100 to 200 across, an 80 wide pop-up
  // at x 150 overlaps (150 < 200 and 230 > 100) if the rows do too, and moves to x 200 unless
  // TPM_VERTICAL sends it below.
  const bool overlaps = p.x < e.right && p.x + size.cx > e.left && p.y < e.bottom && p.y + size.cy > e.top;
  if (overlaps && (s.flags & TPM_VERTICAL))
    p.y = e.bottom;
  else if (overlaps)
    p.x = e.right;
  return p;
}

POINT keepOnScreen(POINT p, SIZE size) {
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  // The outer max wins, so a pop-up wider than the screen starts at 0 and keeps its left edge
  // visible. On an 800 wide screen a 200 wide one at 700 moves to 600.
  p.x = std::max(0, std::min<int>(p.x, cx - size.cx));
  p.y = std::max(0, std::min<int>(p.y, cy - size.cy));
  return p;
}

// Opens `menu` as level k+1 (k = -1 for the first pop-up of TrackPopupMenu).
bool openPopup(Loop &l, int k, HMENU menu, bool selectFirst) {
  const HWND owner = l.start.owner;
  if (!(l.start.flags & TPM_NONOTIFY)) {
    int position = 0;
    if (k >= 0) position = l.levels[static_cast<size_t>(k)].hilite;
    // Sent before the menu is looked up and measured, because the owner may fill in, change or
    // destroy the menu while answering.
    SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, isSystemMenu(menu)));
  }
  Menu *m = findMenu(menu);
  if (!m || !IsWindow(owner) || l.done) return false;
  const SIZE size = layoutPopup(m, owner);
  POINT p;
  if (k < 0) {
    p = placeFirstPopup(l.start, size);
  } else {
    const Level &parent = l.levels[static_cast<size_t>(k)];
    const Item *item = itemAt(parent, parent.hilite);
    if (!item) return false;
    RECT origin{};
    if (parent.window) {
      GetWindowRect(parent.window, &origin);
      p = POINT{origin.left + item->rect.right - kPopupBorder, origin.top + item->rect.top - kPopupBorder};
      // Flips to the left of the parent when the right side has no room. On an 800 wide screen,
      // with the parent at 700, an item from 3 to 97 and a width of 120, x is first 794, then 700
      // + 3 - 120 + 3 = 586.
      if (p.x + size.cx > GetSystemMetrics(SM_CXSCREEN)) p.x = origin.left + item->rect.left - size.cx + kPopupBorder;
    } else {
      GetWindowRect(owner, &origin);
      p = POINT{origin.left + item->rect.left, origin.top + item->rect.bottom};
    }
  }
  p = keepOnScreen(p, size);
  registerPopupClass();
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WINPORT_MENU_CLASS, "", WS_POPUP, p.x, p.y, size.cx,
                                size.cy, owner, nullptr, nullptr, nullptr);
  if (!window) return false;
  // Creating the window sends messages, so the menu is looked up again before its pointer is used
  // below.
  if (!(m = findMenu(menu))) {
    DestroyWindow(window);
    return false;
  }
  m->window = window;
  // The level must be listed before the window is shown and updated, as popupState finds a
  // window's menu and highlight only through this list.
  l.levels.push_back(Level{menu, window, -1});
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(window);
  // Opening by key highlights the first item that is not a separator; a greyed item counts too.
  if (selectFirst) {
    const size_t level = l.levels.size() - 1;
    for (size_t i = 0; i < m->items.size(); ++i)
      if (selectable(m->items[i])) {
        hilite(l, level, static_cast<int>(i), false);
        break;
      }
  }
  return true;
}

void finish(Loop &l, const Item &item) {
  l.result.chosen = true;
  l.result.command = item.id;
  l.result.system = trackingSystemMenu(l);
  l.done = true;
}

// Enter on an item or a click on it: opens a pop-up, ends with a command, or (greyed, by key) ends with none.
void activate(Loop &l, size_t k, bool byKey) {
  Item *item = itemAt(l.levels[k], l.levels[k].hilite);
  if (!item) return;
  if (item->submenu) {
    // Opens only when level k is the deepest. A click on an item whose sub-menu the mouse movement
    // has already opened therefore leaves it as it is.
    if (l.levels.size() == k + 1) openPopup(l, static_cast<int>(k), item->submenu, byKey);
    return;
  }
  if (item->state & (MF_GRAYED | MF_DISABLED)) {
    if (byKey) l.done = true;
    return;
  }
  finish(l, *item);
}

// The level and item under a screen point; false when the point is on no open menu.
bool hitTest(const Loop &l, POINT pt, size_t &level, int &position) {
  // Searches from the deepest level down, since a sub-menu overlaps its parent and must win where
  // both cover the point.
  for (size_t k = l.levels.size(); k-- > 0;) {
    RECT origin{};
    const Level &lv = l.levels[k];
    const Menu *m = findMenu(lv.menu);
    if (!m) continue;
    if (lv.window) {
      GetWindowRect(lv.window, &origin);
      if (pt.x < origin.left || pt.x >= origin.right || pt.y < origin.top || pt.y >= origin.bottom) continue;
    } else {
      RECT bar;
      if (!layoutWindowBar(l.start.owner, bar)) continue;
      GetWindowRect(l.start.owner, &origin);
      const RECT screenBar{origin.left + bar.left, origin.top + bar.top, origin.left + bar.right,
                           origin.top + bar.bottom};
      if (pt.x < screenBar.left || pt.x >= screenBar.right || pt.y < screenBar.top || pt.y >= screenBar.bottom)
        continue;
    }
    level = k;
    position = -1;
    // Item rectangles count from the window's top left corner for the bar and pop-ups alike, so
    // one subtraction serves both. A point on a border or separator still returns true, with
    // position -1.
    const POINT local{pt.x - origin.left, pt.y - origin.top};
    for (size_t i = 0; i < m->items.size(); ++i) {
      const RECT &r = m->items[i].rect;
      if (local.x >= r.left && local.x < r.right && local.y >= r.top && local.y < r.bottom && selectable(m->items[i]))
        position = static_cast<int>(i);
    }
    return true;
  }
  return false;
}

void mouseMove(Loop &l, POINT pt) {
  size_t k;
  int position;
  if (!hitTest(l, pt, k, position)) return;
  if (isBarLevel(l, k)) {
    // Across the bar the open pop-up follows the mouse once one is open.
    if (position < 0 || position == l.levels[0].hilite) return;
    const bool wasOpen = l.levels.size() > 1;
    hilite(l, 0, position, true);
    const Item *item = itemAt(l.levels[0], position);
    if (wasOpen && item && item->submenu) openPopup(l, 0, item->submenu, false);
    return;
  }
  if (position < 0) {
    // On a border or separator only the deepest level loses its highlight; a parent keeps the one
    // that its open sub-menu hangs from.
    if (l.levels.size() == k + 1) hilite(l, k, -1, true);
    return;
  }
  // Without this test each small movement over the item would close its sub-menu and open it
  // again, because hilite closes everything above level k.
  if (l.levels[k].hilite == position && l.levels.size() > k + 1) return;
  hilite(l, k, position, true);
  const Item *item = itemAt(l.levels[k], position);
  if (item && item->submenu && !(item->state & (MF_GRAYED | MF_DISABLED)))
    openPopup(l, static_cast<int>(k), item->submenu, false);
}

void buttonDown(Loop &l, POINT pt) {
  size_t k;
  int position;
  if (!hitTest(l, pt, k, position)) {
    l.done = true;  // a press outside every menu cancels
    return;
  }
  if (isBarLevel(l, k) && position >= 0) {
    if (position == l.levels[0].hilite && l.levels.size() > 1) {
      l.done = true;  // a second press on the open title closes it
      return;
    }
    hilite(l, 0, position, true);
    const Item *item = itemAt(l.levels[0], position);
    if (item && item->submenu) openPopup(l, 0, item->submenu, false);
    return;
  }
  // A press inside a pop-up only highlights, or opens a sub-menu, as a movement would; the command
  // waits for the release.
  if (position >= 0) mouseMove(l, pt);
}

void buttonUp(Loop &l, POINT pt) {
  size_t k;
  int position;
  // A release off the menus or between items is ignored, so a menu opened by a press stays open
  // when the button comes up elsewhere.
  if (!hitTest(l, pt, k, position) || position < 0) return;
  if (isBarLevel(l, k)) {  // a command on the bar itself (a maximised child's buttons) runs when released on it
    const Item *item = itemAt(l.levels[0], position);
    if (item && !item->submenu && position == l.levels[0].hilite) activate(l, 0, false);
    return;
  }
  if (l.levels[k].hilite != position) hilite(l, k, position, true);
  activate(l, k, false);
}

int nextSelectable(const Menu &m, int from, int step) {
  const int n = static_cast<int>(m.items.size());
  if (n == 0) return -1;
  int i = from;
  for (int tries = 0; tries < n; ++tries) {
    // Adding n keeps the remainder from going negative. With 5 items, down from 4 gives (4 + 1 +
    // 5) % 5 = 0 and up from 0 gives 4. With no highlight the search starts at the first or last
    // item itself. The n tries end the search when all are separators.
    i = from < 0 && tries == 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
    if (selectable(m.items[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

// The item of the next column left (step -1) or right (+1) of item `from` at about its height; -1 when there is
// no such column.
int sideItem(const Menu &m, int from, int step) {
  if (from < 0) return -1;
  const RECT &at = m.items[static_cast<size_t>(from)].rect;
  // Starts at an extreme that means "none found" and closes in on the nearest column. With columns
  // at 3, 103 and 203 and `from` in the middle one, step 1 finds 203 and step -1 finds 3.
  LONG column = step > 0 ? INT_MAX : INT_MIN;
  for (const Item &item : m.items)
    if (step > 0 ? item.rect.left > at.left && item.rect.left < column
                 : item.rect.left < at.left && item.rect.left > column)
      column = item.rect.left;
  if (column == INT_MAX || column == INT_MIN) return -1;
  int best = -1;
  LONG distance = INT_MAX;
  for (size_t i = 0; i < m.items.size(); ++i) {
    const Item &item = m.items[i];
    if (item.rect.left != column || !selectable(item)) continue;
    const LONG d = std::abs(item.rect.top - at.top);
    // The strict comparison keeps the earlier item when two are equally far from the starting
    // height.
    if (d < distance) {
      distance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Moves along the bar and opens the new title's pop-up when one was open.
void barStep(Loop &l, int step) {
  const Menu *bar = findMenu(l.levels[0].menu);
  if (!bar) return;
  // Must be read before hilite runs, since that call closes the open pop-up.
  const bool wasOpen = l.levels.size() > 1;
  const int next = nextSelectable(*bar, l.levels[0].hilite, step);
  if (next < 0) return;
  hilite(l, 0, next, false);
  const Item *item = itemAt(l.levels[0], next);
  if (wasOpen && item && item->submenu) openPopup(l, 0, item->submenu, true);
}

// Alt+letter or a letter: the item whose mnemonic it is; the owner is asked (WM_MENUCHAR) when none is.
void mnemonic(Loop &l, char ch) {
  const size_t k = l.levels.size() - 1;
  Menu *m = findMenu(l.levels[k].menu);
  if (!m) return;
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which
  // letters above 127 give where char is signed.
  const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::vector<int> matches;
  for (size_t i = 0; i < m->items.size(); ++i)
    if (selectable(m->items[i]) && mnemonicOf(m->items[i].text) == wanted) matches.push_back(static_cast<int>(i));
  if (matches.size() == 1) {
    hilite(l, k, matches[0], false);
    activate(l, k, true);
    return;
  }
  if (matches.size() > 1) {  // several share the letter: step through them
    const int current = l.levels[k].hilite;
    // `matches` is in ascending order, so this finds the next one after the highlight. For matches
    // 1, 4 and 6, a highlight of 4 leads to 6, 6 wraps to 1, and -1 starts at 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), current);
    hilite(l, k, next == matches.end() ? matches[0] : *next, false);
    return;
  }
  const UINT kind = trackingSystemMenu(l) ? MF_SYSMENU : (isBarLevel(l, k) ? 0 : MF_POPUP);
  const LRESULT answer = SendMessageA(l.start.owner, WM_MENUCHAR, MAKEWPARAM(static_cast<unsigned char>(ch), kind),
                                      reinterpret_cast<LPARAM>(m->handle));
  // The high word of the owner's answer picks the action; for MNC_EXECUTE and MNC_SELECT the low
  // word is the item's position.
  switch (HIWORD(answer)) {
    case MNC_EXECUTE:
      hilite(l, k, LOWORD(answer), false);
      activate(l, k, true);
      break;
    case MNC_SELECT: hilite(l, k, LOWORD(answer), false); break;
    case MNC_CLOSE: l.done = true; break;
    default: MessageBeep(0); break;
  }
}

void keyDown(Loop &l, UINT vk) {
  const size_t k = l.levels.size() - 1;
  const Menu *m = findMenu(l.levels[k].menu);
  if (!m) return;
  const bool onBar = isBarLevel(l, k);
  switch (vk) {
    case VK_ESCAPE:
      // Escape takes back one level at a time, and the parent keeps its highlight. Only at the
      // first level does it end the session.
      if (k == 0)
        l.done = true;
      else
        closeAbove(l, k - 1);
      break;
    case VK_UP:
    case VK_DOWN:
      // The bar is the deepest level only while no pop-up is open, so either arrow activates the
      // highlighted title and opens its pop-up with an item selected.
      if (onBar) {
        activate(l, k, true);
      } else {
        const int next = nextSelectable(*m, l.levels[k].hilite, vk == VK_DOWN ? 1 : -1);
        if (next >= 0) hilite(l, k, next, false);
      }
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (onBar) {
        barStep(l, vk == VK_RIGHT ? 1 : -1);
      } else if (const int side = sideItem(*m, l.levels[k].hilite, vk == VK_RIGHT ? 1 : -1); side >= 0) {
        hilite(l, k, side, false);  // across the columns of a pop-up
      } else if (vk == VK_RIGHT) {
        const Item *item = itemAt(l.levels[k], l.levels[k].hilite);
        if (item && item->submenu && !(item->state & (MF_GRAYED | MF_DISABLED)))
          openPopup(l, static_cast<int>(k), item->submenu, true);
        else if (l.start.bar)
          barStep(l, 1);
      } else if (k > 1 || (k == 1 && !l.start.bar)) {
        closeAbove(l, k - 1);
      } else if (l.start.bar) {
        barStep(l, -1);
      }
      break;
    case VK_RETURN: activate(l, k, true); break;
    case VK_F1: {  // help on the selected item goes to the owner
      const Item *item = itemAt(l.levels[k], l.levels[k].hilite);
      HELPINFO hi{sizeof hi, HELPINFO_MENUITEM, item ? static_cast<int>(item->id) : 0, l.levels[k].menu, 0, {}};
      GetCursorPos(&hi.MousePos);
      SendMessageA(l.start.owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
      break;
    }
    case VK_MENU:
    case VK_F10: l.done = true; break;
    default: break;
  }
}

// Takes the next message; when none is waiting the owner hears WM_ENTERIDLE, and a loop that still has nothing
// to do ends as a cancel: no input can come to a headless run. On a display the loop waits for the person.
bool nextMessage(Loop &l, MSG &msg) {
  for (;;) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return true;
    const HWND idleWindow = l.levels.empty() ? nullptr : l.levels.back().window;
    if (!(l.start.flags & TPM_NONOTIFY))
      SendMessageA(l.start.owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(idleWindow));
    // The owner may have cancelled the menu or caused new messages while handling WM_ENTERIDLE, so
    // both are checked before waiting. `done` is tested first, so a cancelled loop takes nothing
    // more from the queue here.
    if (l.done || PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return !l.done;
    if (!wp::user::personPresent()) break;
    WaitMessage();  // the person is still choosing
  }
  winport_log("Menu left open with no input: closed");
  l.done = true;
  return false;
}

bool isMouse(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

void handle(Loop &l, MSG &msg) {
  const UINT m = msg.message;
  if (isMouse(m)) {
    const bool right = l.start.flags & TPM_RIGHTBUTTON;
    // msg.pt is in screen coordinates for client and non-client messages alike, so each pair
    // shares a handler. No mouse message is dispatched, which keeps clicks from reaching the
    // windows underneath.
    switch (m) {
      case WM_MOUSEMOVE:
      case WM_NCMOUSEMOVE: mouseMove(l, msg.pt); break;
      case WM_LBUTTONDOWN:
      case WM_NCLBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_NCRBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_NCLBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_NCRBUTTONDBLCLK: buttonDown(l, msg.pt); break;
      case WM_LBUTTONUP:
      case WM_NCLBUTTONUP: buttonUp(l, msg.pt); break;
      case WM_RBUTTONUP:
      case WM_NCRBUTTONUP:
        if (right) buttonUp(l, msg.pt);
        break;
      default: break;
    }
    return;
  }
  switch (m) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Queues the WM_CHAR or WM_SYSCHAR that brings letters to mnemonic() on a later turn;
      // keyDown handles only the navigation keys.
      TranslateMessage(&msg);
      keyDown(l, static_cast<UINT>(msg.wParam));
      return;
    case WM_CHAR:
    case WM_SYSCHAR:
      // Enter, Escape and Tab also produce characters, with codes below the space. They are
      // dropped here, or they would be looked up as mnemonics after keyDown had seen the key.
      if (msg.wParam > ' ') mnemonic(l, static_cast<char>(msg.wParam));
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_KEYF1:  // the menu answers F1 itself
      return;
    default: DispatchMessageA(&msg);
  }
}

}  // namespace

bool tracking() { return g_loop != nullptr; }

int barHilite(HWND owner) {
  if (!g_loop || !g_loop->start.bar || g_loop->start.owner != owner || g_loop->levels.empty()) return -1;
  return g_loop->levels[0].hilite;
}

// Writes the three outputs only when it returns true; otherwise the caller's values stay
// untouched.
bool popupState(HWND window, HMENU &menu, int &hilite, HWND &owner) {
  if (!g_loop) return false;
  for (const Level &level : g_loop->levels)
    if (level.window == window) {
      menu = level.menu;
      hilite = level.hilite;
      owner = g_loop->start.owner;
      return true;
    }
  return false;
}

// Only sets the flag, so it can be called from inside a message handler; track() closes the
// windows once control is back in its loop. With nested sessions only the innermost one ends.
void cancelTracking() {
  if (g_loop) g_loop->done = true;
}

TrackResult track(const TrackStart &start) {
  Loop l;
  l.start = start;
  Loop *outer = g_loop;
  g_loop = &l;
  const HWND owner = start.owner;
  const bool notify = !(start.flags & TPM_NONOTIFY);
  if (notify) {
    SendMessageA(owner, WM_ENTERMENULOOP, !start.bar, 0);
    SendMessageA(owner, WM_INITMENU, reinterpret_cast<WPARAM>(start.menu), 0);
  }
  SetCapture(owner);
  // The messages above run the owner's code, which may have destroyed its window or the menu, so
  // both are checked before a level is opened.
  if (IsWindow(owner) && findMenu(start.menu)) {
    if (start.bar) {
      l.levels.push_back(Level{start.menu, nullptr, -1});
      if (start.openItem >= 0) {
        hilite(l, 0, start.openItem, start.mouse);
        const Item *item = itemAt(l.levels[0], start.openItem);
        if (start.openPopup && item && item->submenu) openPopup(l, 0, item->submenu, start.selectFirst);
      }
    } else if (!openPopup(l, -1, start.menu, start.selectFirst)) {
      l.done = true;
    }
  } else {
    l.done = true;
  }
  MSG msg;
  while (!l.done && IsWindow(owner)) {
    if (!nextMessage(l, msg)) break;
    if (msg.message == WM_QUIT) {
      // PeekMessageA has already removed WM_QUIT from the queue. Posting it again lets the
      // caller's own message loop see it and end.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // A nonzero return means that a hook took the message, so the menu must not act on it as well.
    if (CallMsgFilterA(&msg, MSGF_MENU)) continue;
    handle(l, msg);
  }
  // closeAbove always keeps level 0. A bar has no window of its own to close, while a first pop-up
  // is taken down separately below.
  if (!l.levels.empty()) closeAbove(l, 0);
  const bool redraw = start.bar;
  if (!start.bar && !l.levels.empty()) {
    if (Menu *m = findMenu(l.levels[0].menu)) m->window = nullptr;
    if (l.levels[0].window && IsWindow(l.levels[0].window)) DestroyWindow(l.levels[0].window);
  }
  l.levels.clear();
  // Restored before the bar is redrawn: barHilite then no longer sees this session, so the bar
  // does not keep its highlight from it.
  g_loop = outer;
  // The capture is released only if the owner still has it, since a handler may have given it to
  // another window meanwhile.
  if (GetCapture() == owner) ReleaseCapture();
  if (redraw && IsWindow(owner)) redrawBar(owner);
  if (notify && IsWindow(owner)) {
    SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(owner, WM_EXITMENULOOP, !start.bar, 0);
  }
  // No command is sent from here. The caller gets the choice after the pop-ups are gone and,
  // unless TPM_NONOTIFY is set, the owner has been told that the loop ended.
  return l.result;
}

}  // namespace wp::menus
