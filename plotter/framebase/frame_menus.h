// The frame's menus: the menu bar of each document kind, the one attached to the frame and its pop-ups. The menu
// update fills them; the toolbar reads the current menu to enable its buttons.
#ifndef KORVEX_FRAMEBASE_FRAME_MENUS_H
#define KORVEX_FRAMEBASE_FRAME_MENUS_H

#include <winport.h>

inline namespace kv_framebase {

// Pop-up slots of MenuPopups.
enum MenuPopup : int {
  kPopupFile = 0,
  kPopupEdit,
  kPopupText,
  kPopupOptions,
  kPopupGenerate,
  kPopupInfo,
  kPopupView,
  kPopupWindow,
  kPopupHelp,
  kMenuPopups
};

struct FrameMenus {
  HMENU Menus[6] = {};                 // XYPLOT, CONTOUR, SCATTER, ONED, FOURD, SCATTER4D
  HMENU CurrentMenu = nullptr;         // the menu attached to the frame; 0 before the frame has one
  HMENU MenuPopups[kMenuPopups] = {};  // its pop-ups; 0 where it has none
  int MenuOpen = 0;                    // 1 while a menu of the frame is open
};
FrameMenus &kv_FrameMenus();

}  // namespace kv_framebase

#endif
