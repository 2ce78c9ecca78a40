// The redraw of a document and the update of the menus, as the frame provides them. Lower subsystems (the command
// interpreter, the data intake) call these two; the frame registers the routines that do the work, so that nothing
// below it includes it.
#ifndef KORVEX_SUPPORT_REFRESH_HANDLERS_H
#define KORVEX_SUPPORT_REFRESH_HANDLERS_H

using DocumentRefreshHandler = void (*)(int document);
using MenuUpdateHandler = void (*)();

// Installs the frame's routines (either may be nullptr); returns nothing, replaces what was installed.
void kv_SetRefreshHandlers(DocumentRefreshHandler refresh, MenuUpdateHandler update_menus);

// Drops document n's cached picture and has its window drawn again from its fields. Without a registered
// routine the document cannot be drawn again yet: a line in the program's log says so.
void kv_RefreshDocument(int document);

// Enables, greys and checks the frame's menu items for the active document. Without a registered routine there
// is no menu bar, and nothing is to be done.
void kv_UpdateMenus();

#endif
