// Bringing the frame's menu items up to date after a document changed. The frame registers the routine that sets
// its items when it creates its window; before that there are no menus to set.
#ifndef KORVEX_SUPPORT_MENU_STATE_H
#define KORVEX_SUPPORT_MENU_STATE_H

extern void (*g_UpdateMenusRoutine)();

// Calls the registered routine, if any.
void kv_UpdateMenus();

#endif
