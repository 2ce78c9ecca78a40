// The state of the frame's menu items for the active document.
#ifndef KORVEX_FRAME_MENU_STATE_H
#define KORVEX_FRAME_MENU_STATE_H

// Enables, greys and checks the frame's menu items for the active document. Returns at once while there is no
// frame window or it is minimised.
void kv_UpdateMenus();

#endif
