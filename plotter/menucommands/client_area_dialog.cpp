/*
 * Sizes the active document's window so that its client area has the width and height typed in a
 * dialog. Open raises the stored sizes to the minimum, shows them and records the desktop work
 * area, which Resize later uses as the upper limit. Resize writes the size the window ended up
 * with back to g_Preferences, and ShowSizes displays it from there.
 */
#include "menucommands/client_area_dialog.h"

#include <algorithm>
#include <cstdio>

#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "menucommands/client_area_ids.h"
#include "preferences/preference_values.h"
#include "framebase/frame_state.h"

inline namespace kv_menucommands {

namespace {

constexpr int kLeast = 120;

// Filled by Open and read by Resize, so the dialog must have been initialised before a size is
// applied.
SIZE work_area{};

HWND DocumentWindow() {
  // Documents are numbered from 1; the range is tested before the number indexes the table.
  return g_ActiveDocument >= 1 && g_ActiveDocument <= kMaxDocuments ? g_DocumentWindows[g_ActiveDocument] : nullptr;
}

void ShowSizes(HWND dialog) {
  SetDlgItemInt(dialog, IDC_CLIENT_WIDTH, static_cast<UINT>(g_Preferences.ClientWidth), FALSE);
  SetDlgItemInt(dialog, IDC_CLIENT_HEIGHT, static_cast<UINT>(g_Preferences.ClientHeight), FALSE);
}

BOOL Open(HWND dialog) {
  // Ending the dialog while it is being initialised keeps it from appearing.
  if (DocumentWindow() == nullptr) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  g_Preferences.ClientWidth = std::max(g_Preferences.ClientWidth, kLeast);
  g_Preferences.ClientHeight = std::max(g_Preferences.ClientHeight, kLeast);
  ShowSizes(dialog);
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  work_area = {area.right - area.left, area.bottom - area.top};
  char text[200];
  std::snprintf(text, sizeof text,
                "The minimum dimensions are 120x120. The maximum dimensions are the size of your display's work "
                "area: %dx%d.",
                static_cast<int>(work_area.cx), static_cast<int>(work_area.cy));
  SetDlgItemTextA(dialog, IDC_CLIENT_LIMITS, text);
  return TRUE;
}

int ReadSize(HWND dialog, int id, LONG most) {
  BOOL ok = FALSE;
  const UINT typed = GetDlgItemInt(dialog, id, &ok, FALSE);
  // An empty or unreadable field reads as 0 and so becomes 120. The upper limit is applied while
  // the value is still unsigned, so a huge number cannot turn negative in the cast: with a limit
  // of 1920, 5000 gives 1920 and 50 gives 120.
  return std::max(static_cast<int>(std::min<UINT>(typed, static_cast<UINT>(std::max<LONG>(most, 0)))), kLeast);
}

// The window's frame around a client area of the size, centred in the frame's client area; the client area the
// window really got becomes the program's size.
void Resize(HWND dialog) {
  HWND window = DocumentWindow();
  if (window == nullptr) return;
  const int width = ReadSize(dialog, IDC_CLIENT_WIDTH, work_area.cx);
  const int height = ReadSize(dialog, IDC_CLIENT_HEIGHT, work_area.cy);
  // A maximised or minimised window is restored first, so that the style read below and the new
  // size belong to its normal state.
  ShowWindow(window, SW_RESTORE);
  // The rectangle is one short here and SetWindowPos adds the one back. For a width of 400 and
  // borders of 8, r runs from -8 to 407, and 415 + 1 = 416 is 400 plus both borders.
  RECT r{0, 0, width - 1, height - 1};
  AdjustWindowRect(&r, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE);
  RECT frame{};
  GetClientRect(g_FrameWindow, &frame);
  const int x = std::max(0, static_cast<int>((frame.right - frame.left - (r.right - r.left)) / 2));
  const int y = std::max(0, static_cast<int>((frame.bottom - frame.top - (r.bottom - r.top)) / 2));
  SetWindowPos(window, nullptr, x + r.left, y + r.top, r.right - r.left + 1, r.bottom - r.top + 1, 0);
  RECT client{};
  GetClientRect(window, &client);
  g_Preferences.ClientWidth = client.right - client.left;
  g_Preferences.ClientHeight = client.bottom - client.top;
}

}  // namespace

INT_PTR CALLBACK kv_ClientAreaDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return Open(dialog);
    case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          Resize(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDC_CLIENT_APPLY:
          // Resize may have limited the typed numbers, so the fields are filled again with the
          // size that was reached.
          Resize(dialog);
          ShowSizes(dialog);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void kv_ClientAreaCommand(HWND frame) { kv_DialogWithHelp("CLIENTAREA", frame, kv_ClientAreaDlgProc, 0, 0); }

}  // namespace kv_menucommands
