/*
 * Forwards redraw and menu requests through two file-level pointers, null until set. Registering
 * replaces both together, so a nullptr for either one removes the routine installed before.
 */
#include "support/refresh_handlers.h"

#include <winport.h>

namespace {

DocumentRefreshHandler refresh_handler = nullptr;
MenuUpdateHandler menu_handler = nullptr;

}  // namespace

void kv_SetRefreshHandlers(DocumentRefreshHandler refresh, MenuUpdateHandler update_menus) {
  refresh_handler = refresh;
  menu_handler = update_menus;
}

void kv_RefreshDocument(int document) {
  if (refresh_handler == nullptr) {
    winport_log("Document %d is not redrawn: no document painter is registered", document);
    return;
  }
  refresh_handler(document);
}

void kv_UpdateMenus() {
  if (menu_handler != nullptr) menu_handler();
}
