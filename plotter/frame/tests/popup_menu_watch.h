// The items of the pop-up menus the frame opens while it is watched (a context menu tracked with the frame as its
// owner tells it WM_INITMENUPOPUP), with their check marks.
#ifndef KORVEX_FRAME_TESTS_POPUP_MENU_WATCH_H
#define KORVEX_FRAME_TESTS_POPUP_MENU_WATCH_H

#include <algorithm>
#include <vector>

#include <winport.h>

struct MenuItem {
  UINT id;
  bool checked;
};

// The items of a menu and of its pop-ups, separators left out.
inline void CollectMenuItems(HMENU menu, std::vector<MenuItem> &items) {
  for (int k = 0, n = GetMenuItemCount(menu); k < n; ++k) {
    if (HMENU sub = GetSubMenu(menu, k); sub != nullptr) {
      CollectMenuItems(sub, items);
      continue;
    }
    const UINT id = GetMenuItemID(menu, k);
    const UINT state = GetMenuState(menu, static_cast<UINT>(k), MF_BYPOSITION);
    if (id != 0 && id != 0xFFFFFFFFu) items.push_back({id, (state & MF_CHECKED) != 0});
  }
}

class PopupMenuWatch {
 public:
  explicit PopupMenuWatch(HWND frame) : frame_(frame) {
    items_.clear();
    procedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PopupMenuWatch::Watch)));
  }
  ~PopupMenuWatch() { SetWindowLongPtrA(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure_)); }
  PopupMenuWatch(const PopupMenuWatch &) = delete;
  PopupMenuWatch &operator=(const PopupMenuWatch &) = delete;

  const std::vector<MenuItem> &Items() const { return items_; }
  std::vector<UINT> Ids() const {
    std::vector<UINT> ids;
    for (const MenuItem &item : items_) ids.push_back(item.id);
    return ids;
  }
  bool Has(UINT id) const { return Find(id) != items_.end(); }
  bool Checked(UINT id) const { return Has(id) && Find(id)->checked; }

 private:
  std::vector<MenuItem>::const_iterator Find(UINT id) const {
    return std::find_if(items_.begin(), items_.end(), [id](const MenuItem &item) { return item.id == id; });
  }
  static LRESULT CALLBACK Watch(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITMENUPOPUP) CollectMenuItems(reinterpret_cast<HMENU>(wparam), items_);
    return CallWindowProcA(procedure_, window, message, wparam, lparam);
  }

  HWND frame_;
  static inline std::vector<MenuItem> items_;
  static inline WNDPROC procedure_ = nullptr;
};

#endif
