// The file list of the open and save dialogs as a program's hook finds it: a "SHELLDLL_DefView" child of the
// dialog (id lst2) holding the list view (id lst1, a list box that keeps its view). The view window takes the view
// commands and the sort commands as WM_COMMAND, passes its list's notices on to the dialog, and tells the dialog
// with WM_COMMAND (lst2, kSortChanged) when the sort order changed, so that it lists the folder again.
#pragma once

#include "comdlg/file_listing.h"
#include "winport/user.h"

namespace wp::comdlg {

constexpr WORD kSortChanged = 0x7001;

// The view commands: large icons, list, details, thumbnails, tiles.
constexpr int kViewIcons = 28713, kViewList = 28715, kViewDetails = 28716, kViewThumbnails = 28717, kViewTiles = 28718;
// The sort commands: by name, size, type, date modified. The command of the current column reverses the order.
constexpr int kSortByName = 30210, kSortByDate = 30213;

// A new view in the rectangle (dialog coordinates), with the view command and sort order of the one it replaces.
HWND createShellView(HWND dialog, const RECT &place, int viewCommand, SortOrder order);
HWND shellViewList(HWND view);
SortOrder shellViewOrder(HWND view);
// The view command that gives the view's list its present view (icons and thumbnails told apart by spacing).
int shellViewCommand(HWND view);

}  // namespace wp::comdlg
