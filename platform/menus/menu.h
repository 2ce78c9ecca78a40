// Menu records: a menu is a list of items in the handle table; an item holds a command id or a pop-up menu.
#pragma once

#include <string>
#include <vector>

#include "base/handle_table.h"
#include "winport/menus.h"

namespace wp::menus {

struct Item {
  UINT type = MFT_STRING;  // MFT_ bits (separator, bitmap, owner draw, radio check, breaks, right justify)
  UINT state = 0;          // MFS_ bits (grayed, checked, hilite, default)
  UINT id = 0;
  HMENU submenu = nullptr;
  std::string text;
  HBITMAP bitmap = nullptr;  // MFT_BITMAP items, HBMMENU_ values included
  HBITMAP checked = nullptr, unchecked = nullptr;
  ULONG_PTR data = 0;
  RECT rect{};  // laid out: popup client or bar coordinates (window coordinates of the bar's window)
};

struct Menu {
  HMENU handle = nullptr;
  bool popup = false;
  bool system = false;  // a window's system menu
  std::vector<Item> items;
  HWND window = nullptr;  // the pop-up window while shown
  ULONG_PTR data = 0;
  DWORD contextHelp = 0;
};

HandleStore<Menu, HandleKind::Menu> &menuStore();
Menu *findMenu(HMENU menu);
// As findMenu, and sets ERROR_INVALID_MENU_HANDLE when there is none.
Menu *checkMenu(HMENU menu);

// An item addressed by command (searched through the pop-ups, deepest first as Win32 does) or by position.
struct Found {
  Menu *menu = nullptr;
  int position = -1;
  Item *item() const { return menu ? &menu->items[static_cast<size_t>(position)] : nullptr; }
};
Found findItem(Menu *menu, UINT item, bool byPosition);
Found findItem(HMENU menu, UINT item, UINT flags);

// Builds an item from the flags and argument of AppendMenuA, InsertMenuA and ModifyMenuA; false when the
// pop-up handle is not a menu.
bool itemFromFlags(UINT flags, UINT_PTR idOrPopup, LPCSTR content, Item &out);
// Destroys a menu and its pop-ups.
void destroyTree(HMENU menu);

// The text of an item before its "\t" and after it.
std::string labelOf(const std::string &text);
std::string shortcutOf(const std::string &text);
// The mnemonic character of a text (after a single "&"), lower case; 0 when there is none.
char mnemonicOf(const std::string &text);

}  // namespace wp::menus
