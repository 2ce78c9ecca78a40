#include "support/menu_state.h"

void (*g_UpdateMenusRoutine)() = nullptr;

void kv_UpdateMenus() {
  if (g_UpdateMenusRoutine != nullptr) g_UpdateMenusRoutine();
}
