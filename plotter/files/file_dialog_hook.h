// The hook of the program's open and save dialogs: the dialog's file list gets the view and sort order chosen in
// the preferences, also after the user changes folder.
#ifndef KORVEX_FILES_FILE_DIALOG_HOOK_H
#define KORVEX_FILES_FILE_DIALOG_HOOK_H

#include <winport.h>

inline namespace kv_files {

struct FileListState {
  // The preferred view and sort commands of file lists (preferences GOFN_InitialView, GOFN_SortBy,
  // GOFN_SortDescending).
  int FileListView = 28716;
  int FileListSortBy = 30213;
  int FileListSortDescending = 0;
  // The dialog a hook last saw; the file list's window procedure posts WM_USER+1 to it.
  HWND FileDialogSeen = nullptr;
  // The file list's own window procedure, under kv_FileDialogViewProc.
  WNDPROC FileListPreviousProc = nullptr;
};
FileListState &kv_FileList();

UINT_PTR CALLBACK kv_FileDlgHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The window procedure the hook gives the file list: when the list is destroyed, its view (not small icons)
// becomes FileListView and WM_USER+1 is posted to FileDialogSeen.
LRESULT CALLBACK kv_FileDialogViewProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

// Gives the file list of the hook's dialog the preferred view (wParam 0: the first time, when the list is also
// subclassed).
void kv_RestoreFileListView(HWND dialog, WPARAM wParam);

// Whether the system reports Windows 5.1 or 5.2, where the sort commands and the re-posting apply.
bool kv_IsWindowsXp();

}  // namespace kv_files

#endif
