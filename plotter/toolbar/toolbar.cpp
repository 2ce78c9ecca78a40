/*
 * Builds the toolbar's windows from the settings in g_Toolbar and keeps them placed and up to
 * date. kv_CreateToolbar fills the button records and registers the classes, then calls
 * kv_BuildToolbar, which loads the images first because the cell size decides the sizes of bar,
 * palette and buttons. The docked bar and the palette exist side by side, but the buttons sit in
 * just one of them, named by Parent and g_ToolbarWindow. In Style, 1 chooses the palette and 2
 * large images. A change of images goes through kv_RebuildToolbar and then kv_PlaceToolbar, while
 * kv_UpdateToolButtons follows the menu.
 */
#include "toolbar/toolbar.h"

#include <algorithm>
#include <cstring>

#include "commands/active_document.h"
#include "framebase/frame_layout.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "support/command_ids.h"
#include "toolbar/display_features.h"
#include "framebase/frame_window_ids.h"
#include "framebase/frame_menus.h"
#include "framebase/document_windows.h"
#include "framebase/frame_state.h"
#include "support/program_setup.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/status_bar.h"
#include "support/window_calls.h"
#include "support/window_utils.h"

inline namespace kv_toolbar {

namespace {

constinit ToolbarWindows g_ToolbarWindows{};

}  // namespace

ToolbarWindows &kv_ToolbarWindows() { return g_ToolbarWindows; }

namespace {

constexpr DWORD kPaletteStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr DWORD kPaletteExStyle = WS_EX_TOOLWINDOW;

struct ButtonRow {
  int command;
  const char *tip;
  int icon;
};

// Button n is row n - 1, and other code counts on the order: the bitmap strip has its cells in it,
// buttons 7 to 11 are the grid buttons by grid type (type 2 is button 9, Box), and kHelpToolButton
// is the last one.
constexpr ButtonRow kButtons[kToolButtons] = {{IDM_SAVE, "Save (Ctrl+S)", 102},
                                              {IDM_PRINT, "Print (Ctrl+P)", 103},
                                              {IDM_COPYPICTURE, "Copy Picture (Ctrl+C)", 106},
                                              {IDM_ERASECURVE, "Erase", 108},
                                              {IDM_NOTE, "Note", 111},
                                              {IDM_FONTS, "Fonts", 112},
                                              {IDM_GRID_AXESONLY, "No grid lines", 113},
                                              {IDM_GRID_LINES, "Grid lines", 114},
                                              {IDM_GRID_BOX, "Box", 115},
                                              {IDM_GRID_VERTICAL, "Vert. grid lines", 131},
                                              {IDM_GRID_HORIZONTAL, "Horz. grid lines", 132},
                                              {IDM_SYMBOLS, "Line/Symbol Styles", 116},
                                              {IDM_COLORS_EDIT, "Colors", 117},
                                              {IDM_LISTPEAKS, "List Peaks", 121},
                                              {IDM_INTERPOLATE, "Interpolate", 123},
                                              {IDM_SCAN, "Scan data", 124},
                                              {IDM_ZOOMIN, "Zoom in", 126},
                                              {IDM_ZOOMOUT, "Zoom out", 127},
                                              {IDM_CONTEXTHELP, "Help tool", 128}};

// Six gaps, as many as kMaxToolSeparators; a further one would still widen the docked row but get
// no separator.
bool GapBefore(int n) { return n == 3 || n == 5 || n == 7 || n == 14 || n == 17 || n == 19; }

int Limited(int value, int low, int high) { return std::clamp(value, low, high); }

// The 19 icons of tools.dll at the image size; a missing library or icon leaves the button without a picture.
void LoadIcons() {
  // ImageW and ImageH must be set before. The icons are loaded without LR_SHARED, so they stay
  // valid after the library is freed.
  HMODULE tools = LoadLibraryA("tools.dll");
  for (int n = 1; n <= kToolButtons; ++n)
    g_ToolbarWindows.ToolbarView.Icons[n] =
        tools == nullptr ? nullptr
                         : static_cast<HICON>(LoadImageA(tools, MAKEINTRESOURCEA(kButtons[n - 1].icon), IMAGE_ICON,
                                                         g_ToolbarWindows.ToolbarView.ImageW,
                                                         g_ToolbarWindows.ToolbarView.ImageH, 0));
  if (tools != nullptr) FreeLibrary(tools);
}

void LoadImages() {
  ToolbarView &v = g_ToolbarWindows.ToolbarView;
  v.CaptionH = GetSystemMetrics(SM_CYCAPTION);
  HDC screen = GetDC(nullptr);
  const int bits = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  // Clears the stored setting itself, not just a local choice, so later tests of Icons32 see the
  // mode really in use.
  if (g_Toolbar.Icons32 != 0 && (bits <= 8 || kv_Setup().WinXPOrLater == 0)) g_Toolbar.Icons32 = 0;
  const bool large = (g_Toolbar.Style & 2) != 0;
  // The painter takes a null Strip as the sign for icon mode.
  v.Strip = nullptr;
  if (g_Toolbar.Icons32 != 0) {
    v.ImageW = v.ImageH = large ? 24 : 16;
    LoadIcons();
    v.CellW = v.ImageW + 8;
    v.CellH = v.ImageH + 8;
    return;
  }
  v.Strip = LoadBitmapA(kv_Setup().Instance, MAKEINTRESOURCEA(large ? IDB_TOOLBAR_LARGE : IDB_TOOLBAR_SMALL));
  BITMAP strip{};
  if (v.Strip != nullptr) GetObjectA(v.Strip, sizeof strip, &strip);
  // The strip is 19 images wide and three rows high: 304 x 48 pixels give images of 16 x 16 and
  // cells of 20 x 20. Without a strip the zeroed BITMAP makes the image size 0.
  v.ImageW = strip.bmWidth / kToolButtons;
  v.ImageH = strip.bmHeight / 3;
  v.CellW = v.ImageW + 4;
  v.CellH = v.ImageH + 4;
}

// The palette's place: the stored one (a value with bit 15 set counts as 0), kept on the screen.
POINT PalettePlace(int width, int height) {
  HDC screen = GetDC(nullptr);
  const int right = GetDeviceCaps(screen, HORZRES) - width, bottom = GetDeviceCaps(screen, VERTRES) - height;
  ReleaseDC(nullptr, screen);
  const int x = (g_Toolbar.X & 0x8000) != 0 ? 0 : g_Toolbar.X;
  const int y = (g_Toolbar.Y & 0x8000) != 0 ? 0 : g_Toolbar.Y;
  // On a screen 1024 wide, a palette of width 200 stored at x 900 lands at 824; one wider than the
  // screen starts at 0.
  return POINT{std::max(0, std::min(x, right)), std::max(0, std::min(y, bottom))};
}

// Records the cell even when the button has no window. The size is left alone because
// kv_BuildToolbar makes each button in cell size.
void MoveButton(int n, HWND parent, int x, int y) {
  ToolButton &b = g_ToolbarWindows.ToolButtons[n];
  b.Cell = RECT{x, y, x + g_ToolbarWindows.ToolbarView.CellW - 1, y + g_ToolbarWindows.ToolbarView.CellH - 1};
  if (b.Window == nullptr) return;
  if (GetParent(b.Window) != parent) SetParent(b.Window, parent);
  SetWindowPos(b.Window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int kv_CreateToolbar() {
  for (int n = 1; n <= kToolButtons; ++n) {
    ToolButton &b = g_ToolbarWindows.ToolButtons[n];
    b.Command = kButtons[n - 1].command;
    b.Window = nullptr;
    // Tip is padded with spaces and gets no terminating zero, so it cannot be read as a C string;
    // a tip must fit its 70 characters.
    std::memset(b.Tip, ' ', sizeof b.Tip);
    std::memcpy(b.Tip, kButtons[n - 1].tip, std::strlen(kButtons[n - 1].tip));
  }
  WNDCLASSA bar{};
  bar.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_NOCLOSE;
  bar.lpfnWndProc = kv_ToolbarWndProc;
  // Four bytes per window, in which kv_BuildToolbar stores 0 for the docked bar and 1 for the
  // palette.
  bar.cbWndExtra = 4;
  bar.hInstance = kv_Setup().Instance;
  bar.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  bar.lpszClassName = "KORVEXTOOL";
  if (RegisterClassA(&bar) == 0) {
    winport_log("The toolbar's window class cannot be registered (error %u)", static_cast<unsigned>(GetLastError()));
    return 0;
  }
  WNDCLASSA tip{};
  tip.style = CS_NOCLOSE;
  tip.lpfnWndProc = kv_ToolTipWndProc;
  tip.hInstance = kv_Setup().Instance;
  tip.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOBK + 1));
  tip.lpszClassName = "KORVEXTOOLTIP";
  RegisterClassA(&tip);
  g_ToolbarWindows.ToolbarView.Tooltip = CreateWindowExA(0, "KORVEXTOOLTIP", nullptr, WS_POPUP | WS_BORDER, 0, 0, 100,
                                                         16, g_FrameWindow, nullptr, kv_Setup().Instance, nullptr);
  g_ToolbarWindows.ToolbarView.Theme = nullptr;
  return kv_BuildToolbar();
}

int kv_BuildToolbar() {
  ToolbarView &v = g_ToolbarWindows.ToolbarView;
  LoadImages();
  kv_CreateToolbarBrushes();
  RECT client{};
  GetClientRect(g_FrameWindow, &client);
  // Placed at -1 with 3 pixels more than the client width, the bar has its left, top and right
  // borders outside the frame's client area: a client of 800 gives a bar from -1 to 802.
  v.DockedW = client.right - client.left + 3;
  v.DockedH = 2 * GetSystemMetrics(SM_CYBORDER) + v.CellH + 4;
  v.DockedBar = CreateWindowExA(0, "KORVEXTOOL", "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER, -1, -1,
                                v.DockedW, v.DockedH, g_FrameWindow, nullptr, kv_Setup().Instance, nullptr);
  int width = 0, height = 0;
  kv_ToolPaletteSize(width, height);
  const POINT place = PalettePlace(width, height);
  v.Palette = CreateWindowExA(kPaletteExStyle, "KORVEXTOOL", g_AppTitle, kPaletteStyle, place.x, place.y, width, height,
                              g_FrameWindow, nullptr, kv_Setup().Instance, nullptr);
  if (v.DockedBar == nullptr || v.Palette == nullptr) {
    winport_log("The toolbar's windows cannot be made (error %u)", static_cast<unsigned>(GetLastError()));
    return 0;
  }
  SetWindowLongA(v.DockedBar, 0, 0);
  SetWindowLongA(v.Palette, 0, 1);
  v.Parent = (g_Toolbar.Style & 1) != 0 ? v.Palette : v.DockedBar;
  g_ToolbarWindow = v.Parent;
  for (int n = 1; n <= kToolButtons; ++n) {
    DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    if (g_Toolbar.Icons32 != 0 && n >= 7 && n <= 11) style |= BS_PUSHLIKE;
    // The size is final but the place is not: kv_LayoutToolButtons moves the buttons below. The
    // control id is the button number n.
    HWND button = CreateWindowExA(0, "button", "", style, 0, 0, v.CellW, v.CellH, v.Parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(n)), kv_Setup().Instance, nullptr);
    g_ToolbarWindows.ToolButtons[n].Window = button;
    if (button == nullptr) continue;
    v.ButtonClassProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(kv_ToolButtonProc)));
    // The user data holds the state last painted; it starts as up so that kv_UpdateToolButtons has
    // something to compare with.
    SetWindowLongPtrA(button, GWLP_USERDATA, kToolUp);
  }
  kv_LayoutToolButtons();
  if (g_Toolbar.Visible != 0) ShowWindow(v.Parent, SW_SHOWNA);
  kv_CloseThemeData(v.Theme);
  v.Theme = kv_OpenToolbarTheme(v.Parent);
  return 1;
}

void kv_LayoutToolButtons() {
  ToolbarView &v = g_ToolbarWindows.ToolbarView;
  v.Separators = 0;
  if ((g_Toolbar.Style & 1) != 0) {
    // With 5 columns, button 7 falls in the second column of the second row, at x = CellW and y =
    // CellH + 1.
    const int columns = Limited(g_Toolbar.Columns, 1, kToolButtons);
    for (int n = 1; n <= kToolButtons; ++n)
      MoveButton(n, v.Palette, (n - 1) % columns * v.CellW, (n - 1) / columns * v.CellH + 1);
    v.Parent = v.Palette;
  } else {
    // Starts one cell early because the loop adds a cell first. With 20-pixel cells the first
    // buttons stand at 4, 24 and, after the gap before button 3, 52; the separator of that gap is
    // at 47.
    int x = 4 - v.CellW;
    for (int n = 1; n <= kToolButtons; ++n) {
      x += v.CellW;
      if (GapBefore(n)) {
        x += 8;
        if (v.Separators < kMaxToolSeparators) v.SeparatorX[v.Separators++] = x - 5;
      }
      MoveButton(n, v.DockedBar, x, 2);
    }
    v.Parent = v.DockedBar;
  }
  g_ToolbarWindow = v.Parent;
}

void kv_ToolPaletteSize(int &width, int &height) {
  // Writes the limited column count back, so the layout works with the same value as the size.
  g_Toolbar.Columns = Limited(g_Toolbar.Columns, 1, kToolButtons);
  // Rounds up: 19 buttons in 5 columns take 18 / 5 + 1 = 4 rows.
  const int rows = (kToolButtons - 1) / g_Toolbar.Columns + 1;
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kPaletteStyle, FALSE, kPaletteExStyle);
  width = g_Toolbar.Columns * g_ToolbarWindows.ToolbarView.CellW + (frame.right - frame.left) + 2;
  height =
      frame.bottom - frame.left + rows * g_ToolbarWindows.ToolbarView.CellH + g_ToolbarWindows.ToolbarView.CaptionH;
}

void kv_PlaceToolbar() {
  ToolbarView &v = g_ToolbarWindows.ToolbarView;
  if (v.Parent == nullptr) return;
  ShowWindow(v.Parent, SW_HIDE);
  if (g_Toolbar.Visible != 0) {
    if (v.Parent == v.Palette) {
      int width = 0, height = 0;
      kv_ToolPaletteSize(width, height);
      SetWindowPos(v.Palette, nullptr, g_Toolbar.X, g_Toolbar.Y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      RECT client{};
      GetClientRect(g_FrameWindow, &client);
      v.DockedW = client.right - client.left + 3;
      SetWindowPos(v.DockedBar, nullptr, -1, -1, v.DockedW, v.DockedH, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(v.Parent, SW_SHOWNA);
  }
  kv_LayoutFrameChildren();
  g_ActiveDocument = kv_GetActiveDocument();
  // With an active document that is not maximized, the open document windows are repainted at once
  // instead of waiting for their next WM_PAINT.
  if (g_ActiveDocument > 0 && kv_WindowExists(g_DocumentWindows[g_ActiveDocument]) &&
      !IsZoomed(g_DocumentWindows[g_ActiveDocument]))
    for (int n = 1; n <= kMaxDocuments; ++n)
      if (kv_WindowExists(g_DocumentWindows[n])) UpdateWindow(g_DocumentWindows[n]);
}

void kv_RebuildToolbar() {
  // SendMessageA returns only when the close was handled, so that is over before new windows are
  // made. The tooltip and the window classes stay as kv_CreateToolbar made them.
  for (HWND window : {g_ToolbarWindows.ToolbarView.Palette, g_ToolbarWindows.ToolbarView.DockedBar})
    if (window != nullptr) SendMessageA(window, WM_CLOSE, 0, 0);
  g_ToolbarWindows.ToolbarView.Palette = g_ToolbarWindows.ToolbarView.DockedBar = g_ToolbarWindows.ToolbarView.Parent =
      g_ToolbarWindow = nullptr;
  kv_BuildToolbar();
}

void kv_UpdateToolButtons(int grid_type) {
  for (int n = 1; n <= kToolButtons; ++n) {
    HWND button = g_ToolbarWindows.ToolButtons[n].Window;
    if (button == nullptr) continue;
    // No current menu and a command missing from it both give 0xFFFFFFFF and so a disabled button.
    const UINT state = kv_FrameMenus().CurrentMenu != nullptr
                           ? GetMenuState(kv_FrameMenus().CurrentMenu,
                                          static_cast<UINT>(g_ToolbarWindows.ToolButtons[n].Command), MF_BYCOMMAND)
                           : 0xFFFFFFFFu;
    const bool enabled = n == kHelpToolButton || (state != 0xFFFFFFFFu && (state & MF_GRAYED) == 0);
    kv_EnableControl(button, enabled ? 1 : 0);
    // Only enabled grid buttons go on: grid type 1 puts button 8 down and the others up.
    if (!enabled || n < 7 || n > 11) continue;
    // A grid button already showing its state keeps its pixels: every paint records the state it drew.
    const int shown = n - 7 == grid_type ? kToolDown : kToolUp;
    if (GetWindowLongPtrA(button, GWLP_USERDATA) != shown) kv_RedrawToolButtonInState(n, shown);
  }
}

void kv_ShowToolbar(int shown, int large) {
  bool rebuilt = false;
  if (((g_Toolbar.Style & 2) != 0) != (large != 0)) {
    g_Toolbar.Style ^= 2;
    kv_RebuildToolbar();
    rebuilt = true;
  }
  // After a rebuild the new windows need placing even when the visibility is the same.
  if ((g_Toolbar.Visible != 0) != (shown != 0) || rebuilt) {
    g_Toolbar.Visible = shown != 0 ? 1 : 0;
    kv_PlaceToolbar();
    kv_UpdateMenus();
  }
}

bool kv_ToolbarCommand(int id) {
  switch (id) {
    case IDM_TOOLBAR: g_Toolbar.Visible = g_Toolbar.Visible != 0 ? 0 : 1; break;
    case IDM_LARGEBUTTONS:
      g_Toolbar.Style ^= 2;
      kv_RebuildToolbar();
      break;
    case IDM_32BITICONS:
      // LoadImages may clear the setting again during the rebuild, so the menus are updated only
      // afterwards.
      g_Toolbar.Icons32 = g_Toolbar.Icons32 != 0 ? 0 : 1;
      kv_RebuildToolbar();
      break;
    default: return false;
  }
  kv_PlaceToolbar();
  kv_UpdateMenus();
  return true;
}

}  // namespace kv_toolbar
