#include "support/window_utils.h"

#include <algorithm>
#include <iterator>

#include "support/frame_state.h"
#include "support/output_kind.h"

void kv_ClearRect(HDC dc, const RECT &rect) {
  HGDIOBJ brush = g_OutputKind == kOutputDisplay ? GetSysColorBrush(COLOR_WINDOW) : GetStockObject(WHITE_BRUSH);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  HGDIOBJ old_brush = SelectObject(dc, brush);
  // Without an outline, Rectangle fills one pixel less across and down than its figure.
  Rectangle(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
}

void kv_EnableDlgItem(HWND dialog, int id, int enable) {
  HWND item = GetDlgItem(dialog, id);
  if (item != nullptr) EnableWindow(item, enable != 0);
}

void kv_AddContextHelpStyle(HWND window) {
  SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_CONTEXTHELP);
}

void kv_ClearHelpIdTable() { std::fill(std::begin(g_HelpIdTable), std::end(g_HelpIdTable), HelpIdPair{}); }

int kv_FileExists(const char *name) {
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

void kv_EnableControl(HWND window, int enable) {
  if (enable == 0 && GetFocus() == window) SetFocus(g_FrameWindow);
  EnableWindow(window, enable != 0);
}
