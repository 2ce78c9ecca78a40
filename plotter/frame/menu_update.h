// The frame's menu bar follows the active document: the menu of its kind, and every item's state and text.
#ifndef KORVEX_FRAME_MENU_UPDATE_H
#define KORVEX_FRAME_MENU_UPDATE_H

#include <winport.h>

// Pop-up slots of g_MenuPopups.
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

extern HMENU g_CurrentMenu;              // the menu attached to the frame; 0 before the frame has one
extern HMENU g_MenuPopups[kMenuPopups];  // its pop-ups; 0 where it has none
extern int g_OpenDocumentCount;          // document windows that exist, counted at every update

// The index into g_Menus of the menu for a document kind.
int kv_MenuForKind(int kind);

// Makes g_Menus[index] the current menu and fills g_MenuPopups from it (the frame's creation attaches XYPLOT).
void kv_AttachFrameMenu(int index);

// Forgets the menus of a frame that has ended: the menus loaded next get their title texts again.
void kv_ForgetFrameMenus();

// Sets the frame's menus for the active document (registered as the program's kv_UpdateMenus).
void kv_UpdateFrameMenus();

#endif
