// What the preferences file needs of the frame, which registers it at start-up: the monitor placement of the main
// window and the recent-file list. While a routine is not registered, the placement falls back on the work area
// and the recent files are logged as left out.
#ifndef KORVEX_PREFERENCES_PREFERENCE_HOOKS_H
#define KORVEX_PREFERENCES_PREFERENCE_HOOKS_H

#include <winport.h>

#include "preferences/preference_values.h"

inline namespace kv_preferences {

struct PreferenceHooks {
  // Moves the rectangle (left, top, right, bottom) into a monitor's work area; 0 when the system has no
  // per-monitor information.
  int (*ClampRectToMonitor)(RECT &rect, int options) = nullptr;
  void (*AddRecentFile)(const char *name) = nullptr;  // puts a file at the top of the recent files
  const char *(*RecentFile)(int k) = nullptr;         // entry k (1..8) of the recent files; empty when none
};

extern PreferenceHooks g_PreferenceHooks;

// Places the main window's rectangle of the preferences on a monitor, or inside the desktop work area.
void kv_PlaceMainWindow(ProgramPreferences &p);
void kv_PreferenceAddRecentFile(const char *name);

}  // namespace kv_preferences

#endif
