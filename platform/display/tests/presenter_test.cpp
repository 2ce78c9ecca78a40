// Windows on a real X server: their pixels on the screen, clicks and typing from another client reaching them,
// a menu and a modal dialog that wait for the person, moving and sizing, the focus taken by another client, and the
// pointer leaving the windows.
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <atomic>
#include <thread>
#include <vector>

#include "display/presenter.h"
#include "user/surface.h"
#include "display_fixture.h"
#include "display_tests.h"

// After the fixture's header, which brings gtest before Xlib's macros and Xlib before the extension's header.
#include <X11/extensions/sync.h>

#include "display/connection.h"

namespace displaytest {
namespace {

using PresenterTest = DisplayTest;

// The geometry of a window's X window, in root coordinates.
RECT xGeometry(Display *d, HWND hwnd) {
  ::Window child;
  XWindowAttributes a{};
  int x = 0, y = 0;
  const ::Window xid = wp::display::xOfWindow(hwnd);
  if (!xid || !XGetWindowAttributes(d, xid, &a)) return RECT{0, 0, 0, 0};
  XTranslateCoordinates(d, xid, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return RECT{x, y, x + a.width, y + a.height};
}

bool sameRect(const RECT &a, const RECT &b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Waits until a window's X window stands where the window does (the server applies a move in its own time).
bool xFollows(Display *d, HWND hwnd) {
  return usertest::pumpUntil([&] {
    RECT r;
    GetWindowRect(hwnd, &r);
    return sameRect(xGeometry(d, hwnd), r);
  });
}

TEST_F(PresenterTest, ScreenShowsTheSurfacesAndRepaintedParts) {
  makeFrame();
  EXPECT_EQ(shownMismatch(frame_), 0);
  POINT p{10, 10};
  ClientToScreen(document_, &p);
  EXPECT_EQ(screenPixelOnce(p.x, p.y, 0xFF0000u), 0xFF0000u);
  // A repaint of part of the document reaches the screen.
  documentLog().fill = RGB(0, 0, 255);
  InvalidateRect(document_, nullptr, FALSE);
  settle();
  EXPECT_EQ(screenPixelOnce(p.x, p.y, 0x0000FFu), 0x0000FFu);
  EXPECT_EQ(shownMismatch(frame_), 0);
}

TEST_F(PresenterTest, TitleReachesTheDisplayAsUtf8) {
  makeFrame();
  SetWindowTextA(frame_,
                 "Gr\xFC\xDF"
                 "e \x80");  // Windows-1252: u umlaut, sharp s, euro sign
  settle();
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char *data = nullptr;
  Display *d = driver_->display();
  ASSERT_EQ(XGetWindowProperty(d, wp::display::xOfWindow(frame_), XInternAtom(d, "_NET_WM_NAME", False), 0, 64, False,
                               XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data),
            Success);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(data), count),
            "Gr\xC3\xBC\xC3\x9F"
            "e \xE2\x82\xAC");
  XFree(data);
}

TEST_F(PresenterTest, ClicksAndTypingReachTheWindowUnderThePointer) {
  makeFrame();
  POINT p{30, 20};
  ClientToScreen(document_, &p);
  driver_->click(p.x, p.y);
  ASSERT_TRUE(usertest::pumpUntil([] { return !documentLog().clicks.empty(); }));
  EXPECT_EQ(documentLog().clicks[0].x, 30);
  EXPECT_EQ(documentLog().clicks[0].y, 20);
  settle();
  driver_->type("Ab1 x!");
  ASSERT_TRUE(usertest::pumpUntil([] { return documentLog().typed.size() == 6; }));
  EXPECT_EQ(documentLog().typed, "Ab1 x!");
}

// What the dialog of the frame's menu command gave.
struct DialogResult {
  INT_PTR answer = -2;
  std::string name;
};
DialogResult g_dialog;

INT_PTR CALLBACK nameDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
    char text[64] = {};
    GetDlgItemTextA(dlg, IDC_NAME, text, sizeof text);
    g_dialog.name = text;
    EndDialog(dlg, IDOK);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dlg, IDCANCEL);
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}

TEST_F(PresenterTest, MenuAndDialogWaitForThePerson) {
  makeFrame();
  RECT file;
  ASSERT_TRUE(GetMenuItemRect(frame_, GetMenu(frame_), 0, &file));
  g_dialog = DialogResult{};
  // The frame opens the dialog for the menu command; the person is another thread clicking and typing.
  static WNDPROC frameProc = nullptr;
  frameProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_COMMAND && LOWORD(w) == IDM_OPEN_DIALOG) {
          g_dialog.answer =
              DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_NAME), h, nameDialogProc, 0);
          return 0;
        }
        return CallWindowProcA(frameProc, h, m, w, l);
      })));
  std::atomic<int> step{0};
  const std::string display = server().name();
  std::thread person([&] {
    XDriver hand(display);
    hand.click((file.left + file.right) / 2, (file.top + file.bottom) / 2);
    if (!hand.waitForMapped(true, 1)) return;  // the pop-up menu
    step = 1;
    hand.type("d");
    if (!hand.waitForMapped(false, 2)) return;  // the dialog beside the frame
    step = 2;
    hand.type("Hi 42");
    hand.key(XK_Return);
    step = 3;
  });
  const bool ended = usertest::pumpUntil([] { return g_dialog.answer != -2; }, 20000);
  person.join();
  ASSERT_TRUE(ended) << "reached step " << step;
  EXPECT_EQ(g_dialog.answer, IDOK);
  EXPECT_EQ(g_dialog.name, "Hi 42");
  settle();
  EXPECT_EQ(driver_->mappedWindows(true), 0);   // the menu has gone
  EXPECT_EQ(driver_->mappedWindows(false), 1);  // and the dialog
}

TEST_F(PresenterTest, XWindowFollowsMovesSizesAndShowStates) {
  makeFrame();
  struct Case {
    const char *what;
    void (*act)(HWND);
  };
  const Case cases[] = {
      {"move", [](HWND h) { SetWindowPos(h, nullptr, 300, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
      {"size", [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 500, 350, SWP_NOMOVE | SWP_NOZORDER); }},
      {"maximise", [](HWND h) { ShowWindow(h, SW_MAXIMIZE); }},
      {"restore", [](HWND h) { ShowWindow(h, SW_RESTORE); }},
      {"minimise", [](HWND h) { ShowWindow(h, SW_MINIMIZE); }},
      {"restore from minimised", [](HWND h) { ShowWindow(h, SW_RESTORE); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    c.act(frame_);
    settle();
    EXPECT_TRUE(xFollows(driver_->display(), frame_));
    if (!IsIconic(frame_)) { EXPECT_EQ(shownMismatch(frame_), 0); }
  }
}

TEST_F(PresenterTest, DraggingTheCaptionMovesTheWindow) {
  makeFrame();
  RECT before;
  GetWindowRect(frame_, &before);
  const int x = before.left + 200, y = before.top + GetSystemMetrics(SM_CYFRAME) + 5;
  const std::string display = server().name();
  std::thread person([&] {
    XDriver hand(display);
    hand.press(x, y);
    for (int i = 1; i <= 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      hand.moveTo(x + 10 * i, y + 6 * i);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    hand.release();
  });
  const bool moved = usertest::pumpUntil(
      [&] {
        RECT r;
        GetWindowRect(frame_, &r);
        return r.left == before.left + 50 && r.top == before.top + 30;
      },
      10000);
  person.join();
  EXPECT_TRUE(moved);
  settle();
  EXPECT_TRUE(xFollows(driver_->display(), frame_));
  EXPECT_EQ(shownMismatch(frame_), 0);
}

// The pixels of a top-level window's surface, row by row.
std::vector<unsigned> surfacePixels(HWND top) {
  POINT offset;
  cairo_surface_t *surface = wp::user::windowSurface(top, offset);
  std::vector<unsigned> pixels;
  if (!surface) return pixels;
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels.push_back(reinterpret_cast<const unsigned *>(cairo_image_surface_get_data(surface) + y * stride)[x] &
                       0xFFFFFF);
  return pixels;
}

// The window manager (or another client) resizes the frame with its document maximised, larger and smaller: the
// screen shows what a full repaint of the frame shows, so no pixel is black or left over from before.
TEST_F(PresenterTest, AResizeFromOutsideLeavesNoPixelStale) {
  makeFrame();
  // Scroll bars in the client's frame, as a program's MDI client has them.
  SetWindowLongA(client_, GWL_STYLE, GetWindowLongA(client_, GWL_STYLE) | WS_VSCROLL | WS_HSCROLL);
  SetWindowPos(client_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  SendMessageA(client_, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(document_), 0);
  settle();
  Display *d = driver_->display();
  for (const SIZE size : {SIZE{820, 610}, SIZE{700, 520}, SIZE{900, 560}}) {
    SCOPED_TRACE(size.cx);
    XResizeWindow(d, wp::display::xOfWindow(frame_), static_cast<unsigned>(size.cx), static_cast<unsigned>(size.cy));
    XSync(d, False);
    ASSERT_TRUE(usertest::pumpUntil([&] {
      RECT r;
      GetWindowRect(frame_, &r);
      return r.right - r.left == size.cx && r.bottom - r.top == size.cy;
    }));
    settle();
    EXPECT_EQ(shownMismatch(frame_), 0);
    const std::vector<unsigned> shown = surfacePixels(frame_);
    RedrawWindow(frame_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    settle();
    const std::vector<unsigned> repainted = surfacePixels(frame_);
    ASSERT_EQ(shown.size(), repainted.size());
    size_t stale = 0;
    for (size_t i = 0; i < shown.size(); ++i) stale += shown[i] != repainted[i];
    EXPECT_EQ(stale, 0u);
  }
}

// What is drawn on a window DC still held (a rubber band drawn while the mouse drags) reaches the screen when the
// loop waits, before the DC is released.
TEST_F(PresenterTest, DrawingOnAHeldDcShowsBeforeItIsReleased) {
  makeFrame();
  HDC dc = GetDC(document_);
  RECT box{100, 80, 160, 120};
  HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
  FillRect(dc, &box, green);
  DeleteObject(green);
  settle();
  POINT at{130, 100};
  ClientToScreen(document_, &at);
  EXPECT_EQ(screenPixelOnce(at.x, at.y, 0x00C800u), 0x00C800u);
  ReleaseDC(document_, dc);
}

TEST_F(PresenterTest, CloseFromTheWindowManagerClosesTheWindow) {
  makeFrame();
  Display *d = driver_->display();
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = wp::display::xOfWindow(frame_);
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
  XSync(d, False);
  EXPECT_TRUE(usertest::pumpUntil([&] { return !IsWindow(frame_); }));
  settle();
  EXPECT_EQ(driver_->mappedWindows(false), 0);
}

// A window manager that asks to be told when the window is drawn again (_NET_WM_SYNC_REQUEST) finds the window's
// counter set to the value it asked for only once the waiting paint is done and on the screen.
TEST_F(PresenterTest, ASyncRequestIsAnsweredOnceTheWindowIsDrawn) {
  makeFrame();
  Display *d = driver_->display();
  const ::Window xid = wp::display::xOfWindow(frame_);
  int event = 0, error = 0, major = 0, minor = 0;
  ASSERT_TRUE(XSyncQueryExtension(d, &event, &error) && XSyncInitialize(d, &major, &minor));
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char *data = nullptr;
  ASSERT_EQ(XGetWindowProperty(d, xid, XInternAtom(d, "_NET_WM_SYNC_REQUEST_COUNTER", False), 0, 1, False, XA_CARDINAL,
                               &type, &format, &count, &after, &data),
            Success);
  ASSERT_TRUE(data != nullptr && count == 1) << "no sync counter on the window";
  const XSyncCounter counter = static_cast<XSyncCounter>(*reinterpret_cast<const unsigned long *>(data));
  XFree(data);
  const auto value = [&] {
    XSyncValue v;
    XSyncQueryCounter(d, counter, &v);
    return (static_cast<uint64_t>(static_cast<uint32_t>(XSyncValueHigh32(v))) << 32) | XSyncValueLow32(v);
  };
  const uint64_t before = value(), wanted = before + (uint64_t{1} << 32) + 7;  // both halves of the value count

  POINT p{10, 10};
  ClientToScreen(document_, &p);
  documentLog().fill = RGB(0, 0, 255);
  InvalidateRect(document_, nullptr, FALSE);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = xid;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "_NET_WM_SYNC_REQUEST", False));
  e.xclient.data.l[2] = static_cast<long>(wanted & 0xFFFFFFFFu);
  e.xclient.data.l[3] = static_cast<long>(wanted >> 32);
  XSendEvent(d, xid, False, NoEventMask, &e);
  XSync(d, False);
  // The request taken in while the paint still waits (a look for timer messages alone leaves the paint waiting and
  // lets the loop idle): the counter stays.
  XSync(wp::display::connection(false)->display, False);
  MSG msg;
  PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE);
  ASSERT_TRUE(GetQueueStatus(QS_PAINT) != 0);
  XSync(d, False);
  EXPECT_EQ(value(), before);
  // Painted and copied: the counter holds the value and the screen the new colour.
  settle();
  EXPECT_EQ(value(), wanted);
  EXPECT_EQ(screenPixelOnce(p.x, p.y, 0x0000FFu), 0x0000FFu);
}

// The X window that has the keyboard focus.
::Window focusOf(Display *d) {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  return focus;
}

// A system colour as a screen pixel (0x00RRGGBB).
unsigned pixelOf(int index) {
  const COLORREF c = GetSysColor(index);
  return (static_cast<unsigned>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// A pixel of a window's caption bar, past its title.
POINT captionPoint(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
}

// Another client gives one of its windows the keyboard focus: the program goes to the background (no active window,
// WM_ACTIVATEAPP FALSE to its top-level windows, shown or not) and the frame's and the active document's captions
// turn inactive on the screen. The focus given back to the frame makes it active again, and given to a frame that a
// modal box disables, it makes the box active.
TEST_F(PresenterTest, AnotherClientTakingTheFocusPutsTheProgramInTheBackground) {
  makeFrame();
  Display *d = driver_->display();
  const ::Window frameX = wp::display::xOfWindow(frame_);
  ASSERT_TRUE(usertest::pumpUntil([&] { return focusOf(d) == frameX; })) << "the frame never took the focus";
  const HWND hidden = usertest::makeTop("Hidden");
  // A caption's pixel on the screen, once it has the system colour (or after the fixture's bound).
  const auto captionPixel = [&](HWND hwnd, int index) {
    const POINT p = captionPoint(hwnd);
    return screenPixelOnce(p.x, p.y, pixelOf(index));
  };
  const auto told = [&](WPARAM active) {
    for (const usertest::Seen &m : usertest::seen())
      if (m.hwnd == hidden && m.msg == WM_ACTIVATEAPP && m.wParam == active) return true;
    return false;
  };
  EXPECT_EQ(captionPixel(frame_, COLOR_ACTIVECAPTION), pixelOf(COLOR_ACTIVECAPTION));
  EXPECT_EQ(captionPixel(document_, COLOR_ACTIVECAPTION), pixelOf(COLOR_ACTIVECAPTION));

  const ::Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 1200, 700, 200, 120, 0, 0, 0);
  XMapWindow(d, other);
  XSync(d, False);
  const auto takeFocus = [&](::Window w) {
    ASSERT_TRUE(usertest::pumpUntil([&] {
      XWindowAttributes a{};
      return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
    }));
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
  };
  takeFocus(other);
  ASSERT_TRUE(usertest::pumpUntil([] { return GetActiveWindow() == nullptr; })) << "the frame stays active";
  EXPECT_TRUE(told(FALSE));
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  settle();
  EXPECT_EQ(captionPixel(frame_, COLOR_INACTIVECAPTION), pixelOf(COLOR_INACTIVECAPTION));
  EXPECT_EQ(captionPixel(document_, COLOR_INACTIVECAPTION), pixelOf(COLOR_INACTIVECAPTION));

  takeFocus(frameX);
  ASSERT_TRUE(usertest::pumpUntil([&] { return GetActiveWindow() == frame_; })) << "the frame is not active again";
  EXPECT_TRUE(told(TRUE));
  settle();
  EXPECT_EQ(captionPixel(frame_, COLOR_ACTIVECAPTION), pixelOf(COLOR_ACTIVECAPTION));
  EXPECT_EQ(captionPixel(document_, COLOR_ACTIVECAPTION), pixelOf(COLOR_ACTIVECAPTION));

  // A modal box: its owner disabled, the box active and focused.
  const HWND box = CreateWindowExA(0, "Recorder", "Box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 300, 300, 200, 100, frame_,
                                   nullptr, nullptr, nullptr);
  EnableWindow(frame_, FALSE);
  SetActiveWindow(box);
  settle();
  const ::Window boxX = wp::display::xOfWindow(box);
  ASSERT_TRUE(usertest::pumpUntil([&] { return focusOf(d) == boxX; })) << "the box never took the focus";
  takeFocus(other);
  ASSERT_TRUE(usertest::pumpUntil([] { return GetActiveWindow() == nullptr; })) << "the box stays active";
  takeFocus(frameX);
  EXPECT_TRUE(usertest::pumpUntil([&] { return GetActiveWindow() == box; })) << "the box is not active again";
  EnableWindow(frame_, TRUE);
  DestroyWindow(box);
  XDestroyWindow(d, other);
  XSync(d, False);
}

// The pointer jumps off the program's windows in one move, so no motion over them follows: the cursor position
// is where the pointer went, and no window of the program lies under it.
TEST_F(PresenterTest, TheCursorFollowsAJumpOffTheWindows) {
  makeFrame();
  POINT inside{30, 20};
  ClientToScreen(document_, &inside);
  const auto cursorAt = [](POINT p) {
    return usertest::pumpUntil([p] {
      POINT now{};
      return GetCursorPos(&now) && now.x == p.x && now.y == p.y;
    });
  };
  driver_->moveTo(inside.x, inside.y);
  ASSERT_TRUE(cursorAt(inside));
  EXPECT_EQ(WindowFromPoint(inside), document_);
  const POINT outside{1800, 1000};
  driver_->moveTo(outside.x, outside.y);
  EXPECT_TRUE(cursorAt(outside)) << "the cursor stays over the document";
  EXPECT_EQ(WindowFromPoint(outside), nullptr);
}

// A topmost window asks the window manager to keep it above the others, and to stop when it is topmost no more:
// shown, by a _NET_WM_STATE message to the root window; not yet shown, by its _NET_WM_STATE property.
TEST_F(PresenterTest, ATopmostWindowAsksTheManagerToKeepItAbove) {
  makeFrame();
  Display *d = driver_->display();
  const Atom state = XInternAtom(d, "_NET_WM_STATE", False), above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  for (const bool topmost : {true, false}) {
    SCOPED_TRACE(topmost);
    SetWindowPos(frame_, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    settle();
    XSync(d, False);
    int asked = 0;
    for (XEvent e; XCheckTypedEvent(d, ClientMessage, &e);)
      if (e.xclient.message_type == state && e.xclient.window == wp::display::xOfWindow(frame_)) {
        ++asked;
        EXPECT_EQ(e.xclient.data.l[0], topmost ? 1 : 0);
        EXPECT_EQ(static_cast<Atom>(e.xclient.data.l[1]), above);
      }
    EXPECT_EQ(asked, 1);
  }
  XSelectInput(d, DefaultRootWindow(d), NoEventMask);
  HWND kept = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "kept", WS_OVERLAPPEDWINDOW, 40, 40, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
  ShowWindow(kept, SW_SHOWNOACTIVATE);
  settle();
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  ASSERT_EQ(XGetWindowProperty(d, wp::display::xOfWindow(kept), state, 0, 16, False, XA_ATOM, &type, &format, &count,
                               &after, &data),
            Success);
  EXPECT_EQ(count, 1u);
  if (count == 1) { EXPECT_EQ(reinterpret_cast<const Atom *>(data)[0], above); }
  if (data) XFree(data);
  DestroyWindow(kept);
}

}  // namespace
}  // namespace displaytest
