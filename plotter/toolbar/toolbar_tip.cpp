// The toolbar's tooltip: shown a second after the cursor comes to rest on a button (or on a note's push button),
// then following the cursor from button to button at once.
#include <cstring>

#include "toolbar/toolbar.h"
#include "framebase/frame_state.h"
#include "support/frame_windows.h"
#include "text/note_chain.h"

inline namespace kv_toolbar {

namespace {

// One timer serves the whole tip: SetTimer with an id already running on the window replaces the
// period, so the calls below switch between 1000 ms at rest and 1 ms while a tip is up.
constexpr UINT_PTR kTipTimer = 2;
// toolbar_window.cpp defines the same value for the message it sends on a button click; the two
// must change together.
constexpr UINT kTipForget = WM_USER + 1;

HWND g_TipWindow = nullptr;  // the window the tip was last shown for
// Empty means there is nothing to show or paint. It has to be longer than ToolButton::Tip, because
// TextFor may copy that whole field and then append a terminator.
char g_TipText[80] = "";
HFONT g_TipFont = nullptr;

void Create(HWND tip) {
  SetTimer(tip, kTipTimer, 1000, nullptr);
  g_TipWindow = nullptr;
  g_TipText[0] = '\0';
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = 340;
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
    g_TipFont = CreateFontIndirectA(&metrics.lfMenuFont);
}

// The tip's text for a window under the cursor: a button's tooltip (without its blank padding), a note's prompt.
void TextFor(HWND window) {
  g_TipText[0] = '\0';
  const int id = GetDlgCtrlID(window);
  // The handle is compared as well as the id, since an unrelated window may carry a control id in
  // the same range.
  if (id >= 1 && id <= kToolButtons && kv_ToolbarWindows().ToolButtons[id].Window == window) {
    const ToolButton &b = kv_ToolbarWindows().ToolButtons[id];
    // Tip is a fixed field without a terminator: "Open" followed by blanks trims to length 4, and
    // the terminator goes to index 4. An all-blank field gives an empty text and so no tip.
    int length = sizeof b.Tip;
    while (length > 0 && b.Tip[length - 1] == ' ') --length;
    std::memcpy(g_TipText, b.Tip, static_cast<size_t>(length));
    g_TipText[length] = '\0';
  } else if (id == kNoteButtonId) {
    std::strcpy(g_TipText, "Click to display note");
  }
}

void Tick(HWND tip) {
  ToolbarWindows &toolbar = kv_ToolbarWindows();
  HWND active = GetActiveWindow();
  // With some other window active the tip is hidden and its window forgotten, so coming back to
  // the same button counts as a new arrival.
  if (active != g_FrameWindow && active != toolbar.ToolbarView.Parent) {
    if (g_TipWindow != nullptr) {
      ShowWindow(tip, SW_HIDE);
      g_TipText[0] = '\0';
      g_TipWindow = nullptr;
    }
    return;
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  HWND under = WindowFromPoint(cursor);
  // WindowFromPoint passes over disabled children and reports their parent, so a disabled button
  // is found by its cell instead and still gets its tip.
  if (under != nullptr && under == toolbar.ToolbarView.Parent) {
    POINT p = cursor;
    ScreenToClient(under, &p);
    for (int n = 1; n <= kToolButtons; ++n) {
      const RECT &c = toolbar.ToolButtons[n].Cell;
      if (toolbar.ToolButtons[n].Window != nullptr && IsWindowVisible(toolbar.ToolButtons[n].Window) && c.left <= p.x &&
          p.x < c.right && c.top <= p.y && p.y < c.bottom)
        under = toolbar.ToolButtons[n].Window;
    }
  }
  // Windows without a tip are remembered too, so resting on one does no work after the first tick.
  if (under == g_TipWindow) return;
  g_TipWindow = under;
  SetTimer(tip, kTipTimer, 1, nullptr);
  TextFor(under);
  ShowWindow(tip, SW_HIDE);
  if (g_TipText[0] != '\0') {
    HDC dc = GetDC(tip);
    // Measured with the same font choice as in Paint, otherwise the window would not fit the text.
    HGDIOBJ old = SelectObject(dc, g_TipFont != nullptr ? g_TipFont : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32A(dc, g_TipText, static_cast<int>(std::strlen(g_TipText)), &size);
    SelectObject(dc, old);
    ReleaseDC(tip, dc);
    POINT at{cursor.x - 2, cursor.y + 21};
    if (GetDlgCtrlID(under) != kNoteButtonId) {
      RECT button{};
      GetWindowRect(under, &button);
      // A button's tip lines up with the button's left edge: left 200 and cursor y 50 give (200,
      // 78). A note's tip follows the cursor in both directions.
      at = POINT{button.left, cursor.y + 28};
    }
    // Taking the activation would make the next tick find a foreign active window and hide the tip
    // again.
    SetWindowPos(tip, HWND_TOP, at.x, at.y, size.cx + 5, size.cy + 4, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  } else {
    // No text here, so the next tip has to wait the full second again.
    SetTimer(tip, kTipTimer, 1000, nullptr);
  }
  InvalidateRect(tip, nullptr, TRUE);
}

void Paint(HWND tip) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(tip, &ps);
  if (g_TipText[0] != '\0') {
    HGDIOBJ old = SelectObject(dc, g_TipFont != nullptr ? g_TipFont : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 1, 0, g_TipText, static_cast<int>(std::strlen(g_TipText)));
    SelectObject(dc, old);
  }
  EndPaint(tip, &ps);
}

}  // namespace

LRESULT CALLBACK kv_ToolTipWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: Create(window); return 0;
    case WM_TIMER:
      if (wparam == kTipTimer) Tick(window);
      return 0;
    case WM_PAINT: Paint(window); return 0;
    case kTipForget:
      // Forgetting the window lets the clicked button show its tip again if the cursor is still on
      // it a second later.
      g_TipWindow = nullptr;
      ShowWindow(window, SW_HIDE);
      SetTimer(window, kTipTimer, 1000, nullptr);
      return 0;
    case WM_CLOSE:
      KillTimer(window, kTipTimer);
      DestroyWindow(window);
      // Deleted only after the window is gone, so no paint can still select it.
      if (g_TipFont != nullptr) DeleteObject(g_TipFont);
      g_TipFont = nullptr;
      return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace kv_toolbar
