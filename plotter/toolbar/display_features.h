// Features of the display looked up when they are there: the monitor that holds a rectangle, and visual styles (which this platform does not offer: its
// common controls are older than version 6).
#ifndef KORVEX_TOOLBAR_DISPLAY_FEATURES_H
#define KORVEX_TOOLBAR_DISPLAY_FEATURES_H

#include <winport.h>

inline namespace kv_toolbar {

constexpr int kMonitorCenter = 1;
constexpr int kMonitorWorkArea = 2;

// Centres (flag 1) or clamps the rectangle (screen coordinates) to the nearest monitor, or to its work area with
// flag 2; 1 done, 0 when the monitors cannot be asked (the rectangle unchanged).
int kv_ClampRectToMonitor(RECT &rect, int flags);

// 1 when the common controls are version 6 or later (the visual styles are then in use).
int kv_IsCommonControls6();
// The visual-style data of class "Toolbar" for a window; 0 without visual styles.
HANDLE kv_OpenToolbarTheme(HWND window);
// Closes theme data; 0 for theme 0 or without visual styles.
int kv_CloseThemeData(HANDLE theme);

}  // namespace kv_toolbar

#endif
