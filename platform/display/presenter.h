// The X windows of the layer's top-level windows: made, placed, stacked, titled and shown to follow the windows,
// and the damaged parts of their surfaces copied to the screen.
#pragma once

#include "winport/types.h"

namespace wp::display {

// An X window id (Xlib's Window), kept apart from Xlib's header, whose macros clash with the layer's names.
using XWindowId = unsigned long;

// Brings the X windows up to date with the top-level windows and copies the damaged rectangles.
void presentAll();
// Marks a rectangle of a top-level window (window coordinates) to copy at the next presentAll.
void damage(HWND top, const RECT &rect);
// The top-level window an X window shows; nullptr for other X windows.
HWND windowOfX(XWindowId xid);
// The X window of a top-level window; 0 when it has none.
XWindowId xOfWindow(HWND hwnd);
// Whether any top-level window is visible (the display opens for the first one).
bool anyWindowVisible();
// Whether a focus change with this serial came from another client (the window manager), not from the presenter.
bool focusFromElsewhere(unsigned long serial);
// Whether an X window's place and size (screen coordinates), reported by an event with this serial, were given by
// someone else: not by the layer, and not before the layer last placed it (the window has left that place since).
// The place is then taken as the one the X window has.
bool placedFromOutside(XWindowId xid, unsigned long serial, const RECT &rect);
// An X window whose top-level window is minimised was shown again (by the window manager).
void restoredByManager(XWindowId xid);
// The server shows an X window (it exposed it) or no longer does (it was unmapped); the keyboard focus goes only to
// a window the server shows.
void shownOnScreen(XWindowId xid, bool viewable);
// The window manager asks to be told (through the window's sync counter) once the window is drawn: the value's low
// and high 32 bits.
void syncRequested(XWindowId xid, unsigned long low, unsigned long high);
// Sets the sync counters owed: called when the loop has nothing left to deliver and the screen is up to date.
void answerSyncRequests();
// The window manager framed an X window (reparented it away from the root window) or gave it back to the root.
void framedByManager(XWindowId xid, bool framed);

}  // namespace wp::display
