// Options > Set Client Area...: the active document window's client area made exactly so many pixels wide and
// high, so that a picture saved at that size matches the screen.
#ifndef KORVEX_MENUCOMMANDS_CLIENT_AREA_DIALOG_H
#define KORVEX_MENUCOMMANDS_CLIENT_AREA_DIALOG_H

#include <winport.h>

inline namespace kv_menucommands {

// Opens CLIENTAREA over the frame.
void kv_ClientAreaCommand(HWND frame);

// The procedure of CLIENTAREA: OK and Apply size the window (sizes kept within 120 .. the desktop work area); 1
// after OK, 0 after Cancel or at once without an active document.
INT_PTR CALLBACK kv_ClientAreaDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_menucommands

#endif
