// Whether a window takes files dropped on it: its WS_EX_ACCEPTFILES style.
#include "winport/styles.h"
#include "winport/user.h"

extern "C" void WINAPI DragAcceptFiles(HWND hWnd, BOOL fAccept) {
  if (!IsWindow(hWnd)) return;
  const LONG style = GetWindowLongA(hWnd, GWL_EXSTYLE);
  SetWindowLongA(hWnd, GWL_EXSTYLE, fAccept ? (style | WS_EX_ACCEPTFILES) : (style & ~WS_EX_ACCEPTFILES));
}
