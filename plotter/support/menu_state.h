// Bringing the frame's menu items up to date after a document changed. The frame registers the routine that sets
// its items when it creates its window; before that there are no menus to set.
#ifndef KORVEX_SUPPORT_MENU_STATE_H
#define KORVEX_SUPPORT_MENU_STATE_H

inline namespace kv_support {

extern void (*g_UpdateMenusRoutine)();
// Puts up the menu bar of the active document's kind, so that a key pressed before the held update opens that
// menu, not the previous kind's.
extern void (*g_MenuBarRoutine)();

// Calls the registered routine, if any; while updates are held it is called once, a moment after the hold ends, and
// only the menu bar routine is called at once.
void kv_UpdateMenus();

// Holds menu updates back while a client's transaction is served: a burst of transactions sets the menus once
// when it pauses instead of after each of them. Holds nest.
void kv_HoldMenuUpdates();
void kv_ReleaseMenuUpdates();
// Makes a held-back update now (a menu about to open shows the current state).
void kv_FlushMenuUpdates();

}  // namespace kv_support

#endif
