// Menu bars and system menus of windows, pop-up menus, and the calls the windowing code makes up to the menus:
// painting the bar in the frame, SC_KEYMENU and SC_MOUSEMENU, and the menus that go with a destroyed window.
#include "menus/menu_bar.h"

#include <map>
#include <optional>
#include <tuple>

#include "menus/menu_paint.h"
#include "menus/menu_track.h"
#include "user/menu_link.h"
#include "user/nonclient.h"
#include "winport/base.h"
#include "winport/beep.h"

namespace wp::menus {
namespace {

// Connects windows with their menus: lays out and paints menu bars, creates system menus on
// demand, and starts the menu loop for keyboard, mouse and program requests. The windowing code
// calls in through the functions registered by g_linked; menuCommand and TrackPopupMenuEx fill a
// TrackStart, run track and normally pass the result to deliver. Two maps keyed by window hold the
// state: the system menus, and the pictures of bars as last painted, which let DrawMenuBar skip
// needless painting. windowDestroyed has to clear both, or a later window with the same handle
// value would inherit them.
std::map<HWND, HMENU> &systemMenus() {
  static std::map<HWND, HMENU> menus;
  return menus;
}

// Sets no grey states, because trackSystemMenu has updateSystemMenu work them out just before
// opening. The result has seven items, or nine for an MDI child.
HMENU createSystemMenu(HWND hwnd) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  findMenu(menu)->system = true;
  const bool mdiChild = GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD;
  AppendMenuA(menu, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenuA(menu, MF_STRING, SC_MOVE, "&Move");
  AppendMenuA(menu, MF_STRING, SC_SIZE, "&Size");
  AppendMenuA(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenuA(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, SC_CLOSE, mdiChild ? "&Close\tCtrl+F4" : "&Close\tAlt+F4");
  if (mdiChild) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, SC_NEXTWINDOW, "Nex&t\tCtrl+F6");
  }
  return menu;
}

// Greys the commands that do not apply to the window's state, as the menu opens.
void updateSystemMenu(HWND hwnd, HMENU menu) {
  const DWORD style = GetWindowLongA(hwnd, GWL_STYLE);
  const bool zoomed = style & WS_MAXIMIZE, iconic = style & WS_MINIMIZE;
  // EnableMenuItem replaces the grey and disabled bits, so nothing carries over from the last
  // opening. A maximised window with a sizing frame and both boxes gets Restore and Minimize
  // enabled, and Move, Size and Maximize greyed.
  auto set = [&](UINT id, bool enabled) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  };
  set(SC_RESTORE, zoomed || iconic);
  set(SC_MOVE, !zoomed);
  set(SC_SIZE, !zoomed && !iconic && (style & WS_THICKFRAME));
  set(SC_MINIMIZE, !iconic && (style & WS_MINIMIZEBOX));
  set(SC_MAXIMIZE, !zoomed && (style & WS_MAXIMIZEBOX));
}

// Posting instead of sending lets the menu loop unwind before the command runs. The window is
// tested again because it may have been destroyed during tracking.
void deliver(HWND hwnd, const TrackResult &r) {
  if (r.chosen && IsWindow(hwnd)) PostMessageA(hwnd, r.system ? WM_SYSCOMMAND : WM_COMMAND, r.command, 0);
}

void trackSystemMenu(HWND hwnd, bool byKey) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (!menu) return;
  updateSystemMenu(hwnd, menu);
  RECT window{};
  GetWindowRect(hwnd, &window);
  user::Window *w = user::findWindow(hwnd);
  if (!w) return;
  const user::NonClientLayout l = user::nonClientLayout(w);
  TrackStart s;
  s.owner = hwnd;
  s.menu = menu;
  // The layout is in window coordinates, so the window's corner is added. With the window at 100,
  // 50, the box at 4 and the caption ending at 22, the pop-up opens at 104, 73.
  s.at = POINT{window.left + l.sysMenu.left, window.top + l.caption.bottom + 1};
  if (user::emptyRect(l.sysMenu)) s.at = POINT{window.left + l.frame, window.top + l.frame};
  s.selectFirst = byKey;
  s.mouse = !byKey;
  deliver(hwnd, track(s));
}

// Returns the index of the bar item under a screen point, or -1. The layout call comes first
// because it refreshes the rectangles the loop tests; right and bottom edges are excluded, so a
// point on a shared edge belongs to one item.
int barItemAt(HMENU menu, HWND hwnd, POINT screen) {
  RECT bar, window{};
  Menu *m = findMenu(menu);
  if (!m || !layoutWindowBar(hwnd, bar)) return -1;
  GetWindowRect(hwnd, &window);
  const POINT p{screen.x - window.left, screen.y - window.top};
  for (size_t i = 0; i < m->items.size(); ++i) {
    const RECT &r = m->items[i].rect;
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

LRESULT menuCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
  if (tracking()) return 0;
  const HMENU bar = GetMenu(hwnd);
  // The low four bits of a system command carry a hit-test code, so they are masked off before
  // comparing: 0xF093 is SC_MOUSEMENU (0xF090) with HTSYSMENU (3).
  const bool mouse = (command & 0xFFF0) == SC_MOUSEMENU;
  if (mouse && (command & 0x000F) == HTSYSMENU) {
    trackSystemMenu(hwnd, false);
    return 0;
  }
  if (!mouse && lParam == ' ') {
    trackSystemMenu(hwnd, true);
    return 0;
  }
  Menu *m = findMenu(bar);
  if (!m) {
    // With no bar to use, the menu key alone falls back to the system menu, while a letter has
    // nothing to match and beeps.
    if (!mouse && lParam == 0 && GetSystemMenu(hwnd, FALSE))
      trackSystemMenu(hwnd, true);
    else if (!mouse)
      MessageBeep(0);
    return 0;
  }
  TrackStart s;
  s.owner = hwnd;
  s.menu = bar;
  s.bar = true;
  s.mouse = mouse;
  if (mouse) {
    s.openItem = barItemAt(bar, hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    s.openPopup = true;
    if (s.openItem < 0) return 0;
  } else if (lParam == 0) {
    // The menu key alone starts at the first item that is not a separator; unlike the mouse and
    // letter cases it does not ask for the pop-up to open.
    for (size_t i = 0; i < m->items.size() && s.openItem < 0; ++i)
      if (!(m->items[i].type & MFT_SEPARATOR)) s.openItem = static_cast<int>(i);
  } else {
    // Lower case matches what mnemonicOf returns, so "F" and "f" both find "&File". When two items
    // share a letter, the earlier one wins.
    const char wanted = static_cast<char>(std::tolower(static_cast<int>(lParam & 0xFF)));
    for (size_t i = 0; i < m->items.size() && s.openItem < 0; ++i)
      if (mnemonicOf(m->items[i].text) == wanted) s.openItem = static_cast<int>(i);
    if (s.openItem < 0) {
      MessageBeep(0);
      return 0;
    }
    const Item &item = m->items[static_cast<size_t>(s.openItem)];
    if (!item.submenu) {  // a command on the bar itself runs at once
      if (!(item.state & (MF_GRAYED | MF_DISABLED))) PostMessageA(hwnd, WM_COMMAND, item.id, 0);
      return 0;
    }
    s.openPopup = true;
    s.selectFirst = true;
  }
  deliver(hwnd, track(s));
  return 0;
}

// What a bar shows, as far as it is told by its items: their kinds, states and texts, the highlight and the place.
struct BarPicture {
  HMENU menu;
  RECT bar;
  int hilite;
  // The icon is compared too, because an MDI child can change its icon while its bar item stays
  // the same.
  std::vector<std::tuple<UINT, UINT, std::string, HBITMAP, HICON>> items;

  bool operator==(const BarPicture &o) const {
    return menu == o.menu && bar.left == o.bar.left && bar.top == o.bar.top && bar.right == o.bar.right &&
           bar.bottom == o.bar.bottom && hilite == o.hilite && items == o.items;
  }
};

// The bars as last painted, by window.
std::map<HWND, BarPicture> &paintedBars() {
  static std::map<HWND, BarPicture> bars;
  return bars;
}

// Nothing when the items do not tell the whole picture: owner-drawn items and bitmaps of the program's own (whose
// bits it may have changed) are painted every time.
std::optional<BarPicture> pictureOf(HWND hwnd, Menu *m, const RECT &bar) {
  BarPicture p{m->handle, bar, barHilite(hwnd), {}};
  for (const Item &item : m->items) {
    if ((item.type & MFT_OWNERDRAW) || ((item.type & MFT_BITMAP) && !isSystemBitmap(item))) return std::nullopt;
    const bool childSystemMenu = isSystemBitmap(item) && item.bitmap == HBMMENU_SYSTEM;
    p.items.emplace_back(item.type, item.state, item.text, item.bitmap, childSystemMenu ? childIconOf(item) : nullptr);
  }
  return p;
}

void paintWindowBar(HWND hwnd, HDC dc, const RECT &bar) {
  user::Window *w = user::findWindow(hwnd);
  Menu *m = w ? findMenu(w->menu) : nullptr;
  if (!m) return;
  layoutBar(m, bar, hwnd);
  paintBar(m, dc, bar, barHilite(hwnd), hwnd);
  // Erasing the entry when there is no full picture makes barUpToDate answer false, so the next
  // DrawMenuBar paints such a bar again.
  if (std::optional<BarPicture> p = pictureOf(hwnd, m, bar))
    paintedBars()[hwnd] = std::move(*p);
  else
    paintedBars().erase(hwnd);
}

// Whether the window's bar shows on screen what its menu holds now.
bool barUpToDate(HWND hwnd) {
  user::Window *w = user::findWindow(hwnd);
  Menu *m = w ? findMenu(w->menu) : nullptr;
  const auto it = paintedBars().find(hwnd);
  if (!m || it == paintedBars().end() || !IsWindowVisible(hwnd)) return false;
  // The bar rectangle is taken afresh, so a bar that moved or changed size counts as out of date
  // even when its items are the same.
  const std::optional<BarPicture> now = pictureOf(hwnd, m, user::nonClientLayout(w).menuBar);
  return now && *now == it->second;
}

void windowDestroyed(HWND hwnd, HMENU bar) {
  paintedBars().erase(hwnd);
  // The bar may hold the system menu as a pop-up. It is then destroyed here, and the destroyTree
  // call below finds nothing and returns.
  if (findMenu(bar)) destroyTree(bar);
  auto &menus = systemMenus();
  if (auto it = menus.find(hwnd); it != menus.end()) {
    destroyTree(it->second);
    menus.erase(it);
  }
}

HMENU loadClassMenu(HINSTANCE instance, LPCSTR name) { return LoadMenuA(instance, name); }

// The initialiser runs during static initialisation, so the links are set with no explicit setup
// call; the value itself carries no information.
const bool g_linked = [] {
  user::MenuLink link;
  link.paintBar = paintWindowBar;
  link.menuCommand = menuCommand;
  link.windowDestroyed = windowDestroyed;
  link.loadClassMenu = loadClassMenu;
  user::setMenuLink(link);
  return true;
}();

}  // namespace

bool layoutWindowBar(HWND hwnd, RECT &bar) {
  user::Window *w = user::findWindow(hwnd);
  if (!w || user::isChildStyle(w)) return false;
  Menu *m = findMenu(w->menu);
  if (!m) return false;
  bar = user::nonClientLayout(w).menuBar;
  if (user::emptyRect(bar)) return false;
  layoutBar(m, bar, hwnd);
  return true;
}

void redrawBar(HWND hwnd) {
  RECT bar;
  if (!IsWindowVisible(hwnd) || !layoutWindowBar(hwnd, bar)) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  paintWindowBar(hwnd, dc, bar);
  ReleaseDC(hwnd, dc);
}

// Unlike GetSystemMenu, this never creates a menu. A stored handle that no longer names a menu
// gives null and stays in the map.
HMENU existingSystemMenu(HWND hwnd) {
  auto it = systemMenus().find(hwnd);
  return it == systemMenus().end() || !findMenu(it->second) ? nullptr : it->second;
}

}  // namespace wp::menus

using namespace wp::menus;

extern "C" {

BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
  wp::user::Window *w = wp::user::checkWindow(hwnd);
  if (!w) return FALSE;
  if (wp::user::isChildStyle(w)) {
    SetLastError(ERROR_CHILD_WINDOW_MENU);
    return FALSE;
  }
  if (menu && !checkMenu(menu)) return FALSE;
  // The former menu is not destroyed here; the program still has to destroy or reuse it.
  w->menu = menu;
  // Gaining or losing a bar changes the client area, so the frame is recalculated while position,
  // size and order stay as they are.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

HMENU WINAPI GetMenu(HWND hwnd) {
  wp::user::Window *w = wp::user::checkWindow(hwnd);
  if (!w || wp::user::isChildStyle(w)) return nullptr;
  return w->menu;
}

BOOL WINAPI DrawMenuBar(HWND hwnd) {
  wp::user::Window *w = wp::user::checkWindow(hwnd);
  if (!w) return FALSE;
  if (wp::user::isChildStyle(w) || !w->menu) return FALSE;
  if (!barUpToDate(hwnd)) redrawBar(hwnd);
  return TRUE;
}

HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!wp::user::checkWindow(hwnd)) return nullptr;
  auto &menus = systemMenus();
  auto it = menus.find(hwnd);
  // Reverting just discards the altered menu; a later call with revert false builds a fresh
  // default one.
  if (revert) {
    if (it != menus.end()) {
      destroyTree(it->second);
      menus.erase(it);
    }
    return nullptr;
  }
  if (it != menus.end() && findMenu(it->second)) return it->second;
  if (it != menus.end()) menus.erase(it);  // destroyed with a bar that held it (a maximised MDI child's)
  if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_SYSMENU)) return nullptr;
  HMENU menu = createSystemMenu(hwnd);
  if (menu) menus[hwnd] = menu;
  return menu;
}

BOOL WINAPI HiliteMenuItem(HWND hwnd, HMENU menu, UINT id, UINT hilite) {
  if (!checkMenu(menu)) return FALSE;
  const Found f = findItem(menu, id, hilite);
  if (!f.menu) return FALSE;
  Item &item = *f.item();
  item.state = (item.state & ~MF_HILITE) | (hilite & MF_HILITE);
  if (GetMenu(hwnd) == menu) redrawBar(hwnd);
  return TRUE;
}

BOOL WINAPI GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, LPRECT rect) {
  Menu *m = checkMenu(menu);
  if (!m || !rect || position >= m->items.size()) return FALSE;
  RECT origin{};
  // Item rectangles are relative to the pop-up window while it is shown, otherwise to the window
  // with the bar. With that origin at 200, 100, an item from 3, 21 to 90, 40 gives 203, 121 to
  // 290, 140.
  if (m->window) {
    GetWindowRect(m->window, &origin);
  } else {
    RECT bar;
    if (!hwnd || GetMenu(hwnd) != menu || !layoutWindowBar(hwnd, bar)) return FALSE;
    GetWindowRect(hwnd, &origin);
  }
  const RECT &r = m->items[position].rect;
  *rect = RECT{origin.left + r.left, origin.top + r.top, origin.left + r.right, origin.top + r.bottom};
  return TRUE;
}

BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hwnd, LPTPMPARAMS params) {
  if (!checkMenu(menu)) return FALSE;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (tracking() && !(flags & TPM_RECURSE)) {
    SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
    return FALSE;
  }
  TrackStart s;
  s.owner = hwnd;
  s.menu = menu;
  s.flags = flags;
  s.at = POINT{x, y};
  if (params && params->cbSize == sizeof(TPMPARAMS)) s.exclude = params->rcExclude;
  const TrackResult r = track(s);
  // The command is returned and nothing is posted. 0 stands for no choice, so a chosen item with
  // id 0 looks the same.
  if (flags & TPM_RETURNCMD) return r.chosen ? static_cast<BOOL>(r.command) : 0;
  deliver(hwnd, r);
  return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hwnd, const RECT *) {
  return TrackPopupMenuEx(menu, flags, x, y, hwnd, nullptr);
}

BOOL WINAPI EndMenu(void) {
  cancelTracking();
  return TRUE;
}

}  // extern "C"
