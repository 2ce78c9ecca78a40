// The window tree: order, re-parenting, enumeration (with windows destroyed during it) and lookup.
#include "user_fixture.h"

using namespace usertest;

namespace {

// Checks how windows relate to one another: sibling links, parents, enumeration and lookup by
// class or title. The tests build their windows with makeTop and makeChild and compare the
// returned handles directly, so the order of creation decides many of the expected results.
// Windows left at the end of a test are destroyed by the fixture's TearDown.
class UserTreeTest : public UserTest {};

TEST_F(UserTreeTest, ChildrenInCreationOrder) {
  HWND top = makeTop();
  HWND a = makeChild(top, 1, RECT{0, 0, 5, 5});
  HWND b = makeChild(top, 2, RECT{0, 0, 5, 5});
  HWND c = makeChild(top, 3, RECT{0, 0, 5, 5});
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  EXPECT_EQ(GetParent(a), top);
  EXPECT_EQ(GetParent(top), nullptr);
  EXPECT_EQ(GetAncestor(a, GA_PARENT), top);
  // For a top-level window GetParent gives null, while GA_PARENT gives the desktop window.
  EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(IsChild(top, a));
  EXPECT_FALSE(IsChild(a, top));
  EXPECT_EQ(GetWindow(a, 99), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_GW_COMMAND));
}

TEST_F(UserTreeTest, EnumChildWindowsSurvivesDestruction) {
  HWND top = makeTop();
  std::vector<HWND> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(makeChild(top, i, RECT{0, 0, 5, 5}));
  HWND grandchild = makeChild(kids[0], 9, RECT{0, 0, 2, 2});
  struct State {
    std::vector<HWND> visited;
    std::vector<HWND> kids;
  } state{{}, kids};
  // Each callback destroys the window after the one it is given, as an MDI close loop may.
  EXPECT_TRUE(EnumChildWindows(
      top,
      [](HWND h, LPARAM l) -> BOOL {
        auto *s = reinterpret_cast<State *>(l);
        s->visited.push_back(h);
        // kids[1] goes before its turn and must be skipped; kids[2] destroys itself inside its own
        // callback, and the walk must still reach kids[3].
        if (h == s->kids[0]) DestroyWindow(s->kids[1]);
        if (h == s->kids[2]) DestroyWindow(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&state)));
  // The walk is depth first, so the grandchild under kids[0] comes before kids[2].
  EXPECT_EQ(state.visited, (std::vector<HWND>{kids[0], grandchild, kids[2], kids[3]}));
  state.visited.clear();
  // A callback returning FALSE ends the walk after one window and becomes the result of
  // EnumChildWindows.
  EXPECT_FALSE(EnumChildWindows(
      top,
      [](HWND h, LPARAM l) -> BOOL {
        reinterpret_cast<State *>(l)->visited.push_back(h);
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&state)));
  EXPECT_EQ(state.visited.size(), 1u);
}

TEST_F(UserTreeTest, SetParentKeepsRelativeCoordinates) {
  HWND a = makeTop("a", WS_POPUP, RECT{100, 100, 300, 300});
  HWND b = makeTop("b", WS_POPUP, RECT{400, 400, 600, 600});
  HWND child = makeChild(a, 1, RECT{10, 20, 30, 40});
  EXPECT_EQ(SetParent(child, b), a);
  EXPECT_EQ(GetParent(child), b);
  RECT r;
  GetWindowRect(child, &r);
  // The child keeps its offset (10, 20). A popup without a border has its client area at its own
  // corner, so under b at (400, 400) the child lands at (410, 420).
  EXPECT_EQ(r.left, 410);
  EXPECT_EQ(r.top, 420);
  EXPECT_EQ(SetParent(b, child), nullptr);  // a window cannot go under its own descendant
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(UserTreeTest, FindWindowByClassAndTitle) {
  HWND a = makeTop("Korvex Help");
  HWND b = makeTop("Other");
  // Both class and title match without regard to case.
  EXPECT_EQ(FindWindowA("recorder", "korvex help"), a);
  EXPECT_EQ(FindWindowA(nullptr, "Other"), b);
  EXPECT_EQ(FindWindowA("Recorder", "Missing"), nullptr);
  EXPECT_EQ(FindWindowExA(nullptr, b, "Recorder", nullptr), a);  // b was created last, so it is above a
  HWND child = makeChild(a, 3, RECT{0, 0, 5, 5});
  EXPECT_EQ(FindWindowExA(a, nullptr, "Recorder", "child"), child);
  std::vector<HWND> all;
  EnumWindows(
      [](HWND h, LPARAM l) -> BOOL {
        reinterpret_cast<std::vector<HWND> *>(l)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  // Only top-level windows are listed, the topmost first, so the child is absent. The exact match
  // also needs earlier tests to have left no windows behind.
  EXPECT_EQ(all, (std::vector<HWND>{b, a}));
}

}  // namespace
