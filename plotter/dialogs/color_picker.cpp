/*
 * Implements two window procedures that together form a drop-down colour button: the button, and a
 * popup grid of fixed colours with a last row for the system colour dialog. The button creates the
 * grid hidden at WM_CREATE, and each keeps the other's handle in its window memory. A choice in
 * the grid goes to the button as kPickerSetColor, or kPickerMoreColors for the last row, and the
 * button's parent then hears of a new colour through WM_COMMAND. The colour itself lives in the
 * button; the grid takes its selection from it whenever it is activated.
 */
#include "dialogs/color_picker.h"

#include <cctype>
#include <cstring>

inline namespace kv_dialogs {

namespace {

// Byte offsets into the extra window memory, one 32-bit LONG each. The window classes therefore
// have to be registered with at least 24 extra bytes for the button and 28 for the grid.
constexpr int kColorLong = 12, kGridLong = 16, kKeyLong = 20;                    // of the button
constexpr int kOwnerLong = 12, kRowLong = 16, kColumnLong = 20, kZeroLong = 24;  // of the grid
constexpr int kMoreRow = kGridRows;
constexpr int kGridWidth = 162, kGridHeight = 126;
constexpr int kArrowWidth = 16;

COLORREF g_CustomColors[16];

// Takes 0xRRGGBB, while a COLORREF has red in the low byte: 0x993300 becomes 0x003399.
constexpr COLORREF Rgb(unsigned value) { return RGB(value >> 16, (value >> 8) & 0xFF, value & 0xFF); }

HWND GridOf(HWND button) { return reinterpret_cast<HWND>(static_cast<LONG_PTR>(GetWindowLongA(button, kGridLong))); }
HWND ButtonOf(HWND grid) { return reinterpret_cast<HWND>(static_cast<LONG_PTR>(GetWindowLongA(grid, kOwnerLong))); }
COLORREF ColorOf(HWND button) { return static_cast<COLORREF>(GetWindowLongA(button, kColorLong)); }

// Speaks like a standard control: id and notification code in wparam, window handle in lparam.
// SendMessageA returns only when the parent is done, so the new colour must be stored before this
// call.
void Notify(HWND button) {
  SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(button)), kPickerChosen),
               reinterpret_cast<LPARAM>(button));
}

// The character after the first "&" of the button's text, -1 when it has none; looked up once.
int Mnemonic(HWND button) {
  // 0 in the window memory means not looked up yet, so a button without a mnemonic is stored as
  // -1. The upper-case letter equals its virtual key code, which lets the callers compare it with
  // wparam or pass it to GetKeyState.
  int key = GetWindowLongA(button, kKeyLong);
  if (key != 0) return key;
  char text[128] = "";
  GetWindowTextA(button, text, sizeof text);
  const char *amp = std::strchr(text, '&');
  key = amp != nullptr && amp[1] != '\0' ? std::toupper(static_cast<unsigned char>(amp[1])) : -1;
  SetWindowLongA(button, kKeyLong, key);
  return key;
}

void Fill(HDC dc, RECT rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Outline(HDC dc, RECT rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

void PaintButton(HWND button) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(button, &paint);
  RECT area;
  GetClientRect(button, &area);
  --area.right;
  --area.bottom;
  const bool enabled = IsWindowEnabled(button) != 0;
  const bool open = IsWindowVisible(GridOf(button)) != 0;
  const bool focused = GetFocus() == button || open;
  char text[128] = "";
  if (GetWindowTextA(button, text, sizeof text) > 0) {
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    TextOutA(dc, area.left, area.top, text, static_cast<int>(std::strlen(text)));
    SelectObject(dc, font);
    area.top += metrics.tmHeight + metrics.tmExternalLeading + 3;
  }
  Fill(dc, area, RGB(255, 255, 255));
  Outline(dc, area, GetSysColor(COLOR_BTNSHADOW));
  RECT arrow{area.right - kArrowWidth - 1, area.top + 1, area.right - 1, area.bottom - 1};
  Fill(dc, arrow, GetSysColor(COLOR_BTNFACE));
  if (open) Outline(dc, arrow, GetSysColor(COLOR_BTNSHADOW));
  HPEN pen = CreatePen(PS_SOLID, 1, enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(dc, pen);
  const int cx = (arrow.left + arrow.right) / 2 + (open ? 1 : 0),
            cy = (arrow.top + arrow.bottom) / 2 - 2 + (open ? 1 : 0);
  // LineTo leaves out its end point, so the rows are 7, 5, 3 and 1 pixels wide and form a triangle
  // pointing down.
  for (int row = 0; row < 4; ++row) {
    MoveToEx(dc, cx - 3 + row, cy + row, nullptr);
    LineTo(dc, cx + 4 - row, cy + row);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
  const int inset = focused ? 1 : 0;
  RECT swatch{area.left + 4 + inset, area.top + 4 + inset, area.right - 19 - inset, area.bottom - 3 - inset};
  Fill(dc, swatch, ColorOf(button));
  Outline(dc, swatch, enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNSHADOW));
  if (focused) {
    RECT focus{area.left + 3, area.top + 3, area.right - 18, area.bottom - 2};
    DrawFocusRect(dc, &focus);
  }
  EndPaint(button, &paint);
}

void MoreColors(HWND button) {
  CHOOSECOLORA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = button;
  choose.rgbResult = ColorOf(button);
  choose.lpCustColors = g_CustomColors;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorA(&choose)) return;
  SetWindowLongA(button, kColorLong, static_cast<LONG>(choose.rgbResult));
  InvalidateRect(button, nullptr, TRUE);
  Notify(button);
  if (GetFocus() == button) SetFocus(GetParent(button));
}

// The grid's selection takes the cell of the colour, else the "More Colors..." row.
void Select(HWND grid, COLORREF colour) {
  int row = kMoreRow, column = 0;
  // The inner break leaves one row only; the row == kMoreRow test in the outer loop stops the
  // search once a cell is found. A colour outside the table keeps the start values, the last row
  // and column 0.
  for (int r = 0; r < kGridRows && row == kMoreRow; ++r)
    for (int c = 0; c < kGridColumns; ++c)
      if (kColorGridTable[r][c] == colour) {
        row = r, column = c;
        break;
      }
  SetWindowLongA(grid, kRowLong, row);
  SetWindowLongA(grid, kColumnLong, column);
}

void Choose(HWND grid, int row, int column) {
  HWND button = ButtonOf(grid);
  // Asked before the grid is hidden, since hiding it takes the focus away from it.
  const bool had_focus = GetFocus() == grid;
  ShowWindow(grid, SW_HIDE);
  if (row == kMoreRow) {
    SendMessageA(button, kPickerMoreColors, 0, 0);
    return;
  }
  SendMessageA(button, kPickerSetColor, kColorGridTable[row][column], 0);
  Notify(button);
  if (had_focus) SetFocus(button);
}

RECT CellRect(int row, int column) {
  const int x = kGridMargin + column * kGridCell, y = kGridMargin + row * kGridCell;
  return RECT{x, y, x + kGridCell - 5, y + kGridCell - 5};
}

void PaintGrid(HWND grid) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(grid, &paint);
  RECT all;
  GetClientRect(grid, &all);
  Fill(dc, all, GetSysColor(COLOR_BTNFACE));
  const int row = GetWindowLongA(grid, kRowLong), column = GetWindowLongA(grid, kColumnLong);
  for (int r = 0; r < kGridRows; ++r)
    for (int c = 0; c < kGridColumns; ++c) {
      RECT cell = CellRect(r, c);
      Fill(dc, cell, kColorGridTable[r][c]);
      Outline(dc, cell, GetSysColor(COLOR_BTNSHADOW));
      if (r == row && c == column) {
        RECT mark{cell.left - 2, cell.top - 2, cell.right + 2, cell.bottom + 2};
        Outline(dc, mark, RGB(0, 0, 0));
      }
    }
  RECT more{kGridMargin, kGridMargin + kMoreRow * kGridCell, all.right - kGridMargin, all.bottom - 4};
  HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, "More Colors...", -1, &more, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, font);
  if (row == kMoreRow) Outline(dc, more, RGB(0, 0, 0));
  EndPaint(grid, &paint);
}

// Left and Right run on through the rows: Right from the last colour reaches the "More Colors..."
// row, and Left from there comes back to it. In that row the column is kept at 0, so Up leads to
// the first colour of the row above.
void MoveSelection(HWND grid, WPARAM key) {
  int r = GetWindowLongA(grid, kRowLong), c = GetWindowLongA(grid, kColumnLong);
  switch (key) {
    case VK_LEFT:
      if (c > 0)
        --c;
      else if (r > 0)
        --r, c = kGridColumns - 1;
      break;
    case VK_UP:
      if (r > 0) --r;
      break;
    case VK_RIGHT:
      if (r < kMoreRow) {
        if (c < kGridColumns - 1)
          ++c;
        else
          ++r, c = 0;
      }
      break;
    case VK_DOWN:
      if (r < kMoreRow && ++r == kMoreRow) c = 0;
      break;
    default: return;
  }
  SetWindowLongA(grid, kRowLong, r);
  SetWindowLongA(grid, kColumnLong, c);
  InvalidateRect(grid, nullptr, FALSE);
}

}  // namespace

const COLORREF kColorGridTable[kGridRows][kGridColumns] = {
    {Rgb(0x000000), Rgb(0x993300), Rgb(0x333300), Rgb(0x003300), Rgb(0x003366), Rgb(0x000080), Rgb(0x333399),
     Rgb(0x333333)},
    {Rgb(0x800000), Rgb(0xFF6600), Rgb(0x808000), Rgb(0x008000), Rgb(0x008080), Rgb(0x0000FF), Rgb(0x666699),
     Rgb(0x808080)},
    {Rgb(0xFF0000), Rgb(0xFF9900), Rgb(0x99CC00), Rgb(0x339966), Rgb(0x33CCCC), Rgb(0x3366FF), Rgb(0x800080),
     Rgb(0x999999)},
    {Rgb(0xFF00FF), Rgb(0xFFCC00), Rgb(0xFFFF00), Rgb(0x00FF00), Rgb(0x00FFFF), Rgb(0x00CCFF), Rgb(0x993366),
     Rgb(0xC0C0C0)},
    {Rgb(0xFF99CC), Rgb(0xFFCC99), Rgb(0xFFFF99), Rgb(0xCCFFCC), Rgb(0xCCFFFF), Rgb(0x99CCFF), Rgb(0xCC99FF),
     Rgb(0xFFFFFF)},
};

int kv_ShowColorGrid(HWND button) {
  HWND grid = GridOf(button);
  if (grid == nullptr || !IsWindow(grid)) return 0;
  RECT rect;
  GetWindowRect(button, &rect);
  // Placed anew each time, as the dialog may have moved since the grid was created. Showing it
  // also activates it, and WM_ACTIVATE then selects the button's colour.
  SetWindowPos(grid, nullptr, rect.left, rect.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  return 1;
}

LRESULT CALLBACK kv_ColorPickerWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      RECT rect;
      GetWindowRect(window, &rect);
      // WS_POPUP lets the grid reach beyond the dialog. Given a child window, Windows makes its
      // top-level window the owner, so the grid gets the button's handle through kOwnerLong below.
      // The grid's class has to be registered first, or the handle is null and kv_ShowColorGrid
      // returns 0.
      HWND grid =
          CreateWindowExA(0, "KorvexColorGrid", "", WS_POPUP, rect.left, rect.bottom, kGridWidth, kGridHeight, window,
                          nullptr, reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)), nullptr);
      SetWindowLongA(window, kGridLong, static_cast<LONG>(reinterpret_cast<LONG_PTR>(grid)));
      if (grid != nullptr) {
        SetWindowLongA(grid, kOwnerLong, static_cast<LONG>(reinterpret_cast<LONG_PTR>(window)));
        SetWindowLongA(grid, kZeroLong, 0);
      }
      return 0;
    }
    case WM_DESTROY:
      // Destroying the dialog also destroys the popups it owns, so the grid may be gone already
      // when the button gets here.
      if (IsWindow(GridOf(window))) DestroyWindow(GridOf(window));
      return 0;
    case WM_SETFOCUS:
      // Opens the grid when the focus came by Alt and the mnemonic, both keys still being down; a
      // Tab only repaints. The test for a positive key keeps -1 out of GetKeyState.
      if (Mnemonic(window) > 0 && (GetKeyState(VK_MENU) & 0x8000) != 0 && (GetKeyState(Mnemonic(window)) & 0x8000) != 0)
        kv_ShowColorGrid(window);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
    case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: {
      // The dialog asks with a message before handling it. Down and Space open the grid right
      // here; other keys get 0, so Tab, Enter and Escape keep their usual meaning in the dialog.
      const MSG *msg = reinterpret_cast<const MSG *>(lparam);
      if (msg == nullptr) return DLGC_BUTTON | DLGC_WANTALLKEYS;
      if (msg->message == WM_KEYDOWN && (msg->wParam == VK_DOWN || msg->wParam == VK_SPACE)) {
        kv_ShowColorGrid(window);
        return DLGC_BUTTON | DLGC_WANTALLKEYS;
      }
      return 0;
    }
    case WM_SYSKEYDOWN:
      if (static_cast<int>(wparam) == Mnemonic(window)) kv_ShowColorGrid(window);
      return 0;
    case WM_LBUTTONDOWN:
      if (IsWindowVisible(GridOf(window)))
        ShowWindow(GridOf(window), SW_HIDE);
      else
        kv_ShowColorGrid(window);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_PAINT: PaintButton(window); return 0;
    case kPickerSetColor:
      // Sends no notification, so a parent can set the colour without being told of its own
      // change.
      SetWindowLongA(window, kColorLong, static_cast<LONG>(wparam));
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case kPickerGetColor: return static_cast<LRESULT>(ColorOf(window));
    case kPickerMoreColors: MoreColors(window); return 0;
    case kPickerDropDown: kv_ShowColorGrid(window); return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

LRESULT CALLBACK kv_ColorGridWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ACTIVATE:
      // Starting from the button's colour drops a selection that was moved with the arrows and
      // then given up. Losing the activation hides the grid, so a click elsewhere closes it.
      if (LOWORD(wparam) != WA_INACTIVE)
        SendMessageA(window, kPickerSetColor, ColorOf(ButtonOf(window)), 0);
      else
        ShowWindow(window, SW_HIDE);
      return 0;
    case kPickerSetColor: Select(window, static_cast<COLORREF>(wparam)); return 0;
    case WM_PAINT: PaintGrid(window); return 0;
    case WM_KEYDOWN:
      if (wparam == VK_RETURN) {
        Choose(window, GetWindowLongA(window, kRowLong), GetWindowLongA(window, kColumnLong));
      } else if (wparam == VK_ESCAPE) {
        SetFocus(ButtonOf(window));
        ShowWindow(window, SW_HIDE);
      } else {
        MoveSelection(window, wparam);
      }
      return 0;
    case WM_LBUTTONDOWN: {
      const int x = GET_X_LPARAM(lparam) - kGridMargin, y = GET_Y_LPARAM(lparam) - kGridMargin;
      // A hit needs both remainders within 0..12; the gaps between the squares, the left and top
      // margins and the area right of the last column choose nothing.
      if (x < 0 || y < 0 || x % kGridCell > 12 || y % kGridCell > 12 || x / kGridCell >= kGridColumns) return 0;
      const int row = y / kGridCell;
      if (row <= kMoreRow) Choose(window, row, x / kGridCell);
      return 0;
    }
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace kv_dialogs
