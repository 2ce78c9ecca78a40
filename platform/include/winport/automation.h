/* Input injection and window images, for tests and the display presenter. Injected input enters the input queue
   exactly as the presenter delivers it: the loop routes it to windows when it retrieves it. */
#ifndef WINPORT_AUTOMATION_H
#define WINPORT_AUTOMATION_H

#include "types.h"

#define WINPORT_BUTTON_LEFT 0
#define WINPORT_BUTTON_RIGHT 1
#define WINPORT_BUTTON_MIDDLE 2

WINPORT_BEGIN_C
/* `time` is the event's time stamp in GetTickCount milliseconds; 0 takes the current time. Double clicks are
   recognised from these stamps. The cursor moves at once (GetCursorPos), limited by ClipCursor. */
WINPORT_API void winport_inject_mouse_move(int x, int y, DWORD time);
WINPORT_API BOOL winport_inject_mouse_button(int button, BOOL down, DWORD time);
WINPORT_API void winport_inject_mouse_wheel(int delta, DWORD time);
/* A key press or release by virtual-key code; a press of a key already down is an auto-repeat. */
WINPORT_API void winport_inject_key(UINT vk, BOOL down, DWORD time);

/* The colour of a pixel of a window's client area as its surface holds it (client coordinates; the surface of the
   window's top-level window is read). 0xFFFFFFFF when the window or the point is not on a surface. */
WINPORT_API COLORREF winport_get_client_pixel(HWND hwnd, int x, int y);
WINPORT_END_C

#endif
