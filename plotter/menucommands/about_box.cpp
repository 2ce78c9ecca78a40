/*
 * Runs the modal About dialog. kv_ShowAboutBox hands kv_AboutDlgProc to DialogBoxParamA and
 * returns the value which that procedure gives to EndDialog. WM_INITDIALOG fills in the title,
 * picture and version and centres the box; after that the procedure answers the buttons, the
 * colour request of the picture control and a double click.
 */
#include "menucommands/about_box.h"

#include <cstdio>

#include "framebase/frame_window_ids.h"
#include "menucommands/help_commands.h"
#include "support/program_setup.h"
#include "support/io_messages.h"
#include "support/launch.h"
#include "support/messages.h"
#include "support/window_utils.h"
#include "utils.h"

inline namespace kv_menucommands {

namespace {

// The picture control sized to the bitmap plus a one-pixel frame, centred in the control's template rectangle.
void FitPicture(HWND dialog) {
  HWND control = GetDlgItem(dialog, IDC_ABOUT_PICTURE);
  HBITMAP bitmap = LoadBitmapA(kv_Setup().Instance, MAKEINTRESOURCEA(IDB_ABOUT_PICTURE));
  if (control == nullptr || bitmap == nullptr) {
    if (bitmap == nullptr) winport_log("About box: the program's picture (bitmap %d) is missing", IDB_ABOUT_PICTURE);
    return;
  }
  BITMAP size{};
  GetObjectA(bitmap, sizeof size, &size);
  // The cell is read before the image is set, because a static control may resize itself to its
  // bitmap. Mapping both corners gives the dialog coordinates that SetWindowPos expects for a
  // child.
  RECT cell{};
  GetWindowRect(control, &cell);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&cell), 2);
  SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  // With a cell from 10 to 110 and a bitmap 64 wide, left is 10 + 37 / 2 - 1 = 27; the control is
  // 66 wide and ends at 93, which leaves 17 pixels on either side.
  const int left = cell.left + (cell.right - cell.left - size.bmWidth + 1) / 2 - 1;
  const int top = cell.top + (cell.bottom - cell.top - size.bmHeight + 1) / 2 - 1;
  SetWindowPos(control, nullptr, left, top, size.bmWidth + 2, size.bmHeight + 2, SWP_NOZORDER | SWP_NOACTIVATE);
}

void InitDialog(HWND dialog) {
  char text[96];
  std::snprintf(text, sizeof text, "About %s", g_AppTitle);
  SetWindowTextA(dialog, text);
  FitPicture(dialog);
  char version[32];
  if (kv_FormatVersionString(kv_Setup().Instance, version, sizeof version) == 0)
    std::snprintf(version, sizeof version, "?");
  std::snprintf(text, sizeof text, "%s Version %s", g_AppTitle, version);
  SetDlgItemTextA(dialog, IDC_ABOUT_VERSION, text);
  kv_CenterWindowOnParent(dialog);
}

}  // namespace

INT_PTR kv_ShowAboutBox(HWND owner) { return DialogBoxParamA(kv_Setup().Instance, "ABOUT", owner, kv_AboutDlgProc, 0); }

INT_PTR CALLBACK kv_AboutDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      if (GetWindow(dialog, GW_OWNER) == nullptr) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      InitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
        case IDCANCEL: EndDialog(dialog, 1); return TRUE;
        case IDC_ABOUT_WEBSITE: kv_Launch(kHomePageAddress, sizeof kHomePageAddress); return TRUE;
        default: return FALSE;
      }
    case WM_CTLCOLORSTATIC:
      // For this message a dialog procedure returns the brush itself as its result. A stock brush
      // needs no deleting.
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lparam)) != IDC_ABOUT_PICTURE) return FALSE;
      SetTextColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_LBUTTONDBLCLK:
      // Both keys must be down: the mask drops other bits such as MK_LBUTTON, and the comparison
      // fails when just one of the two is held.
      if ((wparam & (MK_CONTROL | MK_SHIFT)) != (MK_CONTROL | MK_SHIFT)) return FALSE;
      Play(kv_Setup().Instance, "EASTEREGG");
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace kv_menucommands
