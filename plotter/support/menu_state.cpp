/*
 * Merges bursts of menu updates into one: under a hold a request only sets a flag, and the last
 * release starts a timer whose callback, or an earlier flush, runs the update.
 */
#include "support/menu_state.h"

#include <winport.h>

inline namespace kv_support {

void (*g_UpdateMenusRoutine)() = nullptr;
void (*g_MenuBarRoutine)() = nullptr;

namespace {

// How long the menus may lag behind a burst of transactions, in milliseconds.
constexpr UINT kHeldUpdateDelay = USER_TIMER_MINIMUM;

int g_Holds = 0;
bool g_UpdatePending = false;
UINT_PTR g_UpdateTimer = 0;

void CALLBACK HeldUpdateDue(HWND, UINT, UINT_PTR, DWORD) { kv_FlushMenuUpdates(); }

void UpdateNow() {
  if (g_UpdateTimer != 0) KillTimer(nullptr, g_UpdateTimer);
  g_UpdateTimer = 0;
  // Cleared before the routine runs, so a request it makes under a hold is not lost.
  g_UpdatePending = false;
  if (g_UpdateMenusRoutine != nullptr) g_UpdateMenusRoutine();
}

}  // namespace

void kv_UpdateMenus() {
  if (g_Holds == 0) {
    UpdateNow();
    return;
  }
  g_UpdatePending = true;
  if (g_MenuBarRoutine != nullptr) g_MenuBarRoutine();
}

void kv_HoldMenuUpdates() { ++g_Holds; }

void kv_ReleaseMenuUpdates() {
  // With two holds the first release leaves 1 and returns. A timer already running is not
  // restarted.
  if (g_Holds == 0 || --g_Holds > 0 || !g_UpdatePending || g_UpdateTimer != 0) return;
  g_UpdateTimer = SetTimer(nullptr, 0, kHeldUpdateDelay, HeldUpdateDue);
  // Without a timer the update is made at once.
  if (g_UpdateTimer == 0) UpdateNow();
}

void kv_FlushMenuUpdates() {
  if (g_UpdatePending) UpdateNow();
}

}  // namespace kv_support
