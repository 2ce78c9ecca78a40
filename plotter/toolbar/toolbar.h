// The toolbar: 19 owner-drawn buttons that post frame commands, in a docked bar along the top of the frame or in a
// floating palette, with a tooltip window of its own.
#ifndef KORVEX_TOOLBAR_TOOLBAR_H
#define KORVEX_TOOLBAR_TOOLBAR_H

#include <winport.h>

inline namespace kv_toolbar {

constexpr int kToolButtons = 19;
constexpr int kHelpToolButton = 19;
constexpr int kMaxToolSeparators = 6;

enum ToolButtonState { kToolUp = 1, kToolPressed = 2, kToolDisabled = 3, kToolDown = 4 };

struct ToolButton {
  int32_t Command;
  HWND Window;
  char Tip[70];
  RECT Cell;  // in the parent's client area; right and bottom are the last pixel
};

// What the toolbar is built with now (the stored settings are g_Toolbar).
struct ToolbarView {
  HWND DockedBar, Palette, Parent, Tooltip;
  int32_t ImageW, ImageH, CellW, CellH, DockedW, DockedH, CaptionH;
  int32_t Separators, SeparatorX[kMaxToolSeparators];
  HANDLE Theme;
  HICON Icons[kToolButtons + 1];
  HBITMAP Strip;
  WNDPROC ButtonClassProc;
  // The painter's drawing objects.
  HPEN FacePen, HighlightPen, ShadowPen;
  HBRUSH FaceBrush, HighlightBrush, ShadowBrush, CheckedBrush, HotBrush;
};

struct ToolbarWindows {
  ToolButton ToolButtons[kToolButtons + 1];  // 1..19
  int HotToolButton = 0;
  ::ToolbarView ToolbarView;
};
ToolbarWindows &kv_ToolbarWindows();

// Fills the button records, registers the window classes, makes the tooltip and builds the toolbar; 0 when the
// toolbar's class cannot be registered.
int kv_CreateToolbar();
// Loads the images and makes the docked bar, the palette and the buttons in the current settings.
int kv_BuildToolbar();
// Places the buttons in the palette's columns or along the docked bar.
void kv_LayoutToolButtons();
// Places the MDI client below the docked bar and shows or hides the toolbar.
void kv_PlaceToolbar();
// Outer size of the palette for g_Toolbar.Columns.
void kv_ToolPaletteSize(int &width, int &height);
// Closes both toolbar windows and builds them again (after a change of button size or image source).
void kv_RebuildToolbar();

// Enables the buttons whose commands the current menu offers (the help button always) and shows the grid-line
// buttons up or down for the active document's grid type.
void kv_UpdateToolButtons(int grid_type);
// Shows or hides the toolbar with large or small buttons (rebuilt when the size changes).
void kv_ShowToolbar(int shown, int large);
// The View menu's toolbar commands (Toolbar, Large Buttons, 32-bit Toolbar Icons); false for other ids.
bool kv_ToolbarCommand(int id);

void kv_CreateToolbarBrushes();
void kv_DeleteToolbarBrushes();
// Paints button n (1..19) into the context in a state and remembers the state.
void kv_PaintToolButton(HDC dc, int n, int state);
// Repaints button n in the state last given to it.
void kv_RedrawToolButton(int n);
// Repaints button n in a new state.
void kv_RedrawToolButtonInState(int n, int state);

LRESULT CALLBACK kv_ToolbarWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK kv_ToolButtonProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK kv_ToolTipWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_toolbar

#endif
