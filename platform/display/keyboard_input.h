// Keys from the display: their virtual keys, and the characters the keyboard layout and the input method give
// (dead keys and compose sequences combined).
#pragma once

#include <X11/Xlib.h>

namespace wp::display {

struct Connection;

// The built-in input method, whatever the program's locale; nullptr (logged) when it cannot be opened.
XIM openInputMethod(Display *d);
// A key press or release on one of the windows, into the input queue.
void handleKeyEvent(Connection &c, XEvent &e);
// Ends the input context of an X window about to be destroyed.
void forgetInputContext(::Window xid);

}  // namespace wp::display
