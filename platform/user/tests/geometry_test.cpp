// Non-client metrics, SetWindowPos and its messages, z-order, show states, placement and point mapping.
#include "user_fixture.h"

using namespace usertest;

namespace {

// Tests compare what the window functions report with fixed pixel numbers, so the expected values
// rest on the frame metrics in the AdjustWindowRectEx table. Windows are built through the
// fixture's makeTop and makeChild, acted on, then read back with calls such as GetWindowRect and
// GetTopWindow. Where messages matter, the fixture records them in seen(), which a test clears
// just before the step it measures. Several tables reuse one window from row to row, so their rows
// depend on order and on the state the row before left behind.
class UserGeometryTest : public UserTest {};

TEST_F(UserGeometryTest, AdjustWindowRectUsesTheFixedMetrics) {
  const struct {
    // The numbers add up from the frame parts. A sizing frame takes 4 pixels on each side and a
    // caption 19 more on top, so WS_OVERLAPPEDWINDOW starts at -4 - 19 = -23. A menu adds another
    // 19 and gives -42. A caption without a sizing frame has 3-pixel edges, hence -3 - 19 = -22,
    // and the tool window's smaller caption gives -4 - 15 = -19.
    DWORD style, exStyle;
    BOOL menu;
    RECT expected;  // for a client rectangle (0, 0, 100, 100)
  } cases[] = {
      {WS_OVERLAPPEDWINDOW, 0, FALSE, {-4, -23, 104, 104}},
      {WS_OVERLAPPEDWINDOW, 0, TRUE, {-4, -42, 104, 104}},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, FALSE, {-3, -22, 103, 103}},
      {WS_POPUP | WS_BORDER, 0, FALSE, {-1, -1, 101, 101}},
      {WS_POPUP, WS_EX_CLIENTEDGE, FALSE, {-2, -2, 102, 102}},
      {WS_POPUP | WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW, FALSE, {-4, -19, 104, 104}},
      {WS_CHILD, 0, FALSE, {0, 0, 100, 100}},
  };
  for (const auto &c : cases) {
    RECT r{0, 0, 100, 100};
    ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, c.exStyle));
    EXPECT_EQ(r.left, c.expected.left) << std::hex << c.style;
    EXPECT_EQ(r.top, c.expected.top) << std::hex << c.style;
    EXPECT_EQ(r.right, c.expected.right) << std::hex << c.style;
    EXPECT_EQ(r.bottom, c.expected.bottom) << std::hex << c.style;
  }
}

// The size computed for a wanted client area must produce that client area once the window exists,
// and the client origin must sit inside the frame by the same amounts. For WS_OVERLAPPEDWINDOW,
// want becomes (-4, -23, 324, 204), so the window is 328 by 227.
TEST_F(UserGeometryTest, ClientAndWindowRectanglesRoundTrip) {
  const DWORD styles[] = {WS_OVERLAPPEDWINDOW, WS_POPUP | WS_BORDER, WS_POPUP | WS_CAPTION | WS_SYSMENU};
  for (DWORD style : styles) {
    RECT want{0, 0, 320, 200};
    AdjustWindowRectEx(&want, style, FALSE, 0);
    HWND h = makeTop("r", style, RECT{50, 60, 50 + want.right - want.left, 60 + want.bottom - want.top});
    RECT client, window;
    GetClientRect(h, &client);
    GetWindowRect(h, &window);
    // A client rectangle starts at (0, 0), so right and bottom are its width and height.
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
    EXPECT_EQ(window.left, 50);
    POINT p{0, 0};
    ClientToScreen(h, &p);
    // want.left and want.top are zero or negative, so subtracting them moves inward: with the
    // overlapped style the client origin is at (50 + 4, 60 + 23) = (54, 83).
    EXPECT_EQ(p.x, 50 - want.left);
    EXPECT_EQ(p.y, 60 - want.top);
    ScreenToClient(h, &p);
    EXPECT_EQ(p.x, 0);
    DestroyWindow(h);
  }
}

// The windows are nested top > a > b and have no frames, so the offsets simply add: b lies at (10
// + 5, 20 + 5) = (15, 25) in top, and the point (1, 2) becomes (16, 27).
TEST_F(UserGeometryTest, MapWindowPointsBetweenChildren) {
  HWND top = makeTop("t", WS_POPUP, RECT{100, 100, 500, 500});
  HWND a = makeChild(top, 1, RECT{10, 20, 110, 120});
  HWND b = makeChild(a, 2, RECT{5, 5, 50, 50});
  POINT p{1, 2};
  const int offset = MapWindowPoints(b, top, &p, 1);
  EXPECT_EQ(p.x, 16);
  EXPECT_EQ(p.y, 27);
  // The return value packs the shift that was applied, x in the low word and y in the high word.
  // Both are signed, hence the casts to short.
  EXPECT_EQ(static_cast<short>(LOWORD(offset)), 15);
  EXPECT_EQ(static_cast<short>(HIWORD(offset)), 25);
  POINT s{1, 2};
  // A null target window means screen coordinates, so top's own position is added too: 1 + 15 +
  // 100 = 116.
  MapWindowPoints(b, nullptr, &s, 1);
  EXPECT_EQ(s.x, 116);
  RECT r;
  GetWindowRect(b, &r);
  EXPECT_EQ(r.left, 115);
  EXPECT_EQ(r.top, 125);
}

TEST_F(UserGeometryTest, SetWindowPosMessagesAndEditableWindowPos) {
  HWND h = makeTop("p", WS_POPUP, RECT{0, 0, 100, 100});
  // The handler edits the WINDOWPOS in place, and the size finally applied must be the edited one.
  // Returning nullopt leaves the message unanswered here, so normal handling goes on.
  handlers()[h] = [](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_WINDOWPOSCHANGING) {
      auto *pos = reinterpret_cast<WINDOWPOS *>(l);
      // With SWP_NOSIZE set, cx carries no meaning, so the cap of 300 applies just to real size
      // changes.
      if (!(pos->flags & SWP_NOSIZE) && pos->cx > 300) pos->cx = 300;
    }
    return std::nullopt;
  };
  // The rows run on the same window and build on each other. The second asks for width 500, is
  // capped at 300 and ends at right = 10 + 300 = 310. The third passes 5 and 50 under SWP_NOMOVE
  // and SWP_NOSIZE, so the rectangle stays and neither WM_MOVE nor WM_SIZE comes. The last
  // suppresses WM_WINDOWPOSCHANGING but still reports the change.
  const struct {
    int x, y, cx, cy;
    UINT flags;
    std::vector<UINT> expected;
    RECT after;
  } cases[] = {
      {10,
       20,
       0,
       0,
       SWP_NOSIZE | SWP_NOZORDER,
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE},
       {10, 20, 110, 120}},
      {0,
       0,
       500,
       50,
       SWP_NOMOVE | SWP_NOZORDER,
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE},
       {10, 20, 310, 70}},
      {5,
       5,
       50,
       50,
       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER,
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED},
       {10, 20, 310, 70}},
      {1, 2, 30, 40, SWP_NOZORDER | SWP_NOSENDCHANGING, {WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}, {1, 2, 31, 42}},
  };
  for (const auto &c : cases) {
    seen().clear();
    // Each row sets SWP_NOZORDER, so the null insert-after handle is ignored; SWP_NOACTIVATE keeps
    // activation out of the test.
    ASSERT_TRUE(SetWindowPos(h, nullptr, c.x, c.y, c.cx, c.cy, c.flags | SWP_NOACTIVATE));
    EXPECT_EQ(messagesOf(h, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}), c.expected);
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, c.after.left);
    EXPECT_EQ(r.top, c.after.top);
    EXPECT_EQ(r.right, c.after.right);
    EXPECT_EQ(r.bottom, c.after.bottom);
  }
}

// The z-order has two bands, topmost windows above the others, and raising a window moves it to
// the top of its own band. Creation order matters at the start: c is made last and so begins on
// top.
TEST_F(UserGeometryTest, ZOrderWithTopmostAndOwners) {
  HWND a = makeTop("a", WS_POPUP | WS_VISIBLE);
  HWND b = makeTop("b", WS_POPUP | WS_VISIBLE);
  HWND c = makeTop("c", WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(GetTopWindow(nullptr), c);
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  BringWindowToTop(b);
  EXPECT_EQ(GetTopWindow(nullptr), a);  // the topmost window stays above
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_FALSE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // No next window below b proves that it is the last one in the z-order.
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
  // An owned window rises with its owner.
  HWND owned = CreateWindowExA(0, "Recorder", "o", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, b, nullptr, nullptr, nullptr);
  // c is raised first so that b and its owned window are not already on top when b is raised.
  BringWindowToTop(c);
  BringWindowToTop(b);
  EXPECT_EQ(GetTopWindow(nullptr), owned);
  EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), b);
  // Made topmost, an owner takes its owned window along: a window brought up later stays under both; made
  // non-topmost again, both go back among the others.
  for (const bool topmost : {true, false}) {
    SCOPED_TRACE(topmost);
    // The true pass must come first: the false pass checks the way back from the topmost state it
    // leaves.
    SetWindowPos(b, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ((GetWindowLongA(owned, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, topmost);
    BringWindowToTop(c);
    EXPECT_EQ(GetTopWindow(nullptr), topmost ? owned : c);
  }
}

// ShowWindow returns whether the window was visible before the call, not whether it succeeded, so
// the first call gives FALSE and the second TRUE.
TEST_F(UserGeometryTest, ShowStatesAndPlacement) {
  HWND h = makeTop("s", WS_OVERLAPPEDWINDOW, RECT{100, 100, 500, 400});
  EXPECT_FALSE(ShowWindow(h, SW_SHOW));
  EXPECT_TRUE(ShowWindow(h, SW_SHOW));
  // The rows form one chain of states, so their order matters: the first SW_RESTORE undoes the
  // minimising and finds the window maximised again, and the second leaves the maximised state
  // too.
  const struct {
    int cmd;
    bool iconic, zoomed;
    WPARAM sizeType;
    UINT placementCmd;
  } cases[] = {
      {SW_MAXIMIZE, false, true, SIZE_MAXIMIZED, SW_SHOWMAXIMIZED},
      {SW_MINIMIZE, true, false, SIZE_MINIMIZED, SW_SHOWMINIMIZED},
      {SW_RESTORE, false, true, SIZE_MAXIMIZED, SW_SHOWMAXIMIZED},  // back to maximised, where it came from
      {SW_RESTORE, false, false, SIZE_RESTORED, SW_SHOWNORMAL},
      {SW_SHOWMINNOACTIVE, true, false, SIZE_MINIMIZED, SW_SHOWMINIMIZED},
      {SW_SHOWNORMAL, false, false, SIZE_RESTORED, SW_SHOWNORMAL},
  };
  for (const auto &c : cases) {
    seen().clear();
    ShowWindow(h, c.cmd);
    EXPECT_EQ(IsIconic(h) != 0, c.iconic) << c.cmd;
    EXPECT_EQ(IsZoomed(h) != 0, c.zoomed) << c.cmd;
    // Without this flag, a row in which no WM_SIZE arrived would pass, since the check sits inside
    // the loop.
    bool sized = false;
    for (const Seen &s : seen())
      if (s.hwnd == h && s.msg == WM_SIZE) {
        EXPECT_EQ(s.wParam, c.sizeType) << c.cmd;
        sized = true;
      }
    EXPECT_TRUE(sized) << c.cmd;
    WINDOWPLACEMENT wp{};
    // Win32 requires length to be filled in before the call.
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(h, &wp));
    EXPECT_EQ(wp.showCmd, c.placementCmd);
    // The normal rectangle survives maximising and minimising, so it keeps the creation values in
    // each row.
    EXPECT_EQ(wp.rcNormalPosition.left, 100);
    EXPECT_EQ(wp.rcNormalPosition.bottom, 400);
  }
  RECT r;
  ShowWindow(h, SW_MAXIMIZE);
  GetWindowRect(h, &r);
  // A maximised window pushes its 4-pixel sizing frame past the screen edges, from -4 to the
  // screen width plus 4.
  EXPECT_EQ(r.left, -4);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN) + 4);
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  wp.showCmd = SW_SHOWNORMAL;
  wp.rcNormalPosition = RECT{10, 20, 210, 220};
  // The window is maximised at this point, so the call must both leave that state and move it to
  // the new normal rectangle.
  ASSERT_TRUE(SetWindowPlacement(h, &wp));
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 220);
  EXPECT_TRUE(ShowWindow(h, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_FALSE(ShowWindow(h, 99));
}

TEST_F(UserGeometryTest, WindowsUnderAPoint) {
  HWND top = makeTop("t", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
  HWND a = makeChild(top, 1, RECT{10, 10, 60, 60});
  HWND hidden = makeChild(top, 2, RECT{70, 10, 120, 60}, WS_CHILD);
  HWND disabled = makeChild(top, 3, RECT{130, 10, 180, 60}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  // With top at (100, 100), the screen point (180, 120) is (80, 20) in its client area, inside
  // hidden. WindowFromPoint passes over hidden and disabled children and answers top. The last
  // point maps to (-50, -50), outside top, so both functions give null.
  const struct {
    POINT screen;
    HWND fromPoint;
    HWND child;
  } cases[] = {
      {{120, 120}, a, a},          {{180, 120}, top, hidden},  // ChildWindowFromPoint includes hidden and disabled children
      {{240, 120}, top, disabled}, {{150, 250}, top, top},    {{50, 50}, nullptr, nullptr},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(WindowFromPoint(c.screen), c.fromPoint);
    POINT p = c.screen;
    ScreenToClient(top, &p);
    EXPECT_EQ(ChildWindowFromPoint(top, p), c.child);
  }
  // This is the same spot inside hidden; skipping invisible children leaves the parent itself as
  // the answer.
  POINT p{80, 20};
  EXPECT_EQ(ChildWindowFromPointEx(top, p, CWP_SKIPINVISIBLE), top);
}

// A child that lets the mouse through (as a group box does) leaves the point to the siblings under it, then to its
// parent; one that lies above its siblings in z-order (created first) must not hide them.
TEST_F(UserGeometryTest, ATransparentChildLeavesThePointToTheSiblingsUnderIt) {
  HWND top = makeTop("t", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
  // box covers the whole of below, so without the HTTRANSPARENT answer it would take the clicks
  // meant for that sibling.
  HWND box = makeChild(top, 1, RECT{10, 10, 190, 190});
  HWND inner = makeChild(box, 2, RECT{0, 0, 20, 20});
  HWND below = makeChild(top, 3, RECT{40, 40, 100, 100});
  handlers()[box] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_NCHITTEST) return HTTRANSPARENT;
    return std::nullopt;
  };
  // In top's client area the points are (50, 50), under box and below; (150, 150), under box
  // alone; and (15, 15), inside inner. The last shows that a transparent window still lets its own
  // children be found.
  const struct {
    POINT screen;
    HWND window;
  } cases[] = {{{150, 150}, below}, {{250, 250}, top}, {{115, 115}, inner}};
  for (const auto &c : cases) EXPECT_EQ(WindowFromPoint(c.screen), c.window) << c.screen.x << "," << c.screen.y;
}

}  // namespace
