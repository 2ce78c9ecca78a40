// The frame and child sides of the MDI: DefFrameProcA, DefMDIChildProcA, CreateMDIWindowA, TranslateMDISysAccel,
// the Window menu's list, and the maximised child merged into the frame (its title, system menu and buttons).
#include <algorithm>
#include <string>

#include "menus/mdi.h"
#include "menus/menu_bar.h"
#include "winport/base.h"
#include "winport/input.h"

namespace wp::menus::mdi {
namespace {

// Ties the frame and its document windows to the client's shared Client record. DefFrameProcA
// turns menu commands into activations or system commands, and DefMDIChildProcA reports a child's
// title, size and activation back to the client. When a child is maximised, its system menu and
// buttons are put in the frame's menu bar and its title in the caption, and they are taken out
// when it leaves that state. The Window menu list is rebuilt from the child list at each change
// rather than edited in place.
std::string titleOf(HWND hwnd) {
  char text[256] = "";
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

// The upper bound is inclusive because firstId + kListed is the id of the "More Windows" entry.
bool isListItem(const Client &c, const Item &item) {
  return !item.submenu && item.id >= c.firstId && item.id <= c.firstId + kListed;
}

void restoreFrameTitle(Client &c) {
  DefWindowProcA(c.frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.frameTitle.c_str()));
}

}  // namespace

// Entries are found by id, so the menu's other items stay. The separator is dropped only if
// refreshWindowList added it, and only after the entries, when it has become the last item.
void clearWindowList(Client &c) {
  Menu *m = findMenu(c.windowMenu);
  if (!m) return;
  auto &items = m->items;
  items.erase(std::remove_if(items.begin(), items.end(), [&](const Item &i) { return isListItem(c, i); }), items.end());
  if (c.separatorAdded && !items.empty() && (items.back().type & MFT_SEPARATOR)) items.pop_back();
  c.separatorAdded = false;
}

void refreshWindowList(Client &c) {
  clearWindowList(c);
  Menu *m = findMenu(c.windowMenu);
  if (!m) return;
  std::vector<HWND> listed;
  for (HWND h : c.children)
    if (shown(h)) listed.push_back(h);
  if (listed.empty()) return;
  // An otherwise empty menu gets no separator.
  if (!m->items.empty()) {
    AppendMenuA(c.windowMenu, MF_SEPARATOR, 0, nullptr);
    c.separatorAdded = true;
  }
  for (size_t i = 0; i < listed.size() && i < static_cast<size_t>(kListed); ++i) {
    const std::string text = "&" + std::to_string(i + 1) + " " + titleOf(listed[i]);
    // The number shown counts visible windows, while the id comes from the window itself. If the
    // second of three children is hidden, the third is shown as 2 but keeps firstId + 2, which
    // still leads to the right list index.
    const UINT id = static_cast<UINT>(GetWindowLongPtrA(listed[i], GWLP_ID));
    AppendMenuA(c.windowMenu, MF_STRING | (listed[i] == c.active ? MF_CHECKED : 0), id, text.c_str());
  }
  if (listed.size() > static_cast<size_t>(kListed))
    AppendMenuA(c.windowMenu, MF_STRING, c.firstId + kListed, "&More Windows...");
}

// With the frame title "Editor" and a maximised child "a.txt" the caption reads "Editor -
// [a.txt]". The text goes straight to DefWindowProcA, because sending WM_SETTEXT to the frame
// would reach DefFrameProcA and store the combined text as the plain title.
void setFrameTitle(Client &c) {
  if (!c.maximized || !IsWindow(c.maximized)) {
    restoreFrameTitle(c);
    return;
  }
  const std::string child = titleOf(c.maximized);
  const std::string text = child.empty() ? c.frameTitle : c.frameTitle + " - [" + child + "]";
  DefWindowProcA(c.frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void addChildControls(Client &c, HWND child) {
  // A maximised child can report its size many times; this keeps the controls from being inserted
  // twice.
  if (c.maximized == child) return;
  // Clears out another child's controls first, so the bar holds a single set.
  if (c.maximized) removeChildControls(c);
  c.maximized = child;
  const HMENU bar = GetMenu(c.frame);
  if (findMenu(bar)) {
    HMENU system = GetSystemMenu(child, FALSE);
    if (system) {
      InsertMenuA(bar, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, reinterpret_cast<UINT_PTR>(system),
                  reinterpret_cast<LPCSTR>(HBMMENU_SYSTEM));
      MENUITEMINFOA mii{};
      mii.cbSize = sizeof mii;
      mii.fMask = MIIM_DATA;
      // The item data names the window whose icon the HBMMENU_SYSTEM bitmap shows.
      mii.dwItemData = reinterpret_cast<ULONG_PTR>(child);
      SetMenuItemInfoA(bar, 0, TRUE, &mii);
    }
    // Right justification carries over to the items after this one, so the other two buttons need
    // no flag. The ids are system commands, which DefFrameProcA passes on to the maximised child.
    AppendMenuA(bar, MF_BITMAP | MF_RIGHTJUSTIFY, SC_MINIMIZE, reinterpret_cast<LPCSTR>(HBMMENU_MBAR_MINIMIZE));
    AppendMenuA(bar, MF_BITMAP, SC_RESTORE, reinterpret_cast<LPCSTR>(HBMMENU_MBAR_RESTORE));
    AppendMenuA(bar, MF_BITMAP, SC_CLOSE, reinterpret_cast<LPCSTR>(HBMMENU_MBAR_CLOSE));
    DrawMenuBar(c.frame);
  }
  setFrameTitle(c);
}

void removeChildControls(Client &c) {
  const HWND child = c.maximized;
  // Cleared first, so that setFrameTitle below falls back to the plain title.
  c.maximized = nullptr;
  if (Menu *bar = findMenu(GetMenu(c.frame))) {
    auto &items = bar->items;
    const HMENU system = child ? existingSystemMenu(child) : nullptr;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const Item &i) {
                                 // The predefined HBMMENU_ bitmaps are small integers cast to
                                 // handles, so the controls are recognised by value. An item with
                                 // a submenu goes only if that submenu is this child's system
                                 // menu.
                                 const auto v = reinterpret_cast<uintptr_t>(i.bitmap);
                                 const bool controlBitmap = (i.type & MFT_BITMAP) && v >= 1 && v <= 7;
                                 return controlBitmap && (!i.submenu || i.submenu == system);
                               }),
                items.end());
    DrawMenuBar(c.frame);
  }
  setFrameTitle(c);
}

}  // namespace wp::menus::mdi

using namespace wp::menus;
using namespace wp::menus::mdi;

extern "C" {

// Cases that break out still get default handling, while those that return are finished here.
// Without a client record everything goes to DefWindowProcA.
LRESULT WINAPI DefFrameProcA(HWND hwnd, HWND clientHwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Client *c = clientOf(clientHwnd);
  if (c) {
    switch (msg) {
      case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        if (id >= c->firstId && id < c->firstId + kListed) {
          // With firstId 100, id 102 picks children[2]. An id in the range with no child behind it
          // is swallowed.
          if (id - c->firstId < c->children.size()) {
            const HWND child = c->children[id - c->firstId];
            if (IsIconic(child)) ShowWindow(child, SW_RESTORE);
            SendMessageA(clientHwnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
          }
          return 0;
        }
        if (id == c->firstId + kListed) {
          if (HWND child = chooseWindow(*c))
            SendMessageA(clientHwnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
          return 0;
        }
        // The maximised child's system menu and buttons in the bar.
        if (id >= 0xF000 && c->maximized && IsWindow(c->maximized))
          return SendMessageA(c->maximized, WM_SYSCOMMAND, wParam, lParam);
        break;
      }
      case WM_SETTEXT:
        // Text set on the frame becomes the new plain title; the caption shown may still carry the
        // maximised child's name.
        c->frameTitle = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        setFrameTitle(*c);
        return TRUE;
      // The client passes the focus on to its active child.
      case WM_SETFOCUS: SetFocus(clientHwnd); return 0;
      case WM_SIZE: MoveWindow(clientHwnd, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
      case WM_NCACTIVATE:
        // Keeps the active child's caption in step with the frame's, then lets the frame draw its
        // own.
        if (c->active) SendMessageA(c->active, WM_NCACTIVATE, wParam, 0);
        break;
      default: break;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT WINAPI DefMDIChildProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Client *c = clientOfChild(hwnd);
  if (!c) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const HWND clientHwnd = c->hwnd;
  switch (msg) {
    case WM_SETTEXT: {
      // The default handling stores the new text first, since the list and the frame caption read
      // it back from the window.
      const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
      if ((c = clientOf(clientHwnd))) {
        refreshWindowList(*c);
        if (c->maximized == hwnd) setFrameTitle(*c);
      }
      return r;
    }
    // The client destroys the window, and its WM_PARENTNOTIFY then leads to childGone.
    case WM_CLOSE: SendMessageA(clientHwnd, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0); return 0;
    case WM_SETFOCUS:
    case WM_CHILDACTIVATE:
      if (c->active != hwnd) activate(*c, hwnd);
      return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:  // a press on the frame or caption activates the window first
      if (c->active != hwnd) activate(*c, hwnd);
      // Activation runs other handlers, which may have destroyed this window.
      return IsWindow(hwnd) ? DefWindowProcA(hwnd, msg, wParam, lParam) : 0;
    case WM_GETMINMAXINFO: {
      auto *mmi = reinterpret_cast<MINMAXINFO *>(lParam);
      // The rectangle is the client area grown by the child's frame, which puts the borders
      // outside the view. A client of 800 by 600, with borders of 4 and a caption of 20, gives
      // position -4, -24 and size 808 by 628.
      const RECT r = maximizedRect(clientHwnd, hwnd);
      mmi->ptMaxSize = POINT{r.right - r.left, r.bottom - r.top};
      mmi->ptMaxPosition = POINT{r.left, r.top};
      // Raises the tracking limit where needed, so it does not cut the maximised size short.
      mmi->ptMaxTrackSize.x = std::max(mmi->ptMaxTrackSize.x, mmi->ptMaxSize.x);
      mmi->ptMaxTrackSize.y = std::max(mmi->ptMaxTrackSize.y, mmi->ptMaxSize.y);
      return 0;
    }
    case WM_SIZE:
    case WM_MOVE: {
      if (msg == WM_SIZE && wParam == SIZE_MAXIMIZED)
        addChildControls(*c, hwnd);
      else if (msg == WM_SIZE && c->maximized == hwnd)
        removeChildControls(*c);
      const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
      // The client's bars follow where its children are.
      if ((c = clientOf(clientHwnd))) updateScrollBars(*c);
      return r;
    }
    case WM_SYSCOMMAND:
      // The low four bits of a system command are used internally by the system and must be masked
      // off before comparing.
      switch (wParam & 0xFFF0) {
        case SC_NEXTWINDOW: next(*c, hwnd, false); return 0;
        case SC_PREVWINDOW: next(*c, hwnd, true); return 0;
        case SC_KEYMENU:
          // Alt with minus or space opens the child's own system menu; other menu keys belong to
          // the frame's bar.
          if (lParam == '-' || lParam == ' ') return DefWindowProcA(hwnd, msg, SC_KEYMENU, ' ');
          return SendMessageA(c->frame, msg, wParam, lParam);
        default: return DefWindowProcA(hwnd, msg, wParam, lParam);
      }
    case WM_SYSCHAR:
      if (wParam == '-') return SendMessageA(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return SendMessageA(c->frame, msg, wParam, lParam);
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

HWND WINAPI CreateMDIWindowA(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int cx, int cy, HWND client,
                             HINSTANCE instance, LPARAM lParam) {
  if (!clientOf(client)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  MDICREATESTRUCTA mcs{className, title, instance, x, y, cx, cy, style, lParam};
  // The structure lives on this stack frame, which is enough because SendMessageA returns only
  // after the client has handled it.
  return reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

// Returns TRUE when the key was used, and the caller's message loop should then not translate or
// dispatch it.
BOOL WINAPI TranslateMDISysAccel(HWND clientHwnd, LPMSG msg) {
  Client *c = clientOf(clientHwnd);
  if (!c || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  if (!c->active || !IsWindowEnabled(c->active)) return FALSE;
  // The high bit of the key state means the key is down: Ctrl must be held and Alt must not.
  if (!(GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000)) return FALSE;
  WPARAM command;
  switch (msg->wParam) {
    case VK_F4: command = SC_CLOSE; break;
    case VK_F6:
    case VK_TAB: command = (GetKeyState(VK_SHIFT) & 0x8000) ? SC_PREVWINDOW : SC_NEXTWINDOW; break;
    default: return FALSE;
  }
  // The command goes to the active child, whose DefMDIChildProcA calls next for the two
  // window-switching commands and leaves SC_CLOSE to the default handling.
  SendMessageA(c->active, WM_SYSCOMMAND, command, static_cast<LPARAM>(msg->wParam));
  return TRUE;
}

}  // extern "C"
