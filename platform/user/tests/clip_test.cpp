// Where window DCs draw: the update region of a paint, and children and siblings kept out by the clip styles.
#include "user_fixture.h"

using namespace usertest;

namespace {

class UserClipTest : public UserTest {};

void fill(HWND h, RECT r, COLORREF color) {
  HDC dc = GetDC(h);
  fillRect(dc, r, color);
  ReleaseDC(h, dc);
}

// A WM_PAINT handler that fills everything red, within a clip of its own (the left 20 columns) when ownClip is set.
bool ownClip = false;
std::optional<LRESULT> paintRed(HWND self, UINT m, WPARAM, LPARAM) {
  if (m != WM_PAINT) return std::nullopt;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(self, &ps);
  if (ownClip) {
    HRGN r = CreateRectRgn(0, 0, 20, 400);
    SelectClipRgn(dc, r);
    DeleteObject(r);
  }
  fillRect(dc, RECT{0, 0, 400, 400}, kRed);
  EndPaint(self, &ps);
  return 0;
}

struct Probe {
  int x, y;
  COLORREF expected;
};

void expectPixels(HWND h, std::initializer_list<Probe> probes, const char *what) {
  for (const Probe &p : probes)
    EXPECT_EQ(winport_get_client_pixel(h, p.x, p.y), p.expected) << what << " at " << p.x << "," << p.y;
}

// The parent paints red over everything (by GetDC, or in WM_PAINT after an invalidation without erasing).
TEST_F(UserClipTest, ClipChildrenKeepsTheChildsPixels) {
  const struct {
    const char *what;
    DWORD parentStyle;
    DWORD childStyle;
    bool paint;
    COLORREF insideChild;
  } cases[] = {
      {"GetDC, clip children", WS_CLIPCHILDREN, WS_VISIBLE, false, kBlue},
      {"GetDC, no clip", 0, WS_VISIBLE, false, kRed},
      {"GetDC, hidden child", WS_CLIPCHILDREN, 0, false, kRed},
      {"BeginPaint, clip children", WS_CLIPCHILDREN, WS_VISIBLE, true, kBlue},
      {"BeginPaint, no clip", 0, WS_VISIBLE, true, kRed},
  };
  for (const auto &c : cases) {
    HWND h = makeTop("p", WS_OVERLAPPEDWINDOW | c.parentStyle);
    HWND child = makeChild(h, 1, RECT{20, 20, 60, 60}, WS_CHILD | c.childStyle);
    ownClip = false;
    handlers()[h] = paintRed;
    ShowWindow(h, SW_SHOW);
    UpdateWindow(h);
    fill(h, RECT{0, 0, 400, 400}, kWhite);
    fill(child, RECT{0, 0, 40, 40}, kBlue);  // drawn on the surface even when the child is hidden
    if (c.paint) {
      InvalidateRect(h, nullptr, FALSE);
      UpdateWindow(h);
    } else {
      fill(h, RECT{0, 0, 400, 400}, kRed);
    }
    expectPixels(h, {{10, 10, kRed}, {20, 20, c.insideChild}, {59, 59, c.insideChild}, {60, 60, kRed}}, c.what);
    DestroyWindow(h);
  }
}

// Two overlapping children, the earlier one on top; the lower one (or its own child) fills itself red.
TEST_F(UserClipTest, ClipSiblingsKeepsOutTheSiblingsAbove) {
  const struct {
    const char *what;
    DWORD lowerStyle;  // both children's
    bool drawWithGrandchild;
    bool drawUpper;
    COLORREF overlap;
  } cases[] = {
      {"lower, clip siblings", WS_CLIPSIBLINGS, false, false, kBlue},
      {"lower, no clip", 0, false, false, kRed},
      {"grandchild of a clipping lower", WS_CLIPSIBLINGS, true, false, kBlue},
      {"grandchild of a lower without clip", 0, true, false, kRed},
      {"upper, clip siblings", WS_CLIPSIBLINGS, false, true, kRed},
  };
  for (const auto &c : cases) {
    HWND h = makeTop("p");
    ShowWindow(h, SW_SHOW);
    UpdateWindow(h);
    HWND upper = makeChild(h, 2, RECT{30, 30, 70, 70}, WS_CHILD | WS_VISIBLE | c.lowerStyle);
    HWND lower = makeChild(h, 1, RECT{10, 10, 50, 50}, WS_CHILD | WS_VISIBLE | c.lowerStyle);
    HWND grandchild = makeChild(lower, 3, RECT{0, 0, 40, 40});
    UpdateWindow(h);
    fill(c.drawUpper ? lower : upper, RECT{0, 0, 40, 40}, kBlue);
    HWND drawer = c.drawUpper ? upper : c.drawWithGrandchild ? grandchild : lower;
    fill(drawer, RECT{-100, -100, 100, 100}, kRed);
    expectPixels(h,
                 {{35, 35, c.overlap},
                  {49, 49, c.overlap},
                  {15, 15, c.drawUpper ? kBlue : kRed},
                  {65, 65, c.drawUpper ? kRed : kBlue},
                  {5, 5, kWhite},
                  {55, 20, kWhite}},
                 c.what);
    DestroyWindow(h);
  }
}

// An L-shaped invalidation: WM_PAINT fills everything, optionally narrowed further by the program's own clip.
TEST_F(UserClipTest, PaintChangesOnlyTheUpdateRegion) {
  const struct {
    const char *what;
    bool ownClip;
    std::initializer_list<Probe> probes;
  } cases[] = {
      {"update region",
       false,
       {{10, 10, kRed},
        {59, 29, kRed},
        {29, 59, kRed},
        {40, 40, kWhite},
        {59, 59, kWhite},
        {9, 10, kWhite},
        {60, 10, kWhite},
        {10, 60, kWhite}}},
      {"update region and SelectClipRgn",
       true,
       {{10, 10, kRed}, {19, 59, kRed}, {20, 10, kWhite}, {29, 59, kWhite}, {40, 40, kWhite}, {5, 5, kWhite}}},
  };
  for (const auto &c : cases) {
    ownClip = c.ownClip;
    HWND h = makeTop();
    ShowWindow(h, SW_SHOW);
    UpdateWindow(h);
    handlers()[h] = paintRed;
    const RECT bar{10, 10, 60, 30}, leg{10, 30, 30, 60};
    InvalidateRect(h, &bar, FALSE);
    InvalidateRect(h, &leg, FALSE);
    UpdateWindow(h);
    expectPixels(h, c.probes, c.what);
    DestroyWindow(h);
  }
}

// A child reaching past its parent's client area (as a maximised MDI child's frame does) shows only within it: the
// parent's window DC still draws its frame there (here its vertical scroll bar), and the child keeps its pixels.
TEST_F(UserClipTest, AChildReachingPastTheClientAreaLeavesTheFrameToItsParent) {
  HWND h = makeTop("p", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VSCROLL);
  ShowWindow(h, SW_SHOW);
  UpdateWindow(h);
  RECT client{};
  GetClientRect(h, &client);
  HWND child = makeChild(h, 1, RECT{-4, -4, client.right + 4, client.bottom + 4});
  UpdateWindow(h);
  fill(child, RECT{0, 0, client.right + 8, client.bottom + 8}, kBlue);
  HDC dc = GetWindowDC(h);
  fillRect(dc, RECT{0, 0, 2000, 2000}, kRed);
  ReleaseDC(h, dc);
  expectPixels(h,
               {{client.right - 1, 10, kBlue},
                {client.right, 10, kRed},
                {client.right + 3, 10, kRed},
                {10, client.bottom - 1, kBlue},
                {-1, 10, kRed}},
               "window DC over a child reaching past the client area");
  DestroyWindow(h);
}

}  // namespace
