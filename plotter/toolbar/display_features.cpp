/*
 * Keeps a rectangle on its nearest monitor and reports which common controls are present; the
 * theme functions yield null or 0 on every path.
 */
#include "toolbar/display_features.h"

#include <algorithm>

inline namespace kv_toolbar {

namespace {

int Width(const RECT &r) { return r.right - r.left; }
int Height(const RECT &r) { return r.bottom - r.top; }

}  // namespace

int kv_ClampRectToMonitor(RECT &rect, int flags) {
  HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor == nullptr || !GetMonitorInfoA(monitor, &info)) return 0;
  const RECT area = (flags & kMonitorWorkArea) != 0 ? info.rcWork : info.rcMonitor;
  const int w = Width(rect), h = Height(rect);
  if ((flags & kMonitorCenter) != 0) {
    rect.left = area.left + (Width(area) - w) / 2;
    rect.top = area.top + (Height(area) - h) / 2;
    rect.right = rect.left + w;
    rect.bottom = rect.top + h;
    return 1;
  }
  // The outer max lets the left and top edges win: on a monitor 0..1000 a 300-wide rectangle at
  // 900 moves to 700, while one 1200 wide starts at 0 and is cut at 1000.
  rect.left = std::max(area.left, std::min<LONG>(area.right - w, rect.left));
  rect.top = std::max(area.top, std::min<LONG>(area.bottom - h, rect.top));
  rect.right = std::min<LONG>(area.right, rect.left + w);
  rect.bottom = std::min<LONG>(area.bottom, rect.top + h);
  return 1;
}

// DllGetVersion needs the structure's size filled in before the call. The library is freed only
// afterwards, since the function lives inside it; a missing library or export counts as 0.
int kv_IsCommonControls6() {
  HMODULE library = LoadLibraryA("COMCTL32.DLL");
  if (library == nullptr) return 0;
  struct DllVersion {
    DWORD size, major, minor, build, platform;
  } version{sizeof(DllVersion), 0, 0, 0, 0};
  using GetVersionFunction = HRESULT(WINAPI *)(DllVersion *);
  auto get = reinterpret_cast<GetVersionFunction>(GetProcAddress(library, "DllGetVersion"));
  const int six = get != nullptr && get(&version) >= 0 && version.major > 5 ? 1 : 0;
  FreeLibrary(library);
  return six;
}

HANDLE kv_OpenToolbarTheme(HWND) {
  if (kv_IsCommonControls6() == 0) return nullptr;
  winport_log("Visual styles: the theme library is not part of this platform");
  return nullptr;
}

int kv_CloseThemeData(HANDLE theme) {
  if (theme == nullptr || kv_IsCommonControls6() == 0) return 0;
  winport_log("Visual styles: the theme library is not part of this platform");
  return 0;
}

}  // namespace kv_toolbar
