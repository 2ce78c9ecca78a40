// Injected input: mouse routing, double clicks, capture, the HTERROR rule, keyboard messages and key state,
// focus, activation and the enabled state.
#include "user_fixture.h"

using namespace usertest;

namespace {

// Input is injected as a device would deliver it, the queue is pumped, and the messages recorded
// by the fixture are compared with what Windows sends. Injection queues the events, so a test must
// call pumpPending before looking at messages, and it usually pumps and clears seen() first to
// drop those from window creation. Timestamps are passed in by hand, which makes double clicks
// independent of real time. Button, key and capture state outlives a single step, so tests release
// what later steps must not find held.
class UserInputTest : public UserTest {};

struct Click {
  UINT msg;
  WPARAM wParam;
  POINT at;
};

// Collects client and non-client mouse messages of one window in arrival order. Coordinates keep
// the form of the message: client for the first range, screen for the second. The GET_X_LPARAM and
// GET_Y_LPARAM macros keep the sign, which captured clicks outside the window need.
std::vector<Click> mouseMessages(HWND h) {
  std::vector<Click> out;
  for (const Seen &s : seen())
    if (s.hwnd == h &&
        ((s.msg >= WM_MOUSEFIRST && s.msg <= WM_MOUSELAST) || (s.msg >= WM_NCMOUSEMOVE && s.msg <= WM_NCMBUTTONDBLCLK)))
      out.push_back(Click{s.msg, s.wParam, POINT{GET_X_LPARAM(s.lParam), GET_Y_LPARAM(s.lParam)}});
  return out;
}

// Moves first, so that the press lands at the new position, then presses and releases with one
// timestamp. Over a window this gives three mouse messages after pumping.
void click(int x, int y, DWORD time, int button = WINPORT_BUTTON_LEFT) {
  winport_inject_mouse_move(x, y, time);
  winport_inject_mouse_button(button, TRUE, time);
  winport_inject_mouse_button(button, FALSE, time);
}

TEST_F(UserInputTest, ClicksArriveInClientCoordinates) {
  HWND h = makeTop("t", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
  pumpPending();
  seen().clear();
  click(150, 160, 1000, WINPORT_BUTTON_RIGHT);
  POINT cursor;
  // Read before pumping: the cursor position follows the injection at once, while the messages
  // wait in the queue.
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 150);
  pumpPending();
  const std::vector<Click> got = mouseMessages(h);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].msg, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(got[1].msg, static_cast<UINT>(WM_RBUTTONDOWN));
  // wParam names the buttons held after the event, so the press carries MK_RBUTTON and the release
  // below carries 0.
  EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(MK_RBUTTON));
  // The popup has no frame, so screen (150, 160) minus the window's (100, 100) gives (50, 60).
  EXPECT_EQ(got[1].at.x, 50);
  EXPECT_EQ(got[1].at.y, 60);
  EXPECT_EQ(got[2].msg, static_cast<UINT>(WM_RBUTTONUP));
  EXPECT_EQ(got[2].wParam, 0u);
  EXPECT_EQ(messagesOf(h, {WM_CONTEXTMENU}).size(), 1u);  // DefWindowProcA answers the release
}

TEST_F(UserInputTest, DoubleClicks) {
  // Times are relative to base, with the first click at 1000: the second comes 200 ms later in the
  // first row and 600 ms later in the second. The third row moves it 4 pixels to the side instead.
  const struct {
    const char *cls;
    DWORD secondTime;
    int secondX;
    UINT expected;
  } cases[] = {
      {"RecorderDbl", 1200, 150, WM_LBUTTONDBLCLK},
      {"RecorderDbl", 1600, 150, WM_LBUTTONDOWN},  // too late
      {"RecorderDbl", 1100, 154, WM_LBUTTONDOWN},  // too far
      {"Recorder", 1100, 150, WM_LBUTTONDOWN},     // the class does not take double clicks
  };
  DWORD base = 10000;
  for (const auto &c : cases) {
    HWND h = makeTop("d", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300}, c.cls);
    pumpPending();
    seen().clear();
    click(150, 150, base + 1000);
    click(c.secondX, 150, base + c.secondTime);
    click(c.secondX, 150, base + c.secondTime + 50);  // after a double click the next press is single again
    pumpPending();
    std::vector<UINT> downs;
    for (const Click &k : mouseMessages(h))
      if (k.msg == WM_LBUTTONDOWN || k.msg == WM_LBUTTONDBLCLK) downs.push_back(k.msg);
    ASSERT_EQ(downs.size(), 3u) << c.cls;
    EXPECT_EQ(downs[0], static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(downs[1], c.expected) << c.cls << " " << c.secondTime << " " << c.secondX;
    // Checked for the double-click row alone: in the others the second press was a single one, so
    // the third, 50 ms later at the same spot, may itself complete a double click.
    if (c.expected == WM_LBUTTONDBLCLK) { EXPECT_EQ(downs[2], static_cast<UINT>(WM_LBUTTONDOWN)); }
    DestroyWindow(h);
    // Moves the next row ten seconds on, so its first click cannot pair with the last click of
    // this one.
    base += 10000;
  }
}

TEST_F(UserInputTest, NonClientClicksOnACaption) {
  HWND h = makeTop("c", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
  pumpPending();
  seen().clear();
  handlers()[h] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Default handling of a caption press would start the modal move loop, so the press is
    // answered here.
    if (m == WM_NCLBUTTONDOWN || m == WM_NCLBUTTONDBLCLK) return 0;  // no move loop here
    return std::nullopt;
  };
  // y = 110 is 10 pixels below the window's top edge, within the caption. The second click follows
  // after 100 ms at the same spot, soon enough to count as a double click.
  click(300, 110, 5000);
  click(300, 110, 5100);
  pumpPending();
  const std::vector<Click> got = mouseMessages(h);
  std::vector<UINT> downs;
  for (const Click &k : got)
    if (k.msg == WM_NCLBUTTONDOWN || k.msg == WM_NCLBUTTONDBLCLK) {
      downs.push_back(k.msg);
      EXPECT_EQ(k.wParam, static_cast<WPARAM>(HTCAPTION));
      EXPECT_EQ(k.at.x, 300);  // screen coordinates
    }
  // Double clicks on the frame come whatever the class style.
  EXPECT_EQ(downs, (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}));
}

TEST_F(UserInputTest, ClicksOverADisabledWindowArriveAsHtError) {
  HWND frame = makeTop("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
  HWND doc = makeChild(frame, 1, RECT{10, 10, 200, 200});
  HWND dialog = makeTop("dialog", WS_POPUP | WS_VISIBLE, RECT{600, 100, 700, 200});
  pumpPending();
  EnableWindow(frame, FALSE);
  EXPECT_EQ(GetActiveWindow(), dialog);
  // Static because a hook lambda cannot capture. The structures are copied, since the hook gets a
  // pointer meant for the duration of the call.
  static std::vector<MOUSEHOOKSTRUCT> hooked;
  static std::vector<WPARAM> hookedMsgs;
  hooked.clear();
  hookedMsgs.clear();
  HHOOK hook = SetWindowsHookExA(
      WH_MOUSE,
      [](int code, WPARAM w, LPARAM l) -> LRESULT {
        if (code == HC_ACTION) {
          hooked.push_back(*reinterpret_cast<MOUSEHOOKSTRUCT *>(l));
          hookedMsgs.push_back(w);
        }
        return CallNextHookEx(nullptr, code, w, l);
      },
      nullptr, GetCurrentThreadId());
  seen().clear();
  // The point is taken inside doc, a child of the disabled frame, to show that the hook names the
  // frame and not the child.
  POINT over;
  over.x = 50;
  over.y = 50;
  ClientToScreen(doc, &over);
  click(over.x, over.y, 20000);
  pumpPending();
  UnhookWindowsHookEx(hook);
  ASSERT_EQ(hooked.size(), 3u);
  // Index 0 is the move, 1 the press and 2 the release. HTERROR is not a client hit, so the press
  // arrives in its non-client form.
  EXPECT_EQ(hookedMsgs[1], static_cast<WPARAM>(WM_NCLBUTTONDOWN));
  EXPECT_EQ(hooked[1].wHitTestCode, static_cast<UINT>(HTERROR));
  EXPECT_EQ(hooked[1].pt.x, over.x);
  EXPECT_EQ(hooked[1].hwnd, frame);
  EXPECT_EQ(hookedMsgs[0], static_cast<WPARAM>(WM_NCMOUSEMOVE));
  EXPECT_TRUE(mouseMessages(doc).empty());
  EXPECT_EQ(GetActiveWindow(), dialog);  // the disabled frame is not activated
}

TEST_F(UserInputTest, CaptureTakesTheMouseAnywhere) {
  HWND h = makeTop("t", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
  pumpPending();
  SetCapture(h);
  seen().clear();
  // The click is left of and above the window, and the capture still brings it in: 50 - 100 = -50
  // and 40 - 100 = -60 in client coordinates.
  click(50, 40, 30000);
  pumpPending();
  const std::vector<Click> got = mouseMessages(h);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1].msg, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(got[1].at.x, -50);
  EXPECT_EQ(got[1].at.y, -60);
  EXPECT_EQ(SetCapture(nullptr), nullptr);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  // SetCapture(nullptr) and ReleaseCapture together tell the window just once that its capture is
  // gone.
  EXPECT_EQ(messagesOf(h, {WM_CAPTURECHANGED}).size(), 1u);
}

// A window disabled (under a modal dialog) gives up a capture held by it or inside it; one elsewhere stays.
TEST_F(UserInputTest, DisablingAWindowReleasesTheCaptureHeldInsideIt) {
  HWND top = makeTop("t", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
  HWND child = makeChild(top, 1, RECT{10, 10, 100, 100});
  HWND other = makeTop("o", WS_POPUP | WS_VISIBLE, RECT{400, 100, 500, 200});
  pumpPending();
  // The three holders are the disabled window itself, a child inside it and an unrelated window;
  // just the last keeps its capture.
  for (HWND holder : {top, child, other}) {
    SetCapture(holder);
    EnableWindow(top, FALSE);
    EXPECT_EQ(GetCapture(), holder == other ? other : nullptr);
    // Undone after each round, so the next holder starts with an enabled window and no capture.
    EnableWindow(top, TRUE);
    ReleaseCapture();
  }
  // The clicks then reach the window under the pointer.
  SetCapture(child);
  EnableWindow(top, FALSE);
  seen().clear();
  // The point lies inside other, and child would have received it had its capture survived the
  // disabling.
  click(450, 150, 40000);
  pumpPending();
  EXPECT_EQ(mouseMessages(other).size(), 3u);
  EXPECT_TRUE(mouseMessages(child).empty());
  EnableWindow(top, TRUE);
}

TEST_F(UserInputTest, ClipCursorLimitsTheCursor) {
  RECT clip{10, 10, 20, 20};
  ClipCursor(&clip);
  winport_inject_mouse_move(100, 5, 0);
  POINT p;
  GetCursorPos(&p);
  // The right and bottom edges of the clip rectangle are exclusive, so x = 100 is held at 19,
  // while y = 5 is raised to the top edge, 10.
  EXPECT_EQ(p.x, 19);
  EXPECT_EQ(p.y, 10);
  RECT got;
  GetClipCursor(&got);
  EXPECT_EQ(got.right, 20);
  // The clip applies to the whole cursor, not to a window, so it is lifted again; the same move
  // then reaches x = 100.
  ClipCursor(nullptr);
  winport_inject_mouse_move(100, 5, 0);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 100);
  pumpPending();
}

TEST_F(UserInputTest, KeystrokeFlagsAndCharacters) {
  HWND h = makeTop("k", WS_POPUP | WS_VISIBLE);
  SetFocus(h);
  pumpPending();
  seen().clear();
  winport_inject_key('A', TRUE, 0);
  // A second press without a release between them is what marks a repeat: bit 30, the earlier key
  // state, is set in the message and in its WM_CHAR.
  winport_inject_key('A', TRUE, 0);  // auto-repeat
  winport_inject_key('A', FALSE, 0);
  winport_inject_key(VK_SHIFT, TRUE, 0);
  winport_inject_key('B', TRUE, 0);
  winport_inject_key('B', FALSE, 0);
  winport_inject_key(VK_SHIFT, FALSE, 0);
  winport_inject_key(VK_CONTROL, TRUE, 0);
  winport_inject_key('S', TRUE, 0);
  winport_inject_key(VK_CONTROL, FALSE, 0);
  winport_inject_key(VK_MENU, TRUE, 0);
  winport_inject_key(VK_F3, TRUE, 0);  // with Alt: a system key
  pumpPending();
  struct Key {
    UINT msg;
    WPARAM wParam;
    // Bit 29 is the Alt state, bit 30 means the key was down before, and bit 31 marks a release. A
    // release thus carries 3u << 30.
    DWORD flags;  // bits 29-31
  };
  std::vector<Key> keys;
  for (const Seen &s : seen())
    if (s.hwnd == h && s.msg >= WM_KEYFIRST && s.msg <= WM_KEYLAST)
      keys.push_back(Key{s.msg, s.wParam, static_cast<DWORD>(s.lParam) & 0xE0000000u});
  // WM_CHAR follows its key press and depends on the modifiers: 'a' plain, 'B' with Shift, and 19
  // for Ctrl+S, as S is the 19th letter. With Alt held the presses become WM_SYSKEYDOWN.
  const std::vector<Key> expected = {
      {WM_KEYDOWN, 'A', 0},
      {WM_CHAR, 'a', 0},
      {WM_KEYDOWN, 'A', 1u << 30},
      {WM_CHAR, 'a', 1u << 30},
      {WM_KEYUP, 'A', 3u << 30},
      {WM_KEYDOWN, VK_SHIFT, 0},
      {WM_KEYDOWN, 'B', 0},
      {WM_CHAR, 'B', 0},
      {WM_KEYUP, 'B', 3u << 30},
      {WM_KEYUP, VK_SHIFT, 3u << 30},
      {WM_KEYDOWN, VK_CONTROL, 0},
      {WM_KEYDOWN, 'S', 0},
      {WM_CHAR, 19, 0},
      {WM_KEYUP, VK_CONTROL, 3u << 30},
      {WM_SYSKEYDOWN, VK_MENU, 1u << 29},
      {WM_SYSKEYDOWN, VK_F3, 1u << 29},
  };
  // Stops the test on a different count, since the loop below indexes both lists together.
  ASSERT_EQ(keys.size(), expected.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].msg, expected[i].msg) << i;
    EXPECT_EQ(keys[i].wParam, expected[i].wParam) << i;
    EXPECT_EQ(keys[i].flags, expected[i].flags) << i;
  }
  // Alt is let go so that it does not stay held after the test.
  winport_inject_key(VK_MENU, FALSE, 0);
  pumpPending();
}

TEST_F(UserInputTest, KeyStateFollowsTheMessageBeingHandled) {
  HWND h = makeTop("k", WS_POPUP | WS_VISIBLE);
  SetFocus(h);
  pumpPending();
  static std::vector<bool> shiftSeen;
  shiftSeen.clear();
  handlers()[h] = [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    // GetKeyState sets the high bit of a short for a pressed key, so a negative value means down.
    if (m == WM_KEYDOWN && w == 'X') shiftSeen.push_back(GetKeyState(VK_SHIFT) < 0);
    return std::nullopt;
  };
  winport_inject_key(VK_SHIFT, TRUE, 0);
  winport_inject_key('X', TRUE, 0);
  // Nothing retrieved yet: the asynchronous state already knows, the message state does not.
  EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) < 0);
  // GetKeyState moves on as messages are retrieved, so a Shift still waiting in the queue does not
  // count yet.
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
  winport_inject_key(VK_SHIFT, FALSE, 0);
  winport_inject_key('X', TRUE, 0);
  winport_inject_key('X', FALSE, 0);
  pumpPending();
  // By the time of pumping Shift is already up, yet the first X must see it down, as it was when
  // that key was injected.
  EXPECT_EQ(shiftSeen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
}

TEST_F(UserInputTest, WheelGoesToTheFocusWindow) {
  HWND top = makeTop("w", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
  HWND edit = makeChild(top, 1, RECT{0, 0, 50, 50});
  SetFocus(edit);
  pumpPending();
  seen().clear();
  winport_inject_mouse_move(900, 900, 0);  // far from both windows
  winport_inject_key(VK_CONTROL, TRUE, 0);
  winport_inject_mouse_wheel(-WHEEL_DELTA, 0);
  // Ctrl is still down while the wheel message is handled and is released afterwards, so
  // MK_CONTROL must show in its key state.
  pumpPending();
  winport_inject_key(VK_CONTROL, FALSE, 0);
  pumpPending();
  bool found = false;
  for (const Seen &s : seen())
    if (s.msg == WM_MOUSEWHEEL && s.hwnd == edit) {
      found = true;
      // The high word of wParam is the signed rotation, the low word the keys held; the macros
      // split them.
      EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(s.wParam), -WHEEL_DELTA);
      EXPECT_EQ(GET_KEYSTATE_WPARAM(s.wParam), MK_CONTROL);
    }
  // Guards against the loop finding no wheel message, in which case its checks would not run.
  EXPECT_TRUE(found);
  EXPECT_EQ(messagesOf(top, {WM_MOUSEWHEEL}).size(), 1u);  // DefWindowProcA passes it up to the parent
}

TEST_F(UserInputTest, ActivationAndFocusMessages) {
  HWND a = makeTop("a", WS_POPUP | WS_VISIBLE);
  HWND b = makeTop("b", WS_POPUP | WS_VISIBLE);
  HWND childOfA = makeChild(a, 1, RECT{0, 0, 10, 10});
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
  seen().clear();
  EXPECT_EQ(SetFocus(childOfA), b);  // activates the top-level window first
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetForegroundWindow(), a);
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen &s : seen())
    if (s.msg == WM_ACTIVATE || s.msg == WM_SETFOCUS || s.msg == WM_KILLFOCUS || s.msg == WM_NCACTIVATE)
      order.emplace_back(s.hwnd, s.msg);
  // Deactivation of b comes before activation of a. The focus then goes to a itself as part of the
  // activation and moves on to the child in a second step, so a sees both WM_SETFOCUS and
  // WM_KILLFOCUS.
  const std::vector<std::pair<HWND, UINT>> expected = {{b, WM_NCACTIVATE}, {b, WM_ACTIVATE},       {a, WM_NCACTIVATE},
                                                       {a, WM_ACTIVATE},   {b, WM_KILLFOCUS},      {a, WM_SETFOCUS},
                                                       {a, WM_KILLFOCUS},  {childOfA, WM_SETFOCUS}};
  EXPECT_EQ(order, expected);
  // Disabling the focus window's parent takes the focus away.
  seen().clear();
  // EnableWindow returns whether the window was disabled before, so this first call gives FALSE
  // and the call that enables it again gives TRUE.
  EXPECT_FALSE(EnableWindow(a, FALSE));
  EXPECT_EQ(GetFocus(), nullptr);
  // The window is told to cancel its modes before it learns that it is disabled.
  EXPECT_EQ(messagesOf(a, {WM_CANCELMODE, WM_ENABLE}), (std::vector<UINT>{WM_CANCELMODE, WM_ENABLE}));
  EXPECT_TRUE(EnableWindow(a, TRUE));
  // Hiding the active window activates another one.
  ShowWindow(a, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), b);
  // A click on an inactive window activates it.
  ShowWindow(a, SW_SHOWNA);
  // Raises a above b without activating it, so the click hits a while b is still the active
  // window.
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RECT r;
  GetWindowRect(a, &r);
  seen().clear();
  // One pixel inside the corner is enough to hit a; activation then happens through
  // WM_MOUSEACTIVATE, expected once for the press.
  click(r.left + 1, r.top + 1, 40000);
  pumpPending();
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(messagesOf(a, {WM_MOUSEACTIVATE}).size(), 1u);
}

}  // namespace
