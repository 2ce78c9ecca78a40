// Update regions, WM_PAINT and WM_ERASEBKGND, window DCs and the surface a window shows.
#include "user_fixture.h"

using namespace usertest;

namespace {

class UserPaintTest : public UserTest {};

// A sample window program: white background, a red block painted in WM_PAINT.
TEST_F(UserPaintTest, SampleWindowPaintsIntoItsSurface) {
  HWND h = makeTop("Sample");
  handlers()[h] = [](HWND self, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(self, &ps);
    fillRect(dc, RECT{10, 10, 30, 20}, kRed);
    EndPaint(self, &ps);
    return 0;
  };
  HWND child = makeChild(h, 5, RECT{100, 100, 140, 120});
  handlers()[child] = [](HWND self, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(self, &ps);
    fillRect(dc, RECT{-50, -50, 500, 500}, kBlue);  // clipped to the child
    EndPaint(self, &ps);
    return 0;
  };
  ShowWindow(h, SW_SHOW);
  UpdateWindow(h);
  const struct {
    HWND w;
    int x, y;
    COLORREF expected;
  } cases[] = {
      {h, 10, 10, kRed},    {h, 29, 19, kRed},     {h, 30, 20, kWhite},  // right and bottom edges excluded
      {h, 5, 5, kWhite},    {h, 99, 99, kWhite},   {h, 100, 100, kBlue},
      {h, 139, 119, kBlue}, {h, 140, 120, kWhite}, {child, 0, 0, kBlue},
  };
  for (const auto &c : cases) EXPECT_EQ(winport_get_client_pixel(c.w, c.x, c.y), c.expected) << c.x << "," << c.y;
  // The caption is drawn in the active caption colour (here right of the title, left of the buttons).
  EXPECT_EQ(winport_get_client_pixel(h, 200, -10), GetSysColor(COLOR_ACTIVECAPTION));
  ShowWindow(makeTop("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE), SW_SHOW);
  EXPECT_EQ(winport_get_client_pixel(h, 200, -10), GetSysColor(COLOR_INACTIVECAPTION));
  EXPECT_EQ(winport_get_client_pixel(h, -100, 0), CLR_INVALID);
}

TEST_F(UserPaintTest, WindowDcDrawsOutsidePaint) {
  HWND h = makeTop();
  ShowWindow(h, SW_SHOW);
  UpdateWindow(h);
  HDC dc = GetDC(h);
  ASSERT_NE(dc, nullptr);
  fillRect(dc, RECT{0, 0, 5, 5}, kRed);
  EXPECT_EQ(ReleaseDC(h, dc), 1);
  EXPECT_EQ(ReleaseDC(h, dc), 0);
  EXPECT_EQ(winport_get_client_pixel(h, 4, 4), kRed);
  HDC screen = GetDC(nullptr);
  EXPECT_NE(screen, nullptr);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST_F(UserPaintTest, UpdateRegionsAccumulateAndValidate) {
  HWND h = makeTop();
  ShowWindow(h, SW_SHOW);
  UpdateWindow(h);
  static RECT painted;
  static int paints;
  paints = 0;
  handlers()[h] = [](HWND self, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    ++paints;
    PAINTSTRUCT ps;
    BeginPaint(self, &ps);
    painted = ps.rcPaint;
    EndPaint(self, &ps);
    return 0;
  };
  RECT a{10, 10, 20, 20}, b{50, 40, 60, 45};
  InvalidateRect(h, &a, FALSE);
  InvalidateRect(h, &b, FALSE);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(h, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.bottom, 45);
  ValidateRect(h, &a);
  UpdateWindow(h);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(painted.left, 50);
  EXPECT_EQ(painted.top, 40);
  EXPECT_EQ(painted.right, 60);
  EXPECT_EQ(painted.bottom, 45);
  EXPECT_FALSE(GetUpdateRect(h, &update, FALSE));
  InvalidateRect(h, nullptr, FALSE);
  ValidateRect(h, nullptr);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, h, WM_PAINT, WM_PAINT, PM_REMOVE));
  ShowWindow(h, SW_HIDE);
  InvalidateRect(h, nullptr, TRUE);  // a hidden window has nothing to paint
  EXPECT_FALSE(PeekMessageA(&msg, h, WM_PAINT, WM_PAINT, PM_REMOVE));
  PostMessageA(h, WM_PAINT, 0, 0);  // a posted WM_PAINT still gets a paint DC
  paints = 0;
  pumpPending();
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(painted.left == 0 && painted.right == 0);
}

TEST_F(UserPaintTest, EraseFlagAndAnswer) {
  HWND h = makeTop();
  ShowWindow(h, SW_SHOW);
  UpdateWindow(h);
  static LRESULT eraseAnswer;
  static BOOL fErase;
  const struct {
    BOOL erase;
    LRESULT answer;
    int erasures;
    BOOL fErase;
  } cases[] = {{TRUE, 1, 1, FALSE}, {TRUE, 0, 1, TRUE}, {FALSE, 1, 0, FALSE}};
  for (const auto &c : cases) {
    eraseAnswer = c.answer;
    handlers()[h] = [](HWND self, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_ERASEBKGND) return eraseAnswer;
      if (m != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      BeginPaint(self, &ps);
      fErase = ps.fErase;
      EndPaint(self, &ps);
      return 0;
    };
    seen().clear();
    InvalidateRect(h, nullptr, c.erase);
    UpdateWindow(h);
    EXPECT_EQ(static_cast<int>(messagesOf(h, {WM_ERASEBKGND}).size()), c.erasures);
    EXPECT_EQ(fErase, c.fErase);
  }
}

TEST_F(UserPaintTest, ChildrenShareTheInvalidationUnlessClipped) {
  const struct {
    DWORD parentStyle;
    bool childPainted;
  } cases[] = {{WS_OVERLAPPEDWINDOW, true}, {WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, false}};
  for (const auto &c : cases) {
    HWND h = makeTop("p", c.parentStyle);
    HWND child = makeChild(h, 1, RECT{0, 0, 50, 50});
    ShowWindow(h, SW_SHOW);
    UpdateWindow(h);
    seen().clear();
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    EXPECT_EQ(messagesOf(child, {WM_PAINT}).size(), c.childPainted ? 1u : 0u);
    DestroyWindow(h);
  }
}

// A WM_PAINT handler filling the whole client area with one colour.
template <COLORREF kColour>
std::optional<LRESULT> paintIn(HWND self, UINT m, WPARAM, LPARAM) {
  if (m != WM_PAINT) return std::nullopt;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(self, &ps);
  fillRect(dc, RECT{0, 0, 1000, 1000}, kColour);
  EndPaint(self, &ps);
  return 0;
}

// A child that moves away, shrinks or hides uncovers part of the sibling under it, caption included, and of their
// parent; a sibling raised above it (or it sent below) shows its covered part. Each paints that part again, so the
// screen shows what it shows after a full repaint.
TEST_F(UserPaintTest, WhatAChildUncoversIsPaintedAgain) {
  constexpr COLORREF kGreen = RGB(0, 160, 0);
  constexpr UINT kRestack = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  const struct {
    const char *what;
    void (*act)(HWND upper, HWND lower);
    COLORREF beside;  // the parent's point beside the lower child, which only the upper one covers
  } cases[] = {
      {"moved away", [](HWND w, HWND) { SetWindowPos(w, nullptr, 250, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, kWhite},
      {"shrunk", [](HWND w, HWND) { SetWindowPos(w, nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER); }, kWhite},
      {"hidden", [](HWND w, HWND) { ShowWindow(w, SW_HIDE); }, kWhite},
      {"the lower one raised", [](HWND, HWND l) { SetWindowPos(l, HWND_TOP, 0, 0, 0, 0, kRestack); }, kBlue},
      {"sent to the bottom", [](HWND w, HWND) { SetWindowPos(w, HWND_BOTTOM, 0, 0, 0, 0, kRestack); }, kBlue},
  };
  for (const auto &c : cases) {
    HWND h = makeTop("p", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
    // Made first, the upper child lies over the lower one's caption and client area and over the parent beside it.
    HWND upper = makeChild(h, 2, RECT{60, 12, 220, 160}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND lower = makeChild(h, 1, RECT{10, 10, 150, 120}, WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_CLIPSIBLINGS);
    handlers()[upper] = paintIn<kBlue>;
    handlers()[lower] = paintIn<kGreen>;
    ShowWindow(h, SW_SHOW);
    UpdateWindow(h);
    const POINT caption{30, 14}, coveredCaption{100, 14}, client{100, 80}, parent{200, 140};
    const COLORREF captionColour = winport_get_client_pixel(h, caption.x, caption.y);
    ASSERT_NE(captionColour, kBlue);
    ASSERT_EQ(winport_get_client_pixel(h, coveredCaption.x, coveredCaption.y), kBlue) << c.what;
    ASSERT_EQ(winport_get_client_pixel(h, client.x, client.y), kBlue) << c.what;
    c.act(upper, lower);
    UpdateWindow(h);
    EXPECT_EQ(winport_get_client_pixel(h, coveredCaption.x, coveredCaption.y), captionColour) << c.what;
    EXPECT_EQ(winport_get_client_pixel(h, client.x, client.y), kGreen) << c.what;
    EXPECT_EQ(winport_get_client_pixel(h, parent.x, parent.y), c.beside) << c.what;
    DestroyWindow(h);
  }
}

}  // namespace
