// The frame's menu bar follows the active document: the menu of its kind, and every item's state and text.
#ifndef KORVEX_MENUCOMMANDS_MENU_UPDATE_H
#define KORVEX_MENUCOMMANDS_MENU_UPDATE_H

#include <winport.h>

#include "framebase/frame_menus.h"

inline namespace kv_menucommands {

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
