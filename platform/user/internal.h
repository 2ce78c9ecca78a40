// What the files of the windowing code call of each other.
#pragma once

#include <string>
#include <vector>

#include "user/input_queue.h"
#include "user/startup.h"
#include "user/window.h"
#include "user/window_requests.h"

namespace wp::user {

// geometry.cpp
// Sends WM_NCCALCSIZE and stores the client rectangle it answers.
void computeClient(Window *w);
// Fills MINMAXINFO with the defaults of the window's style and lets the window change it.
void getMinMaxInfo(Window *w, MINMAXINFO &mmi);
// Minimises, maximises or restores; returns the SWP flags to finish with and the new rectangle.
UINT minMaximize(Window *w, int cmd, RECT &rect);
// Z-order: places a window among its siblings (HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a sibling).
void placeInZOrder(Window *w, HWND after);
// The window under a screen point with its hit-test code, as mouse input is routed.
Window *windowAtPoint(POINT screen, int &hittest);

// focus.cpp
// Activation and focus leave a window that is hidden or about to be destroyed.
void leaveWindow(Window *w);
// Clears every reference the input state keeps to a destroyed window, without messages.
void forgetWindow(Window *w);
bool setActiveWindow(Window *w, bool byMouse);
Window *activeWindow();
Window *focusWindow();
Window *captureWindow();

// paint.cpp
// A top-level window's surface is made when something first draws on it or reads it, at the window's size then.
void resizeSurface(Window *w);
void releaseSurface(Window *w);
// Adds (or with validate, removes) a client rectangle (nullptr: all) to the update region.
void invalidateClient(Window *w, const RECT *rect, bool erase, bool validate, bool children);
// Invalidates a window's whole area, frame included.
void invalidateAll(Window *w);
// Invalidates what a window and its visible descendants show of a screen area, frames included: the area was
// uncovered (a window over it moved, shrank or was hidden).
void exposeScreenArea(Window *w, const RECT &area);
// The next window of the thread that needs painting, within `filter` (nullptr: any).
Window *windowNeedingPaint(Window *filter);
// What the window DCs still held have drawn goes to the screen, as drawing on a screen DC shows at once.
void reportHeldDcs();

// visible_region.cpp
// Where a window's DCs draw (its whole window or its client area), in its top-level window's surface coordinates.
gdi::Region visibleRegion(Window *w, bool whole);

// queue.cpp
DWORD uiThreadId();
// Appends a message to the posted queue (any thread).
bool postToQueue(const MSG &msg);
// Marks the handling of a message another process sent (InSendMessage).
void enterCrossSend();
void leaveCrossSend();
// Drops the posted messages and timers of a window being destroyed.
void dropWindowMessages(HWND hwnd);
// Signals the message loop from any thread.
void wakeLoop();
// Whether a window matches a GetMessage/PeekMessage window filter.
bool matchesFilter(HWND filter, HWND hwnd);

// defproc.cpp
// The modal move and size loop of SC_MOVE / SC_SIZE.
void moveSizeLoop(Window *w, WPARAM command, POINT start);
int defaultHitTest(Window *w, POINT screen);

// hooks.cpp
LRESULT callHooks(int type, int code, WPARAM wParam, LPARAM lParam);

// directory.cpp: the user's window directory and calls on other processes' windows
struct RemoteInfo {
  pid_t pid = 0;
  uint32_t id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  uint32_t owner = 0;
  uint32_t lastActivePopup = 0;
  std::string className;
  std::string title;
};
void publishWindows();
bool remoteWindowAlive(const RemoteRef &ref);
bool remoteWindowInfo(const RemoteRef &ref, RemoteInfo &info);
// Top-level windows of the user's other processes.
std::vector<RemoteInfo> remoteTopLevels();
// The handle this process uses for a window of another process (a local window for this process's own id).
HWND handleForRemote(pid_t pid, uint32_t id);

// Asks the owner of a remote window to act on it; the result of the call in that process.
bool remoteCall(const RemoteRef &ref, RemoteOp op, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result);
// The user's foreground window: set when a window of this process becomes active, read by GetForegroundWindow.
void claimForeground(HWND hwnd);
bool foregroundRecord(pid_t &pid, uint32_t &id);

}  // namespace wp::user
