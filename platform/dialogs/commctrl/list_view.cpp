// The list view: a list box that also keeps a view (icons, details, small icons, list, tiles) and the spacing of
// its icons, as the file dialogs' list needs them.
#include "dialogs/controls/classes.h"
#include "winport/commctrl.h"
#include "winport/sysinfo.h"

namespace wp::controls {
namespace {

constexpr char kViewProp[] = "winport.listview.view";
constexpr char kSpacingProp[] = "winport.listview.spacing";  // MAKELONG(cx, cy) of the icon view, 0 = the system's
constexpr int kSmallIconSpacing = 24;

LRESULT iconSpacing(HWND h) {
  if (const auto set = reinterpret_cast<LONG_PTR>(GetPropA(h, kSpacingProp))) return static_cast<LRESULT>(set);
  return MAKELONG(GetSystemMetrics(SM_CXICONSPACING), GetSystemMetrics(SM_CYICONSPACING));
}

LRESULT CALLBACK listView(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case LVM_SETVIEW:
      if (wParam > LV_VIEW_TILE) return -1;
      SetPropA(h, kViewProp, reinterpret_cast<HANDLE>(wParam));
      InvalidateRect(h, nullptr, TRUE);
      return 1;
    case LVM_GETVIEW: return static_cast<LRESULT>(reinterpret_cast<LONG_PTR>(GetPropA(h, kViewProp)));
    case LVM_GETITEMSPACING: return wParam ? MAKELONG(kSmallIconSpacing, kSmallIconSpacing) : iconSpacing(h);
    case LVM_SETICONSPACING: {
      const LRESULT previous = iconSpacing(h);
      const bool reset = LOWORD(lParam) == 0xFFFF || HIWORD(lParam) == 0xFFFF;
      SetPropA(h, kSpacingProp, reinterpret_cast<HANDLE>(reset ? 0 : static_cast<LONG_PTR>(lParam & 0xFFFFFFFF)));
      return previous;
    }
    case WM_NCDESTROY:
      RemovePropA(h, kViewProp);
      RemovePropA(h, kSpacingProp);
      break;
    default: break;
  }
  return listBoxProc()(h, msg, wParam, lParam);
}

}  // namespace

WNDPROC listViewProc() { return listView; }

}  // namespace wp::controls
