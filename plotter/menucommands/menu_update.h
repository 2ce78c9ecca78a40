// The frame's menu bar follows the active document: the menu of its kind, and every item's state and text.
#ifndef KORVEX_MENUCOMMANDS_MENU_UPDATE_H
#define KORVEX_MENUCOMMANDS_MENU_UPDATE_H

#include <winport.h>

inline namespace kv_menucommands {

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

// The index into Menus of the menu for a document kind.
int kv_MenuForKind(int kind);

// Makes Menus[index] the current menu and fills MenuPopups from it (the frame's creation attaches XYPLOT).
void kv_AttachFrameMenu(int index);

// Forgets the menus of a frame that has ended: the menus loaded next get their title texts again.
void kv_ForgetFrameMenus();

// Sets the frame's menus for the active document (registered as the program's kv_UpdateMenus).
void kv_UpdateFrameMenus();
// Puts up the menu bar of the active document's kind, leaving its items for the next update (registered as the
// program's menu bar routine, called while updates are held too).
void kv_FollowDocumentMenuBar();

}  // namespace kv_menucommands

#endif
