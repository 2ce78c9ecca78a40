/*
 * Brings the main window's rectangle onto the screen and passes on recent files through the
 * routines in g_PreferenceHooks. Both functions test their pointer at each call, so they also work
 * before anything is registered.
 */
#include "preferences/preference_hooks.h"

#include <algorithm>

inline namespace kv_preferences {

PreferenceHooks g_PreferenceHooks;

void kv_PlaceMainWindow(ProgramPreferences &p) {
  RECT rect{p.WindowLeft, p.WindowTop, p.WindowLeft + p.WindowWidth, p.WindowTop + p.WindowHeight};
  constexpr int kWorkArea = 2;
  // A null hook and a hook that returns 0 both lead to the work-area placement below.
  if (g_PreferenceHooks.ClampRectToMonitor != nullptr && g_PreferenceHooks.ClampRectToMonitor(rect, kWorkArea)) {
    p.WindowLeft = rect.left;
    p.WindowTop = rect.top;
    p.WindowWidth = rect.right - rect.left;
    p.WindowHeight = rect.bottom - rect.top;
    return;
  }
  RECT work{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) return;
  p.WindowLeft = std::max<int32_t>(p.WindowLeft, work.left);
  p.WindowTop = std::max<int32_t>(p.WindowTop, work.top);
  // Position alone changes here: with work.right 1920, a left edge of 1900 becomes 1856.
  if (p.WindowLeft + 64 > work.right) p.WindowLeft = work.right - 64;
  if (p.WindowTop + 64 > work.bottom) p.WindowTop = work.bottom - 64;
}

void kv_PreferenceAddRecentFile(const char *name) {
  if (g_PreferenceHooks.AddRecentFile != nullptr)
    g_PreferenceHooks.AddRecentFile(name);
  else
    winport_log("Preferences: no recent-file list is registered; %s left out", name);
}

}  // namespace kv_preferences
