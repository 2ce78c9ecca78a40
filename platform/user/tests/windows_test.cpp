// Classes, creation and destruction, window words, subclassing, properties, texts and stale handles.
#include "user_fixture.h"

using namespace usertest;

namespace {

// Drives the window calls through real windows and compares what comes back: return values,
// last-error codes and the messages that reached the procedure. The fixture's recorder logs
// messages in seen(), and handlers() lets a test answer chosen messages for one handle before the
// normal handling. The log is shared by all windows of a test, so a test that studies one action
// clears it just before that action. Handles and words are checked at their limits, where a call
// has to fail without touching anything else.
class UserWindowsTest : public UserTest {};

LRESULT CALLBACK plainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

TEST_F(UserWindowsTest, ClassRegistrationRules) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = plainProc;
  wc.lpszClassName = "Plain";
  // Room for two LONGs, at offsets 0 and 4. Offset 8 is the first one outside, which the checks
  // further down rely on.
  wc.cbClsExtra = 8;
  const ATOM atom = RegisterClassA(&wc);
  ASSERT_NE(atom, 0);
  wc.lpszClassName = "PLAIN";  // names compare without case
  EXPECT_EQ(RegisterClassA(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  WNDCLASSEXA ex{};
  // One byte short of the real structure. The name is new and the procedure valid, so only the
  // size can be the cause of the refusal.
  ex.cbSize = sizeof ex - 1;
  ex.lpfnWndProc = plainProc;
  ex.lpszClassName = "Other";
  EXPECT_EQ(RegisterClassExA(&ex), 0);

  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  // The class exists here, so the failure comes from asking for a child without giving a parent.
  EXPECT_EQ(CreateWindowExA(0, "Plain", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));

  // An atom passed in place of the name selects the same class. GetClassNameA then gives the
  // spelling used at registration, 5 characters without the NUL.
  HWND h = CreateWindowExA(0, MAKEINTATOM(atom), "by atom", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  char name[32];
  EXPECT_EQ(GetClassNameA(h, name, sizeof name), 5);
  EXPECT_STREQ(name, "Plain");
  EXPECT_EQ(SetClassLongA(h, 4, 77), 0u);
  EXPECT_EQ(GetClassLongA(h, 4), 77u);
  EXPECT_EQ(GetClassLongA(h, 8), 0u);  // past the class bytes
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  // A class stays registered while a window of it exists, so the window has to be destroyed before
  // the second attempt can succeed.
  EXPECT_FALSE(UnregisterClassA("Plain", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClassA("Plain", nullptr));
}

TEST_F(UserWindowsTest, CreationSendsItsMessagesInsideTheCall) {
  HWND h = makeTop("Caption");
  ASSERT_NE(h, nullptr);
  const std::vector<UINT> expected = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
  EXPECT_EQ(messagesOf(h, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}), expected);
  char text[32];
  EXPECT_EQ(GetWindowTextA(h, text, sizeof text), 7);  // set by DefWindowProcA on WM_NCCREATE
  EXPECT_STREQ(text, "Caption");
  EXPECT_FALSE(IsWindowVisible(h));
}

TEST_F(UserWindowsTest, CreationFailsWhenTheWindowRefuses) {
  // The two messages refuse in different ways: WM_NCCREATE by answering FALSE, WM_CREATE by
  // answering -1.
  const struct {
    UINT refusing;
    LRESULT answer;
  } cases[] = {{WM_NCCREATE, FALSE}, {WM_CREATE, -1}};
  for (const auto &c : cases) {
    registerRecorder();
    seen().clear();
    // The handler is installed by the CBT hook, the first moment the handle exists.
    static UINT refusing;
    // Static because the hook is a plain function pointer and its lambda can capture nothing. Both
    // values are therefore assigned again in each round.
    static LRESULT answer;
    refusing = c.refusing;
    answer = c.answer;
    HHOOK hook = SetWindowsHookExA(
        WH_CBT,
        [](int code, WPARAM w, LPARAM l) -> LRESULT {
          // The new handle arrives in wParam before WM_NCCREATE is sent, so the handler is in
          // place for both refusals.
          if (code == HCBT_CREATEWND)
            handlers()[reinterpret_cast<HWND>(w)] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
              // Only the refusing message gets an answer; nullopt leaves the others to the usual
              // handling.
              if (m == refusing) return answer;
              return std::nullopt;
            };
          return CallNextHookEx(nullptr, code, w, l);
        },
        nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    HWND h = CreateWindowExA(0, "Recorder", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Removed before the checks, since a failing ASSERT below would leave the test with the hook
    // still installed.
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(h, nullptr) << c.refusing;
    // The call returned no handle, so the log is the only place to learn it. Its last entry must
    // be WM_NCDESTROY, which shows that the half-made window was taken down completely.
    ASSERT_FALSE(seen().empty());
    EXPECT_EQ(seen().back().msg, static_cast<UINT>(WM_NCDESTROY)) << c.refusing;
    EXPECT_FALSE(IsWindow(seen().back().hwnd));
  }
}

TEST_F(UserWindowsTest, DestroyTakesChildrenAndOwnedWindowsAlong) {
  HWND top = makeTop();
  HWND child = makeChild(top, 1, RECT{0, 0, 50, 50});
  HWND grandchild = makeChild(child, 2, RECT{0, 0, 10, 10});
  HWND owned = CreateWindowExA(0, "Recorder", "owned", WS_POPUP, 0, 0, 10, 10, child, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top && child && grandchild && owned);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);  // the owner is the top-level window of the one given
  // Drops the creation messages, so that the log holds the destruction alone.
  seen().clear();
  ASSERT_TRUE(DestroyWindow(top));
  for (HWND h : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen &s : seen())
    if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) order.emplace_back(s.hwnd, s.msg);
  // The owned window goes first and completely. In the tree itself WM_DESTROY travels from parent
  // to child, while WM_NCDESTROY comes back from the innermost child to the top.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {owned, WM_DESTROY},      {owned, WM_NCDESTROY},      {top, WM_DESTROY},     {child, WM_DESTROY},
      {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
}

TEST_F(UserWindowsTest, StaleHandlesFailCleanlyAndAreNotReused) {
  HWND h = makeTop();
  ASSERT_TRUE(DestroyWindow(h));
  // A style of 0 could also be a valid answer, so the error code is cleared first to prove that
  // the read failed.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongA(h, GWL_STYLE), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(DestroyWindow(h));
  EXPECT_FALSE(SetWindowTextA(h, "x"));
  EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
  EXPECT_FALSE(ShowWindow(h, SW_SHOW));
  RECT r;
  EXPECT_FALSE(GetWindowRect(h, &r));
  // Creating and destroying 50 windows gives the handle table ample chance to reuse the freed
  // slot; the old handle value must not come back.
  for (int i = 0; i < 50; ++i) {
    HWND other = makeTop();
    EXPECT_NE(other, h);
    DestroyWindow(other);
  }
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(UserWindowsTest, WindowWordsAndStyles) {
  HWND h = makeTop();
  HWND c = makeChild(h, 42, RECT{0, 0, 5, 5});
  EXPECT_EQ(SetWindowLongA(h, 4, 0x12345678), 0);
  EXPECT_EQ(GetWindowLongA(h, 4), 0x12345678);
  EXPECT_EQ(GetWindowLongA(h, 5), 0);  // 8 extra bytes: a LONG at 5 would end past them
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  // The LONG written at offset 4 is the upper half of the 64-bit word at 0 on a little-endian
  // machine. The lower half was never written, so the old value is 0x12345678 shifted left by 32.
  EXPECT_EQ(SetWindowLongPtrA(h, 0, 0x1122334455667788), 0x12345678LL << 32);
  EXPECT_EQ(GetWindowLongPtrA(h, 0), 0x1122334455667788);
  EXPECT_EQ(GetWindowLongA(c, GWL_ID), 42);
  EXPECT_EQ(GetDlgCtrlID(c), 42);
  EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrA(c, GWL_HWNDPARENT)), h);
  SetWindowLongA(h, GWL_USERDATA, -7);
  EXPECT_EQ(GetWindowLongA(h, GWL_USERDATA), -7);
  seen().clear();
  // Kept to show that writing the extended style leaves the ordinary style alone.
  const LONG style = GetWindowLongA(h, GWL_STYLE);
  EXPECT_EQ(SetWindowLongA(h, GWL_EXSTYLE, WS_EX_TOOLWINDOW), 0);
  EXPECT_EQ(messagesOf(h, {WM_STYLECHANGING, WM_STYLECHANGED}), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_EQ(GetWindowLongA(h, GWL_EXSTYLE), WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindowLongA(h, GWL_STYLE), style);
}

// Answers WM_USER itself and hands other messages to the procedure kept in the window's "old"
// property. That property must be set before this procedure is installed, or there is nothing to
// pass messages to.
LRESULT CALLBACK upperProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) return 1000 + static_cast<LRESULT>(w);
  return CallWindowProcA(reinterpret_cast<WNDPROC>(GetPropA(h, "old")), h, m, w, l);
}

TEST_F(UserWindowsTest, SubclassingThroughThe32BitWords) {
  HWND h = makeTop();
  // This answer is reachable only if the upper procedure passes the message down: 2 becomes 2002.
  handlers()[h] = [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER + 1) return 2000 + static_cast<LRESULT>(w);
    return std::nullopt;
  };
  // The old procedure comes back as a 32-bit value that CallWindowProcA understands.
  const LONG old = SetWindowLongA(h, GWL_WNDPROC, static_cast<LONG>(GetWindowLongA(h, GWL_WNDPROC)));
  ASSERT_NE(old, 0);
  // The handle is negative as a LONG, so widening fills the upper bits with ones. resolveProc
  // accepts that form as well.
  SetPropA(h, "old", reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(old)));
  SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(upperProc));
  EXPECT_EQ(SendMessageA(h, WM_USER, 1, 0), 1001);
  EXPECT_EQ(SendMessageA(h, WM_USER + 1, 2, 0), 2002);  // passed down to the recorder
  EXPECT_EQ(SetWindowLongA(h, GWL_WNDPROC, old), GetWindowLongA(h, GWL_WNDPROC));
  // With the recorder back in place nobody adds 1000 any more, and the handler above ignores
  // WM_USER.
  EXPECT_EQ(SendMessageA(h, WM_USER, 1, 0), 0);
  // A null procedure calls nothing; had the recorder been reached, the result would be 2003.
  EXPECT_EQ(CallWindowProcA(nullptr, h, WM_USER + 1, 3, 0), 0);
}

TEST_F(UserWindowsTest, PropertiesAndTexts) {
  HWND h = makeTop("one");
  EXPECT_TRUE(SetPropA(h, "Key", reinterpret_cast<HANDLE>(5)));
  EXPECT_EQ(GetPropA(h, "KEY"), reinterpret_cast<HANDLE>(5));
  // Integer atoms are accepted as property names too and live beside the string names.
  EXPECT_TRUE(SetPropA(h, MAKEINTATOM(0x1234), reinterpret_cast<HANDLE>(6)));
  EXPECT_EQ(GetPropA(h, MAKEINTATOM(0x1234)), reinterpret_cast<HANDLE>(6));
  EXPECT_EQ(RemovePropA(h, "key"), reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(GetPropA(h, "Key"), nullptr);
  EXPECT_TRUE(SetWindowTextA(h, "a longer title"));
  EXPECT_EQ(GetWindowTextLengthA(h), 14);
  char small[5];
  // Five bytes hold four characters and the NUL, so the 14-character title is cut to "a lo".
  EXPECT_EQ(GetWindowTextA(h, small, sizeof small), 4);
  EXPECT_STREQ(small, "a lo");
}

}  // namespace
