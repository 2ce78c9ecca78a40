// The multiple-document interface: activation with its messages, the order after a close, tile and cascade
// geometry, the maximised child in the frame's title and bar, and the window list of the Window menu.
#include <algorithm>
#include <cmath>
#include <string>

#include "user/tests/user_fixture.h"
#include "menu_tests.h"

namespace {

using usertest::seen;

HWND g_client = nullptr;

LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  seen().push_back(usertest::Seen{hwnd, msg, wParam, lParam});
  return DefFrameProcA(hwnd, g_client, msg, wParam, lParam);
}

LRESULT CALLBACK childProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  seen().push_back(usertest::Seen{hwnd, msg, wParam, lParam});
  return DefMDIChildProcA(hwnd, msg, wParam, lParam);
}

class Mdi : public usertest::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    const std::pair<const char *, WNDPROC> classes[] = {{"MdiFrame", frameProc}, {"MdiDoc", childProc}};
    for (auto [name, proc] : classes) {
      WNDCLASSA wc{};
      if (GetClassInfoA(nullptr, name, &wc)) continue;
      wc.lpfnWndProc = proc;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
      wc.lpszClassName = name;
      ASSERT_NE(RegisterClassA(&wc), 0);
    }
    bar_ = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDM_FRAME));
    windowMenu_ = GetSubMenu(bar_, 1);
    frame_ = CreateWindowExA(0, "MdiFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 800, 600,
                             nullptr, bar_, nullptr, nullptr);
    ASSERT_NE(frame_, nullptr);
    CLIENTCREATESTRUCT ccs{windowMenu_, FIRST_CHILD};
    g_client = client_ =
        CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0,
                        frame_, reinterpret_cast<HMENU>(1), nullptr, &ccs);
    ASSERT_NE(client_, nullptr);
    RECT r{};
    GetClientRect(frame_, &r);
    SendMessageA(frame_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
    SetActiveWindow(frame_);
  }
  void TearDown() override {
    if (IsWindow(frame_)) DestroyWindow(frame_);
    g_client = nullptr;
    UserTest::TearDown();
  }
  HWND child(const char *title) {
    MDICREATESTRUCTA mcs{"MdiDoc", title, nullptr, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
    return reinterpret_cast<HWND>(SendMessageA(client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  }
  HWND active(BOOL *maximized = nullptr) {
    return reinterpret_cast<HWND>(SendMessageA(client_, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
  }
  void activate(HWND h) { SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0); }
  std::string title(HWND h) {
    char text[256] = "";
    GetWindowTextA(h, text, sizeof text);
    return text;
  }
  // A child's window rectangle in the client's coordinates.
  RECT placed(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, client_, reinterpret_cast<POINT *>(&r), 2);
    return r;
  }
  std::vector<std::string> menuTexts(HMENU m) {
    std::vector<std::string> out;
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
      char text[128] = "";
      GetMenuStringA(m, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      out.push_back(text);
    }
    return out;
  }
  HWND frame_ = nullptr, client_ = nullptr;
  HMENU bar_ = nullptr, windowMenu_ = nullptr;
};

TEST_F(Mdi, ActivationTellsBothChildrenAndClosingActivatesTheNextInZOrder) {
  HWND a = child("A"), b = child("B"), c = child("C");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(active(), c);
  seen().clear();
  activate(a);
  EXPECT_EQ(active(), a);
  int toC = 0, toA = 0;
  for (const usertest::Seen &s : seen()) {
    if (s.msg != WM_MDIACTIVATE) continue;
    const bool pair = reinterpret_cast<HWND>(s.wParam) == c && reinterpret_cast<HWND>(s.lParam) == a;
    if (s.hwnd == c && pair) ++toC;
    if (s.hwnd == a && pair) ++toA;
  }
  EXPECT_EQ(toC, 1);
  EXPECT_EQ(toA, 1);
  EXPECT_EQ(GetFocus(), a);
  // Only the active child's caption is lit (tiled, so every caption shows).
  SendMessageA(client_, WM_MDITILE, MDITILE_VERTICAL, 0);
  usertest::pumpPending();
  auto captionPixel = [](HWND h) {
    HDC dc = GetWindowDC(h);
    const int y = GetSystemMetrics(SM_CYFRAME) + 3;
    const COLORREF p = GetPixel(dc, 40, y);
    ReleaseDC(h, dc);
    return p;
  };
  EXPECT_EQ(captionPixel(a), GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(captionPixel(c), GetSysColor(COLOR_INACTIVECAPTION));
  // Z-order is now A, C, B: closing A activates C, closing C activates B.
  SendMessageA(a, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(active(), c);
  SendMessageA(client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(c), 0);
  EXPECT_EQ(active(), b);
  DestroyWindow(b);
  EXPECT_EQ(active(), nullptr);
}

// A frame kept off the screen (a plotter started hidden) closes, cycles and lists its children as a shown one does.
TEST_F(Mdi, AHiddenFramesChildrenActivateInTurnAndAreListed) {
  ShowWindow(frame_, SW_HIDE);
  HWND a = child("A"), b = child("B"), c = child("C");
  ASSERT_TRUE(a && b && c);
  ASSERT_FALSE(IsWindowVisible(c));
  EXPECT_EQ(active(), c);
  SendMessageA(client_, WM_MDINEXT, reinterpret_cast<WPARAM>(c), 0);
  EXPECT_EQ(active(), b);
  const std::vector<std::string> listed = menuTexts(windowMenu_);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "&3 C"), listed.end());
  SendMessageA(b, WM_CLOSE, 0, 0);
  EXPECT_NE(active(), nullptr);
  SendMessageA(active(), WM_CLOSE, 0, 0);
  EXPECT_EQ(active(), IsWindow(a) ? a : c);
}

TEST_F(Mdi, PressesInAChildOrOnItsCaptionActivateIt) {
  HWND a = child("A"), b = child("B"), c = child("C");
  SendMessageA(client_, WM_MDITILE, MDITILE_VERTICAL, 0);
  auto press = [](POINT p) {
    winport_inject_mouse_move(p.x, p.y, 0);
    winport_inject_mouse_button(WINPORT_BUTTON_LEFT, TRUE, 0);
    winport_inject_mouse_button(WINPORT_BUTTON_LEFT, FALSE, 0);
    usertest::pumpPending();
  };
  RECT r{};
  GetClientRect(b, &r);
  POINT inside{r.right / 2, r.bottom / 2};
  ClientToScreen(b, &inside);
  press(inside);
  EXPECT_EQ(active(), b);
  GetWindowRect(a, &r);
  press(POINT{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYFRAME) + 3});  // A's caption
  EXPECT_EQ(active(), a);
  (void)c;
}

TEST_F(Mdi, NextCyclesAndSysAccelClosesTheActiveChild) {
  HWND a = child("A"), b = child("B"), c = child("C");
  SendMessageA(client_, WM_MDINEXT, 0, 0);  // C goes to the back
  EXPECT_EQ(active(), b);
  SendMessageA(client_, WM_MDINEXT, 0, 0);
  EXPECT_EQ(active(), a);
  SendMessageA(client_, WM_MDINEXT, 0, 0);
  EXPECT_EQ(active(), c);
  SendMessageA(client_, WM_MDINEXT, 0, 1);  // previous: the bottom one
  EXPECT_EQ(active(), a);
  winport_inject_key(VK_CONTROL, TRUE, 0);
  winport_inject_key(VK_F4, TRUE, 0);
  MSG msg;
  int translated = 0;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (TranslateMDISysAccel(client_, &msg)) {
      ++translated;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  winport_inject_key(VK_F4, FALSE, 0);
  winport_inject_key(VK_CONTROL, FALSE, 0);
  usertest::pumpPending();
  EXPECT_EQ(translated, 1);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_TRUE(IsWindow(b) && IsWindow(c));
}

TEST_F(Mdi, TileSideBySideAndOneAboveTheOther) {
  RECT area{};
  GetClientRect(client_, &area);
  const int w = area.right, h = area.bottom;
  HWND a = child("A"), b = child("B"), c = child("C");
  SendMessageA(client_, WM_MDITILE, MDITILE_VERTICAL, 0);
  // Topmost first: C, B, A from the left, each the full height.
  EXPECT_EQ(placed(c).left, 0);
  EXPECT_EQ(placed(b).left, w / 3);
  EXPECT_EQ(placed(a).left, 2 * (w / 3));
  EXPECT_EQ(placed(a).right - placed(a).left, w / 3);
  EXPECT_EQ(placed(b).bottom - placed(b).top, h);
  SendMessageA(client_, WM_MDITILE, MDITILE_HORIZONTAL, 0);
  EXPECT_EQ(placed(c).top, 0);
  EXPECT_EQ(placed(b).top, h / 3);
  EXPECT_EQ(placed(a).top, 2 * (h / 3));
  EXPECT_EQ(placed(a).right - placed(a).left, w);
  // Five windows side by side: two columns, the last taking three rows.
  HWND d = child("D"), e = child("E");
  SendMessageA(client_, WM_MDITILE, MDITILE_VERTICAL, 0);
  const RECT first = placed(e), last = placed(a);
  EXPECT_EQ(first.right - first.left, w / 2);
  EXPECT_EQ(first.bottom - first.top, h / 2);
  EXPECT_EQ(last.left, w / 2);
  EXPECT_EQ(last.bottom - last.top, h / 3);
  // Tiled horizontally, the same five lie in two rows: two windows side by side above, three below.
  SendMessageA(client_, WM_MDITILE, MDITILE_HORIZONTAL, 0);
  const struct {
    HWND window;
    RECT place;
  } rows[] = {{e, {0, 0, w / 2, h / 2}},
              {d, {w / 2, 0, 2 * (w / 2), h / 2}},
              {c, {0, h / 2, w / 3, 2 * (h / 2)}},
              {b, {w / 3, h / 2, 2 * (w / 3), 2 * (h / 2)}},
              {a, {2 * (w / 3), h / 2, 3 * (w / 3), 2 * (h / 2)}}};
  for (const auto &row : rows) {
    const RECT r = placed(row.window);
    EXPECT_TRUE(r.left == row.place.left && r.top == row.place.top && r.right == row.place.right &&
                r.bottom == row.place.bottom)
        << title(row.window) << " at " << r.left << "," << r.top << " to " << r.right << "," << r.bottom;
  }
}

TEST_F(Mdi, CascadeStaggersFromTheBottomWindow) {
  RECT area{};
  GetClientRect(client_, &area);
  HWND a = child("A"), b = child("B"), c = child("C");
  SendMessageA(client_, WM_MDICASCADE, 0, 0);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 1;
  const int stagger = area.bottom / (3 * step);
  EXPECT_EQ(placed(a).left, 0);
  EXPECT_EQ(placed(b).top, step);
  EXPECT_EQ(placed(c).left, 2 * step);
  EXPECT_EQ(placed(c).top, 2 * step);
  EXPECT_EQ(placed(c).right - placed(c).left, area.right - stagger * step);
  EXPECT_EQ(placed(c).bottom - placed(c).top, area.bottom - stagger * step);
  // Minimised children line up along the bottom.
  ShowWindow(a, SW_MINIMIZE);
  SendMessageA(client_, WM_MDIICONARRANGE, 0, 0);
  EXPECT_EQ(placed(a).left, 0);
  EXPECT_EQ(placed(a).top, area.bottom - GetSystemMetrics(SM_CYMINSPACING));
}

TEST_F(Mdi, MaximisedChildJoinsTheFrameTitleAndBar) {
  HWND a = child("Alpha"), b = child("Beta");
  const int items = GetMenuItemCount(bar_);
  SendMessageA(client_, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
  BOOL maximized = FALSE;
  EXPECT_EQ(active(&maximized), b);
  EXPECT_TRUE(maximized);
  EXPECT_EQ(title(frame_), "Frame - [Beta]");
  ASSERT_EQ(GetMenuItemCount(bar_), items + 4);
  EXPECT_EQ(GetSubMenu(bar_, 0), GetSystemMenu(b, FALSE));
  EXPECT_EQ(GetMenuState(bar_, 0, MF_BYPOSITION) & (MF_POPUP | MF_BITMAP), static_cast<UINT>(MF_POPUP | MF_BITMAP));
  EXPECT_EQ(GetMenuItemID(bar_, items + 3), static_cast<UINT>(SC_CLOSE));
  // The close button is drawn at the bar's right end: a face with a cross on it.
  RECT close{}, window{};
  ASSERT_TRUE(GetMenuItemRect(frame_, bar_, static_cast<UINT>(items + 3), &close));
  GetWindowRect(frame_, &window);
  EXPECT_GE(close.left, (window.left + window.right) / 2);
  HDC dc = GetWindowDC(frame_);
  int ink = 0, face = 0;
  for (int x = close.left; x < close.right; ++x)
    for (int y = close.top; y < close.bottom; ++y) {
      const COLORREF p = GetPixel(dc, x - window.left, y - window.top);
      ink += p == GetSysColor(COLOR_BTNTEXT);
      face += p == GetSysColor(COLOR_BTNFACE);
    }
  ReleaseDC(frame_, dc);
  EXPECT_GE(ink, 10);
  EXPECT_GE(face, 50);
  // The child's client area is the whole MDI client.
  RECT inner{}, client{};
  GetClientRect(b, &inner);
  GetClientRect(client_, &client);
  EXPECT_EQ(inner.right, client.right);
  EXPECT_EQ(inner.bottom, client.bottom);
  // Another child activated takes the maximised state; the title follows it and its renaming.
  activate(a);
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_FALSE(IsZoomed(b));
  EXPECT_EQ(title(frame_), "Frame - [Alpha]");
  SetWindowTextA(a, "Gamma");
  EXPECT_EQ(title(frame_), "Frame - [Gamma]");
  EXPECT_EQ(GetMenuItemCount(bar_), items + 4);
  // The bar's buttons act on the child.
  SendMessageA(frame_, WM_COMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(a));
  EXPECT_EQ(title(frame_), "Frame");
  EXPECT_EQ(GetMenuItemCount(bar_), items);
  EXPECT_EQ(GetSubMenu(bar_, 1), windowMenu_);
  // A bar destroyed while it held a maximised child's system menu leaves the child a working one.
  SendMessageA(client_, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
  HMENU other = CreateMenu();
  AppendMenuA(other, MF_STRING, CMD_OPEN, "&Open");
  SendMessageA(client_, WM_MDISETMENU, reinterpret_cast<WPARAM>(other), 0);
  EXPECT_EQ(GetSubMenu(other, 0), GetSystemMenu(a, FALSE));
  SetMenu(frame_, nullptr);
  DestroyMenu(other);
  HMENU system = GetSystemMenu(a, FALSE);
  EXPECT_TRUE(IsMenu(system));
  EXPECT_EQ(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  SetMenu(frame_, bar_);
}

TEST_F(Mdi, AClickOnTheBarsCloseButtonClosesTheMaximisedChildAndTheNextTakesItsPlace) {
  HWND a = child("Alpha");
  SendMessageA(client_, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
  // A child made while one is maximised is maximised in its place.
  HWND b = child("Beta");
  EXPECT_TRUE(IsZoomed(b));
  EXPECT_FALSE(IsZoomed(a));
  RECT close{};
  ASSERT_TRUE(GetMenuItemRect(frame_, bar_, static_cast<UINT>(GetMenuItemCount(bar_) - 1), &close));
  winport_inject_mouse_move((close.left + close.right) / 2, (close.top + close.bottom) / 2, 0);
  winport_inject_mouse_button(WINPORT_BUTTON_LEFT, TRUE, 0);
  winport_inject_mouse_button(WINPORT_BUTTON_LEFT, FALSE, 0);
  usertest::pumpPending();
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(active(), a);
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_EQ(title(frame_), "Frame - [Alpha]");
}

TEST_F(Mdi, WindowMenuListsChildrenAndMovesWithSetMenu) {
  HWND a = child("Alpha"), b = child("Beta");
  EXPECT_EQ(menuTexts(windowMenu_), (std::vector<std::string>{"&Tile", "&Cascade", "", "&1 Alpha", "&2 Beta"}));
  EXPECT_EQ(GetMenuState(windowMenu_, FIRST_CHILD + 1, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(windowMenu_, FIRST_CHILD, MF_BYCOMMAND), 0u);
  SendMessageA(frame_, WM_COMMAND, FIRST_CHILD, 0);
  EXPECT_EQ(active(), a);
  EXPECT_EQ(GetMenuState(windowMenu_, FIRST_CHILD, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  // Switching menus moves the list to the new Window pop-up.
  HMENU other = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDM_OTHER));
  HMENU otherWindow = GetSubMenu(other, 2);
  const HMENU old = reinterpret_cast<HMENU>(
      SendMessageA(client_, WM_MDISETMENU, reinterpret_cast<WPARAM>(other), reinterpret_cast<LPARAM>(otherWindow)));
  EXPECT_EQ(old, bar_);
  EXPECT_EQ(GetMenu(frame_), other);
  EXPECT_EQ(menuTexts(windowMenu_), (std::vector<std::string>{"&Tile", "&Cascade"}));
  EXPECT_EQ(menuTexts(otherWindow), (std::vector<std::string>{"&Arrange", "", "&1 Alpha", "&2 Beta"}));
  // A closed child leaves the list, and ids stay contiguous.
  SendMessageA(a, WM_CLOSE, 0, 0);
  EXPECT_EQ(menuTexts(otherWindow), (std::vector<std::string>{"&Arrange", "", "&1 Beta"}));
  EXPECT_EQ(GetWindowLongPtrA(b, GWLP_ID), FIRST_CHILD);
  SetMenu(frame_, bar_);
  DestroyMenu(other);
}

TEST_F(Mdi, MoreWindowsFollowsTheNinthChild) {
  for (int i = 0; i < 10; ++i) child(("Doc " + std::to_string(i)).c_str());
  const std::vector<std::string> texts = menuTexts(windowMenu_);
  ASSERT_EQ(texts.size(), 2u + 1u + 9u + 1u);
  EXPECT_EQ(texts[3], "&1 Doc 0");
  EXPECT_EQ(texts[11], "&9 Doc 8");
  EXPECT_EQ(texts.back(), "&More Windows...");
  EXPECT_EQ(GetMenuItemID(windowMenu_, 12), static_cast<UINT>(FIRST_CHILD + 9));
  // Headless, the chooser closes as a cancel: the active child stays.
  const HWND before = active();
  SendMessageA(frame_, WM_COMMAND, FIRST_CHILD + 9, 0);
  EXPECT_EQ(active(), before);
  EXPECT_TRUE(IsWindowEnabled(frame_));
  // With keys waiting: the list starts on the active child ("Doc 9"); Up and Enter choose "Doc 8".
  for (UINT vk : {static_cast<UINT>(VK_UP), static_cast<UINT>(VK_RETURN)}) {
    winport_inject_key(vk, TRUE, 0);
    winport_inject_key(vk, FALSE, 0);
  }
  SendMessageA(frame_, WM_COMMAND, FIRST_CHILD + 9, 0);
  EXPECT_EQ(title(active()), "Doc 8");
}

TEST_F(Mdi, CreateMdiWindowAndBadClient) {
  HWND h = CreateMDIWindowA("MdiDoc", "Made", 0, CW_USEDEFAULT, CW_USEDEFAULT, 300, 200, client_, nullptr, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetParent(h), client_);
  EXPECT_TRUE(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_MDICHILD);
  EXPECT_EQ(active(), h);
  EXPECT_EQ(CreateMDIWindowA("MdiDoc", "x", 0, 0, 0, 10, 10, frame_, nullptr, 0), nullptr);
}

// The bar of a maximised child shows the child's icon: DrawMenuBar leaves the bar as it is while the icon stays,
// and paints it again once the child shows another icon.
TEST_F(Mdi, DrawMenuBarFollowsTheMaximisedChildsIcon) {
  HWND b = child("Beta");
  SendMessageA(client_, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
  RECT icon{}, window{};
  ASSERT_TRUE(GetMenuItemRect(frame_, bar_, 0, &icon));
  GetWindowRect(frame_, &window);
  const RECT local{icon.left - window.left, icon.top - window.top, icon.right - window.left, icon.bottom - window.top};
  const auto redPixels = [&] {
    HDC dc = GetWindowDC(frame_);
    int n = 0;
    for (int x = local.left; x < local.right; ++x)
      for (int y = local.top; y < local.bottom; ++y) n += GetPixel(dc, x, y) == usertest::kRed;
    ReleaseDC(frame_, dc);
    return n;
  };
  HDC dc = GetWindowDC(frame_);
  usertest::fillRect(dc, local, usertest::kRed);
  ReleaseDC(frame_, dc);
  const int area = (local.right - local.left) * (local.bottom - local.top);
  EXPECT_TRUE(DrawMenuBar(frame_));
  EXPECT_EQ(redPixels(), area);
  SendMessageA(b, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadCursorA(nullptr, IDC_ARROW)));
  EXPECT_TRUE(DrawMenuBar(frame_));
  EXPECT_EQ(redPixels(), 0);
}

}  // namespace

namespace {

// A client made with scroll bars shows a bar only while a child lies outside it in that direction, none while a
// child is maximised; a line, the far end or a thumb position moves the children, and the bars go once all fit,
// as after a cascade.
TEST_F(Mdi, ScrollBarsShowOnlyWhileAChildLiesOutside) {
  DestroyWindow(client_);
  CLIENTCREATESTRUCT ccs{windowMenu_, FIRST_CHILD};
  g_client = client_ =
      CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0,
                      0, 0, frame_, reinterpret_cast<HMENU>(1), nullptr, &ccs);
  ASSERT_NE(client_, nullptr);
  RECT r{};
  GetClientRect(frame_, &r);
  SendMessageA(frame_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
  const auto bars = [&] { return static_cast<DWORD>(GetWindowLongA(client_, GWL_STYLE)) & (WS_HSCROLL | WS_VSCROLL); };
  EXPECT_EQ(bars(), 0u);
  HWND a = child("A");
  EXPECT_EQ(bars(), 0u);
  RECT area{};
  GetClientRect(client_, &area);
  SetWindowPos(a, nullptr, area.right - 100, 10, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(bars(), static_cast<DWORD>(WS_HSCROLL));
  const RECT before = placed(a);
  SendMessageA(client_, WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(placed(a).left, before.left - GetSystemMetrics(SM_CXHSCROLL));
  SendMessageA(client_, WM_HSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(placed(a).right, area.right);
  EXPECT_EQ(bars(), 0u);
  SetWindowPos(a, nullptr, -40, -30, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(bars(), static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL));
  SendMessageA(client_, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(-30)), 0);
  EXPECT_EQ(placed(a).top, 0);
  EXPECT_EQ(bars(), static_cast<DWORD>(WS_HSCROLL));
  ShowWindow(a, SW_MAXIMIZE);
  EXPECT_EQ(bars(), 0u);
  ShowWindow(a, SW_RESTORE);
  EXPECT_EQ(bars(), static_cast<DWORD>(WS_HSCROLL));
  // A second child put past the right edge and the bottom brings both bars; a cascade puts both inside.
  HWND b = child("B");
  SetWindowPos(b, nullptr, area.right - 100, area.bottom - 50, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(bars(), static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL));
  SendMessageA(client_, WM_MDICASCADE, 0, 0);
  EXPECT_EQ(bars(), 0u);
  // The cascade had the whole area, no bar taking room from it.
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 1;
  EXPECT_EQ(placed(b).right - placed(b).left, area.right - (area.bottom / (3 * step)) * step);
}

}  // namespace
