/*
 * Implements a window that wraps the file list and answers view and sort commands sent to it as
 * WM_COMMAND. The sort order is kept in the window's extra bytes, while the view is kept by the
 * list itself and read back from it. The window does not sort anything: it records the new order
 * and tells its parent, which can then read it with shellViewOrder. createShellView sets the
 * starting order without such a notice.
 */
#include "comdlg/shell_view.h"

#include "winport/base.h"
#include "winport/commctrl.h"
#include "winport/commdlg.h"
#include "winport/controls.h"
#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/styles.h"
#include "winport/sysinfo.h"

namespace wp::comdlg {
namespace {

constexpr char kViewClass[] = "SHELLDLL_DefView";
// shellViewCommand recognises thumbnails only by this spacing being the larger one.
constexpr int kThumbnailSpacing = 120;  // wider than the system's icon spacing
// The window words: the sort column and the direction.
constexpr int kColumnWord = 0, kDescendingWord = sizeof(LONG_PTR);

struct ViewMode {
  int command;
  WPARAM view;
};
// Icons and thumbnails share one list view mode and differ only in spacing.
const ViewMode kModes[] = {{kViewIcons, LV_VIEW_ICON},
                           {kViewList, LV_VIEW_LIST},
                           {kViewDetails, LV_VIEW_DETAILS},
                           {kViewThumbnails, LV_VIEW_ICON},
                           {kViewTiles, LV_VIEW_TILE}};

// Returns false for a command that is not a view command, which lets viewProc try it as a sort
// command next.
bool setMode(HWND view, int command) {
  for (const ViewMode &m : kModes) {
    if (m.command != command) continue;
    HWND list = shellViewList(view);
    SendMessageA(list, LVM_SETVIEW, m.view, 0);
    // Set on every change: -1 restores the default spacing, without which plain icons chosen after
    // thumbnails would still be taken for thumbnails.
    SendMessageA(list, LVM_SETICONSPACING, 0,
                 command == kViewThumbnails ? MAKELPARAM(kThumbnailSpacing, kThumbnailSpacing) : -1);
    return true;
  }
  return false;
}

void sortBy(HWND view, int command) {
  // The distance from kSortByName is the column number, so 30213 gives 3; SortColumn has to number
  // its values in the same order.
  const auto column = static_cast<LONG_PTR>(command - kSortByName);
  // Has to be read before the column word is overwritten below.
  const bool same = GetWindowLongPtrA(view, kColumnWord) == column;
  // Repeating a column flips its direction, and a new column starts ascending: from column 0,
  // command 30211 gives ascending, again descending, again ascending.
  SetWindowLongPtrA(view, kDescendingWord, same && GetWindowLongPtrA(view, kDescendingWord) == 0 ? 1 : 0);
  SetWindowLongPtrA(view, kColumnWord, column);
  // Sent last, because the parent may ask for the order while handling it.
  SendMessageA(GetParent(view), WM_COMMAND, MAKEWPARAM(lst2, kSortChanged), reinterpret_cast<LPARAM>(view));
}

LRESULT CALLBACK viewProc(HWND view, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE: MoveWindow(shellViewList(view), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
    case WM_SETFOCUS: SetFocus(shellViewList(view)); return 0;
    case WM_COMMAND: {
      // A nonzero lParam is the handle of a control, so this is a notice and not a command.
      if (lParam != 0) return SendMessageA(GetParent(view), WM_COMMAND, wParam, lParam);  // the list's notices
      const int command = LOWORD(wParam);
      if (setMode(view, command)) return 0;
      if (command >= kSortByName && command <= kSortByDate) {
        sortBy(view, command);
        return 0;
      }
      winport_log("File list: command %d is not offered", command);
      return 0;
    }
    default: return DefWindowProcA(view, msg, wParam, lParam);
  }
}

void registerViewClass() {
  // The static makes registration run once; a failure is remembered and not tried again.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = viewProc;
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kViewClass;
    return RegisterClassA(&wc) != 0;
  }();
  if (!registered) winport_log("File list: the class %s could not be registered", kViewClass);
}

}  // namespace

HWND createShellView(HWND dialog, const RECT &place, int viewCommand, SortOrder order) {
  registerViewClass();
  const int width = place.right - place.left, height = place.bottom - place.top;
  // WS_EX_CONTROLPARENT lets the dialog's Tab key reach the list inside.
  HWND view = CreateWindowExA(WS_EX_CONTROLPARENT, kViewClass, "", WS_CHILD | WS_VISIBLE, place.left, place.top, width,
                              height, dialog, reinterpret_cast<HMENU>(lst2), nullptr, nullptr);
  if (!view) return nullptr;
  SetWindowLongPtrA(view, kColumnWord, static_cast<LONG_PTR>(order.column));
  SetWindowLongPtrA(view, kDescendingWord, order.descending ? 1 : 0);
  HWND list =
      CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 0,
                      0, width, height, view, reinterpret_cast<HMENU>(lst1), nullptr, nullptr);
  if (!list) {
    DestroyWindow(view);
    return nullptr;
  }
  // A child window does not inherit its parent's font.
  SendMessageA(list, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
  setMode(view, viewCommand);
  return view;
}

HWND shellViewList(HWND view) { return GetDlgItem(view, lst1); }

SortOrder shellViewOrder(HWND view) {
  return SortOrder{static_cast<SortColumn>(GetWindowLongPtrA(view, kColumnWord)),
                   GetWindowLongPtrA(view, kDescendingWord) != 0};
}

int shellViewCommand(HWND view) {
  HWND list = shellViewList(view);
  switch (SendMessageA(list, LVM_GETVIEW, 0, 0)) {
    case LV_VIEW_ICON:
      // With a system spacing of 75, the thumbnail spacing of 120 is larger and reports
      // thumbnails.
      return static_cast<SHORT>(LOWORD(SendMessageA(list, LVM_GETITEMSPACING, FALSE, 0))) >
                     GetSystemMetrics(SM_CXICONSPACING)
                 ? kViewThumbnails
                 : kViewIcons;
    case LV_VIEW_LIST: return kViewList;
    case LV_VIEW_TILE: return kViewTiles;
    default: return kViewDetails;
  }
}

}  // namespace wp::comdlg
