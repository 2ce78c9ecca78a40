// DefWindowProcA: hit testing, texts and the caption, WM_CLOSE, system commands and the modal move and size loops.
#include "user_fixture.h"

using namespace usertest;

namespace {

class UserDefProcTest : public UserTest {};

TEST_F(UserDefProcTest, NonClientHitTesting) {
  // Window (100,100)-(500,400): frame 4, caption 19 (18 + line), buttons 16 wide 2 from the right.
  HWND h = makeTop("h", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
  // The close button ends at 500 - 4 - 2 = 494 and starts at 478, so 490 hits it. Corners reach
  // further along the edges than the frame is thick: (495,101) is left of the right frame, which
  // starts at 496, and still counts as top right.
  const struct {
    int x, y;
    LRESULT expected;
  } cases[] = {
      {300, 110, HTCAPTION},    {110, 110, HTSYSMENU},  {490, 110, HTCLOSE},   {470, 110, HTMAXBUTTON},
      {454, 110, HTMINBUTTON},  {300, 250, HTCLIENT},   {101, 250, HTLEFT},    {498, 250, HTRIGHT},
      {300, 101, HTTOP},        {300, 398, HTBOTTOM},   {101, 101, HTTOPLEFT}, {498, 398, HTBOTTOMRIGHT},
      {101, 395, HTBOTTOMLEFT}, {495, 101, HTTOPRIGHT}, {99, 250, HTNOWHERE},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.expected) << c.x << "," << c.y;
  HWND framed = makeTop("f", WS_POPUP | WS_BORDER | WS_VSCROLL | WS_VISIBLE, RECT{0, 0, 100, 100});
  EXPECT_EQ(SendMessageA(framed, WM_NCHITTEST, 0, MAKELPARAM(0, 50)), HTBORDER);
  EXPECT_EQ(SendMessageA(framed, WM_NCHITTEST, 0, MAKELPARAM(90, 50)), HTVSCROLL);
  RECT client;
  GetClientRect(framed, &client);
  // The one-pixel border takes 2 from the width, one on each side, and the scroll bar takes its
  // own width.
  EXPECT_EQ(client.right, 100 - 2 - GetSystemMetrics(SM_CXVSCROLL));
}

// Pixels of the caption text's colour in the caption bar of a window at (100,100)-(500,400), left of its buttons.
int captionInk(HWND h) {
  // The caption lies above the client area, so the y values handed to the pixel reader are
  // negative.
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  const COLORREF ink = GetSysColor(COLOR_CAPTIONTEXT);
  int count = 0;
  for (int y = 104; y < 122; ++y)
    for (int x = 104; x < 440; ++x) count += winport_get_client_pixel(h, x - origin.x, y - origin.y) == ink;
  return count;
}

TEST_F(UserDefProcTest, CaptionShowsTheTextAfterTheNextPaint) {
  HWND h = makeTop("i", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
  pumpPending();
  const int narrow = captionInk(h);
  EXPECT_GT(narrow, 0);
  // Two texts are set before anything is pumped; the wider second one is what the next paint has
  // to show.
  SetWindowTextA(h, "first");
  SetWindowTextA(h, "WWWWWWWWWWWWWWWW");
  pumpPending();
  EXPECT_GT(captionInk(h), narrow);
  SetWindowTextA(h, "i");
  pumpPending();
  EXPECT_EQ(captionInk(h), narrow);
  // The same text again draws nothing: the red laid over the caption stays.
  HDC dc = GetWindowDC(h);
  // In window coordinates this is the very area captionInk counts, screen (104,104) to (440,122),
  // so a redrawn caption would bring ink back and make the count more than 0.
  fillRect(dc, RECT{4, 4, 340, 22}, kRed);
  ReleaseDC(h, dc);
  SetWindowTextA(h, "i");
  pumpPending();
  EXPECT_EQ(captionInk(h), 0);
}

TEST_F(UserDefProcTest, CloseAndSystemCommands) {
  HWND h = makeTop("c", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SendMessageA(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(h));
  SendMessageA(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(h));
  // Restoring a minimised window goes back to the state before it, here maximised, not to the
  // normal size.
  SendMessageA(h, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(IsZoomed(h));
  // SC_CLOSE leads to WM_CLOSE, whose default handling destroys the window; the recorded messages
  // can still be looked up by the old handle.
  SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(messagesOf(h, {WM_CLOSE, WM_DESTROY}), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
}

TEST_F(UserDefProcTest, DoubleClickOnTheCaptionMaximises) {
  HWND h = makeTop("c", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
  pumpPending();
  // Both clicks carry their own times, 100 ms apart at one point, so the double click does not
  // depend on how fast the test runs.
  for (DWORD t : {1000u, 1100u}) {
    winport_inject_mouse_move(300, 110, t);
    winport_inject_mouse_button(WINPORT_BUTTON_LEFT, TRUE, t);
    winport_inject_mouse_button(WINPORT_BUTTON_LEFT, FALSE, t);
  }
  pumpPending();
  EXPECT_TRUE(IsZoomed(h));
}

// Presses at `from`, drags to `to` and releases; the loop that follows runs inside DefWindowProcA.
void drag(POINT from, POINT to, DWORD time) {
  winport_inject_mouse_move(from.x, from.y, time);
  winport_inject_mouse_button(WINPORT_BUTTON_LEFT, TRUE, time);
  winport_inject_mouse_move((from.x + to.x) / 2, (from.y + to.y) / 2, time + 10);
  winport_inject_mouse_move(to.x, to.y, time + 20);
  // The release has to be queued before pumping, because the modal loop keeps the thread until the
  // button goes up.
  winport_inject_mouse_button(WINPORT_BUTTON_LEFT, FALSE, time + 30);
  pumpPending();
}

TEST_F(UserDefProcTest, MoveAndSizeLoops) {
  HWND h = makeTop("m", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
  pumpPending();
  // Drops the messages of creating and showing the window, so that only those of the drag are
  // compared.
  seen().clear();
  drag(POINT{300, 110}, POINT{350, 150}, 5000);
  RECT r;
  GetWindowRect(h, &r);
  // The drag covers (50,40), and the window moves by as much without changing its width: left 100
  // to 150, top 100 to 140, right 500 to 550.
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 140);
  EXPECT_EQ(r.right, 550);
  const std::vector<UINT> loop = messagesOf(h, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE});
  EXPECT_EQ(loop, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
  EXPECT_EQ(GetCapture(), nullptr);
  // Sizing by the bottom-right corner, limited by the minimum tracking size.
  drag(POINT{548, 438}, POINT{598, 458}, 6000);
  GetWindowRect(h, &r);
  // The window was at (150,140)-(550,440), so the press hit its corner 2 pixels inside; dragging
  // by (50,20) moves the right edge to 600 and the bottom to 460.
  EXPECT_EQ(r.right, 600);
  EXPECT_EQ(r.bottom, 460);
  // Followed exactly, this would put the right edge at 600 - 498 = 102, left of the window's left
  // edge at 150, so the minimum tracking size has to stop it.
  drag(POINT{598, 458}, POINT{100, 100}, 7000);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));
}

TEST_F(UserDefProcTest, AChildAnsweringHtCaptionIsDraggedInItsParent) {
  HWND top = makeTop("t", WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400});
  HWND bar = makeChild(top, 1, RECT{10, 10, 110, 40});
  // Only the hit test is answered here; an empty optional leaves the other messages to their usual
  // handling.
  handlers()[bar] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_NCHITTEST) return HTCAPTION;
    return std::nullopt;
  };
  pumpPending();
  drag(POINT{120, 120}, POINT{170, 140}, 9000);
  RECT r;
  GetWindowRect(bar, &r);
  // The popup has no frame, so the child starts at screen (110,110) and the drag by (50,20) takes
  // it to (160,130). In its parent that is x = 60, which shows that screen movement was turned
  // into parent coordinates.
  EXPECT_EQ(r.left, 160);
  EXPECT_EQ(r.top, 130);
  POINT origin{0, 0};
  MapWindowPoints(bar, top, &origin, 1);
  EXPECT_EQ(origin.x, 60);
}

TEST_F(UserDefProcTest, MinMaxInfoLimitsSizes) {
  HWND h = makeTop("l", WS_OVERLAPPEDWINDOW);
  // The handler is set after the window is made, so the limits first act on the calls below. The
  // maximised size differs from the tracking limit, which lets the test tell which of the two was
  // used.
  handlers()[h] = [](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_GETMINMAXINFO) {
      auto *mmi = reinterpret_cast<MINMAXINFO *>(l);
      mmi->ptMaxTrackSize = POINT{300, 200};
      mmi->ptMaxSize = POINT{250, 150};
      mmi->ptMaxPosition = POINT{7, 8};
      return 0;
    }
    return std::nullopt;
  };
  // 1000 by 1000 is asked for and ptMaxTrackSize cuts it to 300 by 200; maximising then takes its
  // place and size from ptMaxPosition and ptMaxSize.
  SetWindowPos(h, nullptr, 0, 0, 1000, 1000, SWP_NOMOVE | SWP_NOZORDER);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
  ShowWindow(h, SW_SHOWMAXIMIZED);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.right - r.left, 250);
}

}  // namespace
