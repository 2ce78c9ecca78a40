/*
 * Small wrappers that add lookups, checks and coordinate conversions to single window, dialog,
 * file and drawing calls. They do not depend on one another, apart from the four corner moves,
 * which share MoveToClientCorner and read g_MdiClient. Positions are worked out in screen
 * coordinates, which SetWindowPos expects for top-level windows.
 */
#include "support/window_utils.h"

#include <algorithm>
#include <iterator>

#include "support/help.h"
#include "support/frame_windows.h"
#include "support/output_kind.h"

inline namespace kv_support {

void kv_ClearRect(HDC dc, const RECT &rect, int32_t output_kind) {
  // The brushes and the pen belong to the system, so they are deselected afterwards but not
  // deleted.
  HGDIOBJ brush = output_kind == kOutputDisplay ? GetSysColorBrush(COLOR_WINDOW) : GetStockObject(WHITE_BRUSH);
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

void kv_SelectEditText(HWND dialog, int id) {
  HWND edit = GetDlgItem(dialog, id);
  if (edit == nullptr) return;
  SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
  SetFocus(edit);
  // The range 0 to -1 takes in the whole text; setting it does not scroll, so the caret is brought
  // into view separately.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

void kv_AddContextHelpStyle(HWND window) {
  SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_CONTEXTHELP);
}

void kv_ClearHelpIdTable() { std::fill(std::begin(g_HelpIdTable), std::end(g_HelpIdTable), HelpIdPair{}); }

int kv_FileExists(const char *name) {
  HANDLE file =
      CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

void kv_EnableControl(HWND window, int enable) {
  // The focus moves before the disabling, as a disabled window takes no keyboard input.
  // GA_ROOTOWNER climbs through parents and owners alike, up to the topmost one.
  if (enable == 0 && GetFocus() == window) SetFocus(GetAncestor(window, GA_ROOTOWNER));
  EnableWindow(window, enable != 0);
}

int kv_CenterWindowOnParent(HWND window) {
  HWND parent = GetParent(window);
  if (parent == nullptr) return 0;
  RECT area{};
  GetClientRect(parent, &area);
  // Converts the rectangle's two corners to screen coordinates in place.
  MapWindowPoints(parent, nullptr, reinterpret_cast<POINT *>(&area), 2);
  RECT own{};
  GetWindowRect(window, &own);
  const int w = own.right - own.left + 1;
  const int h = own.bottom - own.top + 1;
  // A parent area from 100 to 500 and a window 200 wide give (100 + 500 - 200) / 2 = 200.
  int x = std::max(0, static_cast<int>(area.left + area.right - w) / 2);
  int y = std::max(0, static_cast<int>(area.top + area.bottom - h) / 2);
  HDC screen = GetDC(nullptr);
  x = std::min(x, GetDeviceCaps(screen, HORZRES) - w);
  y = std::min(y, GetDeviceCaps(screen, VERTRES) - h);
  ReleaseDC(nullptr, screen);
  // For a window larger than the screen the limit above turns negative; 0 then wins and keeps its
  // top left corner visible.
  return SetWindowPos(window, nullptr, std::max(0, x), std::max(0, y), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

namespace {

// Moves the window to the MDI client's corner: right and bottom choose the right and the bottom edge.
BOOL MoveToClientCorner(HWND window, bool right, bool bottom) {
  RECT client{};
  RECT own{};
  GetWindowRect(g_MdiClient, &client);
  GetWindowRect(window, &own);
  // The window's own width comes off the right edge: an edge at 800 and a width of 200 give 600.
  const int x = right ? client.right - (own.right - own.left) : client.left;
  const int y = bottom ? client.bottom - (own.bottom - own.top) : client.top;
  return SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

BOOL kv_MoveToClientTopLeft(HWND window) { return MoveToClientCorner(window, false, false); }
BOOL kv_MoveToClientBottomLeft(HWND window) { return MoveToClientCorner(window, false, true); }
BOOL kv_MoveToClientTopRight(HWND window) { return MoveToClientCorner(window, true, false); }
BOOL kv_MoveToClientBottomRight(HWND window) { return MoveToClientCorner(window, true, true); }

bool kv_NextTrackingMessage(MSG &msg, HWND window) {
  // GetMessageA returns -1 on an error, such as a window that is gone; that ends the loop too, but
  // without posting a quit.
  const BOOL got = GetMessageA(&msg, window, 0, 0);
  if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
  return got > 0;
}

}  // namespace kv_support
