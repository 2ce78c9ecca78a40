// The program's windows as a window manager shows them on an X display, seen from the test's own X client: the
// managed windows and their titles and places, the layer's metrics, other X programs run on the display, and the
// DDE calls a client makes.
#ifndef KORVEX_TESTS_E2E_MANAGED_WINDOWS_H
#define KORVEX_TESTS_E2E_MANAGED_WINDOWS_H

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

#include <winport.h>

// The windows the manager manages, bottom to top.
std::vector<::Window> ManagedWindows(Display *d);
std::string Title(Display *d, ::Window w);
// The managed window whose title begins with `prefix`; 0 when none does.
::Window FindManaged(Display *d, const std::string &prefix);
// A managed window that is not the frame; 0 when there is none.
::Window OtherManaged(Display *d, ::Window frame);
// Whether the keyboard's focus is in the window (it or a window inside it).
bool KeyboardIn(Display *d, ::Window w);
// The window's place and size on the screen.
RECT ScreenRect(Display *d, ::Window w);
// The titles of the managed windows, bottom to top, and of every named window on the display, shown or hidden, for
// a failure's message.
std::string ManagedTitles(Display *d);
// Waits (at most ms: long enough for a loaded machine) until done() holds, looking every 20 ms.
bool WaitFor(const std::function<bool()> &done, int ms = 20000);
// Asks the program, as a window manager asks (_NET_WM_SYNC_REQUEST), to say through the window's sync counter when it
// has taken in everything sent to it before and the screen shows all it drew; the window is first waited for to be
// shown (its exposure is then sent before the request). False when the program does not say so within ms.
bool WaitDrawn(Display *d, ::Window w, int ms = 30000);
// Runs a command of another X client on the display; its exit status.
int OnDisplay(const std::string &display, const std::string &command);
// A system metric of the layer, taken headless: this process never opens the display, whose end would end it.
int Metric(int index);

// Runs a command text on the first document, as a client does.
void Execute(const std::string &text);
// A text request of a topic's item; empty when there is no answer.
std::string Request(const char *topic, const char *item_name);

#endif
