// The toolbar's two windows (the docked bar and the floating palette) and the subclass of its buttons: painting,
// clicks, the hot button and its status text, docking and floating, and the palette's whole columns.
#include <algorithm>
#include <utility>

#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "support/command_ids.h"
#include "framebase/configuration.h"
#include "framebase/document_windows.h"
#include "toolbar/help_mode.h"
#include "toolbar/toolbar.h"
#include "mouse/pan.h"
#include "framebase/frame_state.h"
#include "support/program_setup.h"
#include "support/frame_windows.h"
#include "support/help.h"
#include "support/status_bar.h"
#include "support/help_contexts.h"

inline namespace kv_toolbar {

namespace {

constexpr UINT kTipForget = WM_USER + 1;

// The first extra window long tells the two windows apart: 1 is the palette. The window class must
// reserve room for it.
bool IsPalette(HWND window) { return GetWindowLongA(window, 0) == 1; }

// True for the frame itself and for windows that are its children or owned by it, such as its
// dialogs. Hover effects are left out while another program is in front.
bool FrameInFront() {
  HWND front = GetForegroundWindow();
  return front != nullptr &&
         (front == g_FrameWindow || GetParent(front) == g_FrameWindow || GetWindow(front, GW_OWNER) == g_FrameWindow);
}

// Right and bottom edges are excluded, so a point on the border of two adjoining cells belongs to
// just one of them.
bool InCell(const RECT &cell, POINT p) {
  return cell.left <= p.x && p.x < cell.right && cell.top <= p.y && p.y < cell.bottom;
}

// The visible button whose cell holds a point of the toolbar's client area; 0 none.
int ButtonAt(POINT p) {
  ToolbarWindows &toolbar = kv_ToolbarWindows();
  for (int n = 1; n <= kToolButtons; ++n)
    if (toolbar.ToolButtons[n].Window != nullptr && IsWindowVisible(toolbar.ToolButtons[n].Window) &&
        InCell(toolbar.ToolButtons[n].Cell, p))
      return n;
  return 0;
}

// The new number is stored before the redraws, so a repaint that reads HotToolButton finds the
// current one. A button that stays hot is redrawn on each call.
void SetHot(int n) {
  const int before = kv_ToolbarWindows().HotToolButton;
  kv_ToolbarWindows().HotToolButton = n;
  if (before != n && before != 0) kv_RedrawToolButton(before);
  if (n != 0) kv_RedrawToolButton(n);
}

// Docks or floats: the buttons move to the other window, which is placed and shown.
void Switch(bool floating) {
  // Hidden before the layout, while Parent is still the window being left.
  ShowWindow(kv_ToolbarWindows().ToolbarView.Parent, SW_HIDE);
  // Bit 0 of Style is the floating flag and the other bits are kept: 6 becomes 7 when floating and
  // 6 again when docked.
  g_Toolbar.Style = floating ? (g_Toolbar.Style | 1) : (g_Toolbar.Style & ~1);
  kv_LayoutToolButtons();
  kv_PlaceToolbar();
}

// The order of the tests is the priority: disabled wins over pressed, and pressed over down. A
// grid button is down when its number less 7 equals the active document's GridType, so button 9
// shows type 2.
int DrawState(const DRAWITEMSTRUCT &item) {
  if ((item.itemState & ODS_DISABLED) != 0) return kToolDisabled;
  if ((item.itemState & ODS_SELECTED) != 0) return kToolPressed;
  const int n = static_cast<int>(item.CtlID);
  const PlotDocument *doc = kv_Document(kv_GetActiveDocument());
  if ((doc != nullptr && n - 7 == doc->GridType) || (n == kHelpToolButton && g_HelpMode == 1)) return kToolDown;
  return kToolUp;
}

void PaintSeparators(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  const ToolbarView &v = kv_ToolbarWindows().ToolbarView;
  for (int i = 0; i < v.Separators; ++i)
    for (const auto &[pen, dx] : {std::pair{v.ShadowPen, 0}, std::pair{v.HighlightPen, 1}}) {
      HGDIOBJ old = SelectObject(dc, pen);
      MoveToEx(dc, v.SeparatorX[i] + dx, 4, nullptr);
      // LineTo leaves out its end point: with CellH 24 the line covers y 4 to 22.
      LineTo(dc, v.SeparatorX[i] + dx, v.CellH - 1);
      SelectObject(dc, old);
    }
  EndPaint(window, &ps);
}

void CloseToolbarWindow(HWND window) {
  ToolbarWindows &toolbar = kv_ToolbarWindows();
  ToolbarView &v = toolbar.ToolbarView;
  // The images and brushes are shared by both windows, so whichever closes first frees them. Each
  // handle is cleared as it goes, which makes the second close pass over it.
  for (HICON &icon : v.Icons)
    if (icon != nullptr) DestroyIcon(icon), icon = nullptr;
  if (v.Strip != nullptr) DeleteObject(v.Strip), v.Strip = nullptr;
  kv_DeleteToolbarBrushes();
  // DestroyWindow takes the child buttons along, so their handles are cleared first; the null
  // tests elsewhere rely on that. Buttons living in the other window are left alone.
  for (int n = 1; n <= kToolButtons; ++n)
    if (GetParent(toolbar.ToolButtons[n].Window) == window) toolbar.ToolButtons[n].Window = nullptr;
  DestroyWindow(window);
}

// The palette is sized in whole columns of buttons.
void SnapPalette(HWND window, WINDOWPOS &pos) {
  // GetWindowRect still gives the old size here, so comparing it with the proposed one tells which
  // edge is being dragged. If both differ, the width decides.
  RECT now{};
  GetWindowRect(window, &now);
  const int width = now.right - now.left, height = now.bottom - now.top;
  const ToolbarView &v = kv_ToolbarWindows().ToolbarView;
  if (pos.cx != width) {
    // The 4 pixels are the part of the width not used by cells: with CellW 24, a width of 100
    // gives 96 / 24 = 4 columns.
    g_Toolbar.Columns = (pos.cx - 4) / std::max(1, v.CellW);
  } else if (pos.cy != height) {
    // A dragged height gives rows first, then enough columns to hold all buttons, rounded up: 30
    // buttons in 4 rows would need 29 / 4 + 1 = 8 columns.
    const int rows = std::max(1, (pos.cy - v.CaptionH - 2) / std::max(1, v.CellH));
    g_Toolbar.Columns = (kToolButtons - 1) / rows + 1;
  }
  // A width below one cell comes out as 0 columns and is raised to 1 here.
  g_Toolbar.Columns = std::clamp(g_Toolbar.Columns, 1, kToolButtons);
  int w = 0, h = 0;
  kv_ToolPaletteSize(w, h);
  if (w != pos.cx || h != pos.cy) {
    // Windows applies what is left in this structure, so changing it makes the palette jump by
    // whole cells during the drag.
    pos.cx = w;
    pos.cy = h;
    kv_LayoutToolButtons();
  }
}

// The palette's place is kept as the place it is put back at (its outer corner, so that placing it again does not
// move it); dropped on the frame's caption or menu bar, it docks.
void PaletteMoved(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  g_Toolbar.X = place.left;
  g_Toolbar.Y = place.top;
  RECT frame{};
  GetWindowRect(g_FrameWindow, &frame);
  // Only the palette's top left corner is tested. With the frame's top at 100, a caption of 20 and
  // a menu bar of 20, it docks for tops from 100 to 140. The visibility test keeps a palette that
  // is placed while hidden from docking at once.
  const int bar_bottom = frame.top + kv_ToolbarWindows().ToolbarView.CaptionH + GetSystemMetrics(SM_CYMENU);
  if (IsWindowVisible(window) && place.left >= frame.left && place.left < frame.right && place.top >= frame.top &&
      place.top <= bar_bottom)
    Switch(false);
}

}  // namespace

LRESULT CALLBACK kv_ToolbarWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ToolbarWindows &toolbar = kv_ToolbarWindows();
  const bool palette = IsPalette(window);
  switch (message) {
    case WM_MOVE:
      if (!palette) break;
      PaletteMoved(window);
      return 0;
    case WM_PAINT:
      // The default procedure validates the window when there is nothing to draw; returning 0
      // without BeginPaint would bring WM_PAINT back endlessly.
      if (palette || toolbar.ToolbarView.Separators == 0) break;
      PaintSeparators(window);
      return 0;
    case WM_CLOSE: CloseToolbarWindow(window); return 0;
    case WM_SHOWWINDOW:
      // A hidden toolbar gets no more mouse moves that would clear the hint, so it is cleared
      // here.
      if (wparam == FALSE) kv_ShowStatusString(0);
      break;
    case WM_SETCURSOR:
      // Outside help mode the borders keep their default sizing cursors; in help mode the
      // program's cursor is set everywhere.
      if (g_HelpMode == 0 && LOWORD(lparam) != HTCLIENT) break;
      SetCursor(kv_Cursors().CurrentCursor);
      return 0;
    case WM_GETMINMAXINFO:
      if (!palette) break;
      // One cell plus the same allowances that SnapPalette subtracts, so the smallest palette is
      // one column by one row.
      reinterpret_cast<MINMAXINFO *>(lparam)->ptMinTrackSize =
          POINT{toolbar.ToolbarView.CellW + 4, toolbar.ToolbarView.CellH + toolbar.ToolbarView.CaptionH + 2};
      return 0;
    case WM_DRAWITEM: {
      const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lparam);
      kv_PaintToolButton(item.hDC, static_cast<int>(item.CtlID), DrawState(item));
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      auto &pos = *reinterpret_cast<WINDOWPOS *>(lparam);
      if (palette) {
        if ((pos.flags & SWP_NOSIZE) == 0) SnapPalette(window, pos);
        break;
      }
      // Dragging the docked bar below DockedH makes it float. The palette is moved to the cursor
      // while still hidden, so PaletteMoved stores the place without docking it again, and Switch
      // then shows it.
      if ((pos.flags & SWP_NOMOVE) == 0 && pos.y > toolbar.ToolbarView.DockedH) {
        POINT cursor{};
        GetCursorPos(&cursor);
        g_Toolbar.X = cursor.x;
        g_Toolbar.Y = cursor.y;
        SetWindowPos(toolbar.ToolbarView.Palette, nullptr, cursor.x, cursor.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Switch(true);
      }
      // Whatever position was asked for, the docked bar stays pinned to its corner.
      pos.x = pos.y = -1;
      break;
    }
    case WM_COMMAND: {
      // Sent, so the tip is gone before the command can start.
      SendMessageA(toolbar.ToolbarView.Tooltip, kTipForget, 0, 0);
      const int n = LOWORD(wparam);
      // The control id is turned into the button's menu command. Posting lets the button finish
      // handling its click before the command runs.
      if (n >= 1 && n <= kToolButtons) PostMessageA(g_FrameWindow, WM_COMMAND, toolbar.ToolButtons[n].Command, 0);
      return 0;
    }
    case WM_SYSCOMMAND:
      // The system uses the low four bits of wparam itself, so they are masked off before
      // comparing. The close box then acts as the toolbar menu command and does not destroy the
      // window.
      if ((wparam & 0xFFF0) != SC_CLOSE) break;
      SendMessageA(g_FrameWindow, WM_COMMAND, IDM_TOOLBAR, 0);
      return 0;
    case WM_MOUSEMOVE: {
      if (!FrameInFront()) break;
      // An enabled button receives its own mouse moves, handled in kv_ToolButtonProc. Moves over a
      // disabled one arrive here, and the cell lookup still finds its status text.
      const int n = ButtonAt(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      SetHot(n);
      kv_ShowStatusString(n != 0 ? static_cast<UINT>(toolbar.ToolButtons[n].Command) : 0);
      kv_ErasePanArrow();
      break;
    }
    case WM_NCMOUSEMOVE:
      kv_ShowStatusString(0);
      SetHot(0);
      kv_ErasePanArrow();
      break;
    case WM_NCLBUTTONDBLCLK: Switch((g_Toolbar.Style & 1) == 0); return 0;
    case WM_NCHITTEST: {
      if (palette || g_HelpMode != 0) break;
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ScreenToClient(window, &p);
      // Empty parts of the docked bar pose as a caption, so the system drags the bar by them and a
      // double click there floats it. In help mode this is skipped, so that clicks arrive as
      // WM_LBUTTONDOWN.
      return ButtonAt(p) != 0 ? HTCLIENT : HTCAPTION;
    }
    case WM_LBUTTONDOWN:
      if (g_HelpMode == 0 || g_Toolbar.Visible == 0) break;
      // Help mode ends before the help opens, so the next click is an ordinary one.
      kv_SetHelpMode(0);
      kv_ShowHelp(g_FrameWindow, kv_Setup().HelpFile, kHelpContext, kToolbarHelpContext);
      return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Subclass procedure of the buttons. Mouse moves are only observed and still go on to the original
// button procedure, which needs them for its own tracking.
LRESULT CALLBACK kv_ToolButtonProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SETCURSOR) {
    if (g_HelpMode == 0) return DefWindowProcA(window, message, wparam, lparam);
    SetCursor(kv_Cursors().CurrentCursor);
    return TRUE;
  }
  if (message == WM_MOUSEMOVE && FrameInFront()) {
    kv_ErasePanArrow();
    const int n = GetDlgCtrlID(window);
    if (n >= 1 && n <= kToolButtons) {
      kv_ShowStatusString(static_cast<UINT>(kv_ToolbarWindows().ToolButtons[n].Command));
      SetHot(n);
    }
  }
  return CallWindowProcA(kv_ToolbarWindows().ToolbarView.ButtonClassProc, window, message, wparam, lparam);
}

}  // namespace kv_toolbar
