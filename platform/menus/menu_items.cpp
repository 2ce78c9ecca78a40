// Adding, changing and removing menu items: the flag forms (AppendMenuA, InsertMenuA, ModifyMenuA, RemoveMenu,
// DeleteMenu) and the MENUITEMINFOA forms.
#include <algorithm>
#include <cstddef>

#include "menus/menu.h"
#include "winport/base.h"

namespace wp::menus {
namespace {

// Edits the item lists of menus for two families of calls, one taking flags and one taking a
// MENUITEMINFOA. itemFromFlags turns the flag arguments into a new Item, while applyInfo copies
// the fields named by fMask into a new or existing one. Insertions go through insert, except that
// AppendMenuA adds at the end itself, and removals go through removeItem. A Found or an Item
// pointer refers into a menu's vector, so it holds only until that vector next gains or loses an
// item.
constexpr UINT kTypeBits = MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR | MFT_MENUBARBREAK | MFT_MENUBREAK |
                           MFT_RIGHTJUSTIFY | MFT_RADIOCHECK | MFT_RIGHTORDER;
constexpr UINT kStateBits = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;

// Accepts the full structure and the shorter one that ends just before hbmpItem.
bool validInfoSize(UINT size) { return size == sizeof(MENUITEMINFOA) || size == offsetof(MENUITEMINFOA, hbmpItem); }

// Where a new item goes: before the item addressed, or at the end of `menu` when there is none.
Found insertionPoint(Menu *menu, UINT position, UINT flags) {
  // A search by command can land in a nested pop-up; the new item then goes into that pop-up and
  // not into the menu passed in.
  Found f = findItem(menu, position, (flags & MF_BYPOSITION) != 0);
  // A position past the end, such as 7 in a menu of three items, finds nothing and becomes
  // position 3, which appends.
  if (!f.menu) f = Found{menu, static_cast<int>(menu->items.size())};
  return f;
}

bool insert(HMENU menu, UINT position, UINT flags, Item item) {
  Menu *m = checkMenu(menu);
  if (!m) return false;
  const Found at = insertionPoint(m, position, flags);
  at.menu->items.insert(at.menu->items.begin() + at.position, std::move(item));
  return true;
}

bool removeItem(HMENU menu, UINT position, UINT flags, bool destroySubmenu) {
  if (!checkMenu(menu)) return false;
  const Found f = findItem(menu, position, flags);
  if (!f.menu) return false;
  // The pop-up handle is read before the erase, which ends the life of the item it comes from.
  const HMENU sub = f.item()->submenu;
  f.menu->items.erase(f.menu->items.begin() + f.position);
  if (destroySubmenu && sub) destroyTree(sub);
  return true;
}

// The item a MENUITEMINFOA call addresses, or nullptr with the error set (a bad structure, menu or item).
Item *infoItem(HMENU menu, UINT id, BOOL byPosition, const MENUITEMINFOA *mii) {
  if (!mii || !validInfoSize(mii->cbSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Menu *m = checkMenu(menu);
  if (!m) return nullptr;
  const Found f = findItem(m, id, byPosition != 0);
  if (!f.menu) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return f.item();
}

void applyInfo(Item &item, const MENUITEMINFOA &mii) {
  if (mii.fMask & MIIM_TYPE) {
    item.type = mii.fType & kTypeBits;
    item.text.clear();
    item.bitmap = nullptr;
    if (item.type & MFT_BITMAP)
      item.bitmap = reinterpret_cast<HBITMAP>(mii.dwTypeData);
    else if (!(item.type & (MFT_SEPARATOR | MFT_OWNERDRAW)) && mii.dwTypeData)
      item.text = mii.dwTypeData;
  }
  // MIIM_FTYPE cannot turn an item into a bitmap item or back: that bit is kept from the item and
  // ignored in the caller's value.
  if (mii.fMask & MIIM_FTYPE) item.type = (item.type & MFT_BITMAP) | (mii.fType & kTypeBits & ~MFT_BITMAP);
  if (mii.fMask & MIIM_STRING) item.text = mii.dwTypeData ? mii.dwTypeData : "";
  if (mii.fMask & MIIM_STATE) item.state = mii.fState & kStateBits;
  if (mii.fMask & MIIM_ID) item.id = mii.wID;
  if (mii.fMask & MIIM_SUBMENU) {
    // A handle that names no menu leaves the item without a pop-up instead of failing as
    // itemFromFlags does. A pop-up replaced here is not destroyed, unlike in ModifyMenuA.
    item.submenu = findMenu(mii.hSubMenu) ? mii.hSubMenu : nullptr;
    if (Menu *sub = findMenu(item.submenu)) sub->popup = true;
  }
  if (mii.fMask & MIIM_CHECKMARKS) {
    item.checked = mii.hbmpChecked;
    item.unchecked = mii.hbmpUnchecked;
  }
  if (mii.fMask & MIIM_DATA) item.data = mii.dwItemData;
  if (mii.fMask & MIIM_BITMAP) item.bitmap = mii.hbmpItem;
}

}  // namespace
}  // namespace wp::menus

using namespace wp::menus;

extern "C" {

BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR content) {
  Item item;
  if (!checkMenu(menu) || !itemFromFlags(flags, id, content, item)) return FALSE;
  findMenu(menu)->items.push_back(std::move(item));
  return TRUE;
}

BOOL WINAPI InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR content) {
  Item item;
  if (!checkMenu(menu) || !itemFromFlags(flags, id, content, item)) return FALSE;
  return insert(menu, position, flags, std::move(item));
}

BOOL WINAPI ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR content) {
  if (!checkMenu(menu)) return FALSE;
  const Found f = findItem(menu, position, flags);
  if (!f.menu) return FALSE;
  Item item;
  // The new item is built before the old pop-up is destroyed, so a bad pop-up handle leaves the
  // menu unchanged.
  if (!itemFromFlags(flags, id, content, item)) return FALSE;
  Item &old = *f.item();
  // When the same pop-up is passed again it must survive, because the new item still refers to it.
  if (old.submenu && old.submenu != item.submenu) destroyTree(old.submenu);
  item.rect = old.rect;
  old = std::move(item);
  return TRUE;
}

BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags) { return removeItem(menu, position, flags, false); }

BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags) { return removeItem(menu, position, flags, true); }

BOOL WINAPI GetMenuItemInfoA(HMENU menu, UINT id, BOOL byPosition, LPMENUITEMINFOA mii) {
  const Item *found = infoItem(menu, id, byPosition, mii);
  if (!found) return FALSE;
  const Item &item = *found;
  if (mii->fMask & (MIIM_TYPE | MIIM_FTYPE)) mii->fType = item.type;
  const bool textual = !(item.type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW));
  if ((mii->fMask & MIIM_TYPE) && (item.type & MFT_BITMAP)) {
    mii->dwTypeData = reinterpret_cast<LPSTR>(item.bitmap);
  } else if ((mii->fMask & MIIM_STRING) || ((mii->fMask & MIIM_TYPE) && textual)) {
    const UINT length = static_cast<UINT>(item.text.size());
    if (mii->dwTypeData && mii->cch > 0) {
      // cch counts the terminator on the way in but not on the way out. With cch 5 and the text
      // "Restore", "Rest" and a zero are written and cch becomes 4.
      const UINT n = std::min(length, mii->cch - 1);
      item.text.copy(mii->dwTypeData, n);
      mii->dwTypeData[n] = '\0';
      mii->cch = n;
    } else {
      // Without a buffer the full length is reported, so a program can allocate one character more
      // and call again.
      mii->cch = length;
    }
  }
  if (mii->fMask & MIIM_STATE) mii->fState = item.state;
  if (mii->fMask & MIIM_ID) mii->wID = item.id;
  if (mii->fMask & MIIM_SUBMENU) mii->hSubMenu = item.submenu;
  if (mii->fMask & MIIM_CHECKMARKS) {
    mii->hbmpChecked = item.checked;
    mii->hbmpUnchecked = item.unchecked;
  }
  if (mii->fMask & MIIM_DATA) mii->dwItemData = item.data;
  // The shorter structure ends before hbmpItem, so writing the field there would run past the
  // caller's memory.
  if ((mii->fMask & MIIM_BITMAP) && mii->cbSize == sizeof(MENUITEMINFOA)) mii->hbmpItem = item.bitmap;
  return TRUE;
}

BOOL WINAPI SetMenuItemInfoA(HMENU menu, UINT id, BOOL byPosition, LPCMENUITEMINFOA mii) {
  Item *item = infoItem(menu, id, byPosition, mii);
  if (!item) return FALSE;
  applyInfo(*item, *mii);
  return TRUE;
}

BOOL WINAPI InsertMenuItemA(HMENU menu, UINT id, BOOL byPosition, LPCMENUITEMINFOA mii) {
  if (!mii || !validInfoSize(mii->cbSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Item item;
  applyInfo(item, *mii);
  return insert(menu, id, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, std::move(item));
}

}  // extern "C"
