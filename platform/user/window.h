// Window and class records, and the helpers every part of the windowing code shares. Windows live in the handle
// table; a destroyed window's record is kept until no window procedure call is in progress, so a pointer taken
// before a call stays readable, but code must re-check the handle (findWindow) after any call into a procedure.
#pragma once

#include <sys/types.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "base/handle_table.h"
#include "gdi/region.h"
#include "winport/messages.h"
#include "winport/styles.h"
#include "winport/user.h"

namespace wp::user {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCSTR menuName = nullptr;  // a resource id, or a pointer into menuNameText
  std::string menuNameText;
  std::vector<BYTE> extra;
  int windowCount = 0;
};

// A window of another process of the user, reached through the window directory.
struct RemoteRef {
  pid_t pid = 0;
  uint32_t id = 0;
};

// A device context handed out on a window's surface; it holds a reference to the surface it draws on.
struct WindowDc {
  HDC dc;
  cairo_surface_t *surface;
  RECT area;  // where it may draw, in its surface's coordinates
};

struct Window {
  HWND handle = nullptr;
  WindowClass *cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  Window *parent = nullptr;  // the desktop for top-level windows; nullptr for the desktop itself
  HWND owner = nullptr;
  std::vector<Window *> children;  // z-order, topmost first
  RECT rect{};                     // window rectangle in the parent's client coordinates
  RECT client{};                   // client rectangle in the parent's client coordinates
  UINT_PTR id = 0;                 // control id of a child window
  HMENU menu = nullptr;            // menu bar of a top-level window
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  std::vector<BYTE> extra;
  std::vector<std::pair<std::string, HANDLE>> props;
  HICON icons[2] = {nullptr, nullptr};
  HWND lastActivePopup = nullptr;
  bool captionActive = false;  // an MDI child's caption, lit by WM_NCACTIVATE

  // Show state
  RECT normalRect{};  // restored rectangle while minimised or maximised (parent client coordinates)
  POINT minPosition{-1, -1};
  POINT maxPosition{-1, -1};
  bool restoreToMaximized = false;

  // Painting
  gdi::Region update;  // client coordinates
  bool erasePending = false;
  bool frameInvalid = false;
  bool internalPaint = false;
  bool redrawOff = false;
  cairo_surface_t *surface = nullptr;  // top-level windows only: the whole window, window coordinates
  std::vector<WindowDc> dcs;

  // Life cycle
  bool destroying = false;
  bool destroyed = false;
  std::unique_ptr<RemoteRef> remote;  // set for windows of other processes
};

HandleStore<Window, HandleKind::Window> &windowStore();

// The live local window of a handle, or nullptr (a handle of another process's window gives nullptr too).
Window *findWindow(HWND hwnd);
// As findWindow, and sets ERROR_INVALID_WINDOW_HANDLE when there is none.
Window *checkWindow(HWND hwnd);
// The live window of another process behind a handle, or nullptr.
Window *findRemote(HWND hwnd);
Window *desktop();

bool isTopLevel(const Window *w);
bool isChildStyle(const Window *w);
bool isDescendant(const Window *ancestor, const Window *w);  // true for w == ancestor too
Window *topLevelOf(Window *w);
bool visibleChain(const Window *w);  // the window and all its parents visible

// Coordinates
POINT clientOrigin(const Window *w);  // screen position of the client area's top-left corner
POINT windowOrigin(const Window *w);  // screen position of the window's top-left corner
RECT screenRect(const Window *w);
RECT screenClientRect(const Window *w);
inline int width(const RECT &r) { return r.right - r.left; }
inline int height(const RECT &r) { return r.bottom - r.top; }
bool inRect(const RECT &r, POINT p);
RECT intersect(const RECT &a, const RECT &b);
bool emptyRect(const RECT &r);
RECT offsetRect(RECT r, int dx, int dy);

// Calls a window procedure, keeping destroyed records alive while calls are in progress.
LRESULT callProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT sendTo(Window *w, UINT msg, WPARAM wParam, LPARAM lParam);
// Keeps a destroyed record until no procedure call is in progress.
void retire(std::unique_ptr<Window> w);

// The class of a name or atom; nullptr when not registered.
WindowClass *findClass(LPCSTR nameOrAtom);
// Copies text into a caller's buffer the Windows way: at most max-1 characters and a NUL; returns the count.
int copyText(const std::string &text, LPSTR buffer, int max);

}  // namespace wp::user
