// The subclass of a file dialog's list view: when the list goes (a folder change or the dialog's end), its view
// becomes the preferred view, and the hook's dialog is asked to give the next list the preferred view again.
#include "files/file_dialog_hook.h"

inline namespace kv_files {

namespace {

constexpr int kLargeIcons = 28713, kList = 28715, kDetails = 28716, kThumbnails = 28717, kTiles = 28718;

// The view command of the list's view; 0 for small icons and views without a command.
int ViewCommand(HWND list) {
  switch (CallWindowProcA(kv_FileList().FileListPreviousProc, list, LVM_GETVIEW, 0, 0)) {
    case LV_VIEW_ICON: {
      const auto spacing = static_cast<SHORT>(
          LOWORD(CallWindowProcA(kv_FileList().FileListPreviousProc, list, LVM_GETITEMSPACING, FALSE, 0)));
      return spacing > GetSystemMetrics(SM_CXICONSPACING) ? kThumbnails : kLargeIcons;
    }
    case LV_VIEW_DETAILS: return kDetails;
    case LV_VIEW_LIST: return kList;
    case LV_VIEW_TILE: return kTiles;
    default: return 0;
  }
}

}  // namespace

LRESULT CALLBACK kv_FileDialogViewProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  FileListState &file_list = kv_FileList();
  if (message == WM_DESTROY) {
    if (const int view = ViewCommand(list)) file_list.FileListView = view;
    PostMessageA(file_list.FileDialogSeen, WM_USER + 1, 0, 0);
  }
  return CallWindowProcA(file_list.FileListPreviousProc, list, message, wParam, lParam);
}

}  // namespace kv_files
