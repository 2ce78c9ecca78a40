// Bringing the frame's menu items up to date after a document changed. The frame registers the routine that sets
// its items when it creates its window; before that there are no menus to set.
#ifndef KORVEX_SUPPORT_MENU_STATE_H
#define KORVEX_SUPPORT_MENU_STATE_H

inline namespace kv_support {

extern void (*g_UpdateMenusRoutine)();

// Calls the registered routine, if any; while updates are held it is called once, a moment after the hold ends.
void kv_UpdateMenus();

// Holds menu updates back while a client's transaction is served: a burst of transactions sets the menus once
// when it pauses instead of after each of them. Holds nest.
void kv_HoldMenuUpdates();
void kv_ReleaseMenuUpdates();
// Makes a held-back update now (a menu about to open shows the current state).
void kv_FlushMenuUpdates();

}  // namespace kv_support

#endif
