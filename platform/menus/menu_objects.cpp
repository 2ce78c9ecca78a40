// Menu objects: creation and destruction, item lookup by command and by position, and the texts of items.
#include <cctype>

#include "menus/menu.h"
#include "winport/base.h"

namespace wp::menus {

// Keeps the menu records in one handle table and answers lookups, state queries and text queries
// on them. Calls turn a handle into a record with checkMenu, which sets the error, or with
// findMenu, which does not; findItem then picks an item by position or by a search through nested
// pop-ups. Items refer to pop-ups by handle and not by pointer, so the search and the state query
// look a pop-up up again and allow for its being gone. Records leave the table through
// destroyTree.
HandleStore<Menu, HandleKind::Menu> &menuStore() {
  static HandleStore<Menu, HandleKind::Menu> store;
  return store;
}

Menu *findMenu(HMENU menu) { return menuStore().get(menu); }

Menu *checkMenu(HMENU menu) {
  Menu *m = findMenu(menu);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

namespace {

// Depth-first through the pop-ups; a pop-up item whose own id matches is taken only when nothing deeper does.
Found findByCommand(Menu *menu, UINT id, int depth) {
  // Holds the first pop-up item with a matching id while the search goes on, so a plain command
  // later in this menu, or nested in a pop-up, is preferred to it.
  Found fallback;
  if (depth > 32) return fallback;  // a menu that contains itself
  for (size_t i = 0; i < menu->items.size(); ++i) {
    Item &item = menu->items[i];
    if (item.submenu) {
      if (Menu *sub = findMenu(item.submenu)) {
        const Found deeper = findByCommand(sub, id, depth + 1);
        if (deeper.menu) return deeper;
      }
      // itemFromFlags stores the low 32 bits of the pop-up's handle as the item's id, so a pop-up
      // item can also be found by that value.
      if (item.id == id && !fallback.menu) fallback = Found{menu, static_cast<int>(i)};
    } else if (item.id == id && !(item.type & MFT_SEPARATOR)) {
      return Found{menu, static_cast<int>(i)};
    }
  }
  return fallback;
}

}  // namespace

Found findItem(Menu *menu, UINT item, bool byPosition) {
  if (!menu) return Found{};
  if (byPosition) {
    if (item >= menu->items.size()) return Found{};
    return Found{menu, static_cast<int>(item)};
  }
  return findByCommand(menu, item, 0);
}

Found findItem(HMENU menu, UINT item, UINT flags) {
  return findItem(findMenu(menu), item, (flags & MF_BYPOSITION) != 0);
}

bool itemFromFlags(UINT flags, UINT_PTR idOrPopup, LPCSTR content, Item &out) {
  out = Item{};
  out.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  out.type = flags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY |
                      MFT_RADIOCHECK);
  if (flags & MF_POPUP) {
    Menu *sub = findMenu(reinterpret_cast<HMENU>(idOrPopup));
    if (!sub) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return false;
    }
    sub->popup = true;
    out.submenu = sub->handle;
    out.id = static_cast<UINT>(idOrPopup);
  } else {
    out.id = static_cast<UINT>(idOrPopup);
  }
  // The kinds are tested in a fixed order, so with several kind bits set the first match decides
  // whether content is ignored or read as a bitmap handle, program data or text.
  if (out.type & MF_SEPARATOR) {
    out.id = 0;
  } else if (out.type & MF_BITMAP) {
    out.bitmap = reinterpret_cast<HBITMAP>(const_cast<LPSTR>(content));
  } else if (out.type & MF_OWNERDRAW) {
    out.data = reinterpret_cast<ULONG_PTR>(content);
  } else if (content) {
    out.text = content;
  }
  return true;
}

void destroyTree(HMENU menu) {
  // The record leaves the table before the descent. A menu that contains itself, or a pop-up used
  // by two items, is thus destroyed once; the second visit gets nothing and returns.
  std::unique_ptr<Menu> m = menuStore().take(menu);
  if (!m) return;
  if (m->window && IsWindow(m->window)) DestroyWindow(m->window);
  for (const Item &item : m->items)
    if (item.submenu) destroyTree(item.submenu);
}

std::string labelOf(const std::string &text) {
  const size_t tab = text.find('\t');
  return tab == std::string::npos ? text : text.substr(0, tab);
}

std::string shortcutOf(const std::string &text) {
  const size_t tab = text.find('\t');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

char mnemonicOf(const std::string &text) {
  const std::string label = labelOf(text);
  for (size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != '&') continue;
    // A doubled "&" is a literal ampersand and both characters are skipped, so "R&&D &Tools" gives
    // 't'.
    if (label[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(label[i + 1])));
  }
  return 0;
}

}  // namespace wp::menus

using namespace wp::menus;

extern "C" {

HMENU WINAPI CreateMenu(void) {
  auto m = std::make_unique<Menu>();
  // Ownership moves into the table on the next line, and the handle to record is known only
  // afterwards, so a plain pointer is kept.
  Menu *raw = m.get();
  HMENU h = menuStore().add<HMENU>(std::move(m));
  if (!h) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  raw->handle = h;
  return h;
}

HMENU WINAPI CreatePopupMenu(void) {
  HMENU h = CreateMenu();
  if (Menu *m = findMenu(h)) m->popup = true;
  return h;
}

BOOL WINAPI DestroyMenu(HMENU menu) {
  if (!checkMenu(menu)) return FALSE;
  destroyTree(menu);
  return TRUE;
}

BOOL WINAPI IsMenu(HMENU menu) { return findMenu(menu) != nullptr; }

HMENU WINAPI GetSubMenu(HMENU menu, int pos) {
  Menu *m = checkMenu(menu);
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return nullptr;
  return m->items[static_cast<size_t>(pos)].submenu;
}

int WINAPI GetMenuItemCount(HMENU menu) {
  Menu *m = checkMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU menu, int pos) {
  Menu *m = checkMenu(menu);
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return static_cast<UINT>(-1);
  const Item &item = m->items[static_cast<size_t>(pos)];
  // A pop-up item answers -1, the same as a bad position; GetSubMenu tells the two apart.
  return item.submenu ? static_cast<UINT>(-1) : item.id;
}

int WINAPI GetMenuStringA(HMENU menu, UINT id, LPSTR buffer, int max, UINT flags) {
  if (buffer && max > 0) buffer[0] = '\0';
  if (!checkMenu(menu)) return 0;
  const Found f = findItem(menu, id, flags);
  if (!f.menu) return 0;
  const Item &item = *f.item();
  if (item.type & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR)) return 0;
  if (!buffer || max <= 0) return static_cast<int>(item.text.size());
  // One place is kept for the terminator: with max 4, "Restore" is copied as "Res" and 3 is
  // returned.
  const size_t n = std::min(item.text.size(), static_cast<size_t>(max - 1));
  item.text.copy(buffer, n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

UINT WINAPI GetMenuState(HMENU menu, UINT id, UINT flags) {
  if (!checkMenu(menu)) return static_cast<UINT>(-1);
  const Found f = findItem(menu, id, flags);
  if (!f.menu) return static_cast<UINT>(-1);
  const Item &item = *f.item();
  if (item.submenu) {
    const Menu *sub = findMenu(item.submenu);
    const UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
    // The item count sits above the low byte, and the mask keeps higher type and state bits out of
    // it. A pop-up of five items on an item with just MF_GRAYED (1) set gives 0x511, MF_POPUP
    // being 0x10.
    return (count << 8) | ((item.state | item.type | MF_POPUP) & 0xFF);
  }
  return item.state | item.type;
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT id, UINT enable) {
  // Failure is -1 because 0 is a valid answer, meaning the item was enabled before.
  if (!checkMenu(menu)) return -1;
  const Found f = findItem(menu, id, enable);
  if (!f.menu) return -1;
  Item &item = *f.item();
  const UINT previous = item.state & (MF_GRAYED | MF_DISABLED);
  item.state = (item.state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT id, UINT check) {
  if (!checkMenu(menu)) return static_cast<DWORD>(-1);
  const Found f = findItem(menu, id, check);
  if (!f.menu) return static_cast<DWORD>(-1);
  Item &item = *f.item();
  const DWORD previous = item.state & MF_CHECKED;
  item.state = (item.state & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL WINAPI CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  if (!checkMenu(menu)) return FALSE;
  const Found a = findItem(menu, first, flags), b = findItem(menu, last, flags);
  const Found c = findItem(menu, check, flags);
  // A search by command can find the two ends in different pop-ups, and a range only makes sense
  // within one menu and in rising order.
  if (!a.menu || !b.menu || a.menu != b.menu || a.position > b.position) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool checked = false;
  for (int i = a.position; i <= b.position; ++i) {
    Item &item = a.menu->items[static_cast<size_t>(i)];
    if (item.type & MF_SEPARATOR) continue;
    // When the item to check is outside the range or not found, this never matches: the whole
    // range is unchecked and the call returns FALSE.
    if (c.menu == a.menu && c.position == i) {
      item.state |= MF_CHECKED;
      item.type |= MFT_RADIOCHECK;
      checked = true;
    } else {
      item.state &= ~MF_CHECKED;
    }
  }
  return checked;
}

BOOL WINAPI SetMenuDefaultItem(HMENU menu, UINT id, UINT byPosition) {
  Menu *m = checkMenu(menu);
  if (!m) return FALSE;
  // The old default is cleared before the lookup, so a failed lookup leaves the menu with no
  // default item.
  for (Item &item : m->items) item.state &= ~MF_DEFAULT;
  if (id == static_cast<UINT>(-1)) return TRUE;
  const Found f = findItem(m, id, byPosition != 0);
  // The search can reach into pop-ups, but the default was cleared in this menu alone, so a nested
  // match is refused.
  if (!f.menu || f.menu != m) return FALSE;
  f.item()->state |= MF_DEFAULT;
  return TRUE;
}

}  // extern "C"
