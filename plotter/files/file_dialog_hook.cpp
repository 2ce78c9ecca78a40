/*
 * Restores the remembered view and sort order of the file list in the common file dialog. The hook
 * posts itself a private message when the dialog starts and, on Windows XP, when the file type
 * changes; handling it sends the view commands. The choices are kept in one shared state, reached
 * from outside through kv_FileList.
 */
#include "files/file_dialog_hook.h"

inline namespace kv_files {

namespace {

constinit FileListState g_FileList{};

}  // namespace

FileListState &kv_FileList() { return g_FileList; }

namespace {

constexpr int kDetailsView = 28716;
constexpr int kSortByDetails = 30216;

DWORD WindowsVersion() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExA(&info);
  // Version 5.1 becomes 501 and 10.0 becomes 1000.
  return info.dwMajorVersion * 100 + info.dwMinorVersion;
}

}  // namespace

bool kv_IsWindowsXp() {
  const DWORD version = WindowsVersion();
  return version == 501 || version == 502;
}

void kv_RestoreFileListView(HWND dialog, WPARAM wParam) {
  g_FileList.FileDialogSeen = dialog;
  // The hook receives a child of the real dialog, so the file view is looked up under the parent.
  HWND view = FindWindowExA(GetParent(dialog), nullptr, "SHELLDLL_DefView", nullptr);
  if (view == nullptr) return;
  SendMessageA(view, WM_COMMAND, static_cast<WPARAM>(g_FileList.FileListView), 0);
  HWND list = FindWindowExA(view, nullptr, "SysListView32", nullptr);
  // Only the start message has wParam 0. Replacing the procedure again on the same list would
  // store kv_FileDialogViewProc as its own predecessor.
  if (list != nullptr && wParam == 0)
    g_FileList.FileListPreviousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(kv_FileDialogViewProc)));
  if (!kv_IsWindowsXp() || g_FileList.FileListSortBy == 0) return;
  if (g_FileList.FileListView == kDetailsView) SendMessageA(view, WM_COMMAND, kSortByDetails, 0);
  SendMessageA(view, WM_COMMAND, static_cast<WPARAM>(g_FileList.FileListSortBy), 0);
  // Sending the same sort command a second time reverses the order to descending.
  if (g_FileList.FileListView == kDetailsView && g_FileList.FileListSortDescending != 0)
    SendMessageA(view, WM_COMMAND, static_cast<WPARAM>(g_FileList.FileListSortBy), 0);
}

UINT_PTR CALLBACK kv_FileDlgHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // Posted rather than called, so the work runs after this message has been handled.
      if (WindowsVersion() >= 501) PostMessageA(dialog, WM_USER + 1, 0, 0);
      return 1;
    case WM_NOTIFY:
      if (reinterpret_cast<const NMHDR *>(lParam)->code == static_cast<UINT>(CDN_TYPECHANGE) && kv_IsWindowsXp())
        PostMessageA(dialog, WM_USER + 1, static_cast<WPARAM>(-1), 0);
      return 0;
    case WM_USER + 1: kv_RestoreFileListView(dialog, wParam); return 0;
    default: return 0;
  }
}

}  // namespace kv_files
