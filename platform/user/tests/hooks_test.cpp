// Thread hooks: call order with several hooks, CallNextHookEx, swallowing, and the CBT, message-filter and
// get-message hooks.
#include "user_fixture.h"

using namespace usertest;

namespace {

// Thread hooks are installed on the calling thread, driven by injected keys, message-filter calls
// or window operations, and judged by which hooks ran and what reached the window. The key hooks
// append to a shared log, g_calls, and pass on through handles kept in globals, since a hook
// procedure receives no user pointer. A test must clear that log before use and remove its hooks
// at the end, because they stay on the thread otherwise. Lambdas used as hooks cannot capture, so
// their state is global or static.
class UserHooksTest : public UserTest {};

std::vector<std::string> g_calls;
HHOOK g_first, g_second;
bool g_swallow;

// Logs its name with wParam, which is the virtual key for a keyboard hook: VK_F1 is 112, giving
// "first112".
LRESULT CALLBACK firstHook(int code, WPARAM w, LPARAM l) {
  g_calls.push_back("first" + std::to_string(w));
  return CallNextHookEx(g_first, code, w, l);
}

LRESULT CALLBACK secondHook(int code, WPARAM w, LPARAM l) {
  g_calls.push_back("second" + std::to_string(w));
  // A nonzero result without CallNextHookEx discards the key and also keeps it from the older
  // hooks.
  if (g_swallow && code == HC_ACTION) return 1;
  return CallNextHookEx(g_second, code, w, l);
}

TEST_F(UserHooksTest, KeyboardHooksRunNewestFirstAndCanSwallow) {
  HWND h = makeTop("k", WS_POPUP | WS_VISIBLE);
  SetFocus(h);
  // Creation and focus messages are drained before the hooks go in, so the log holds just the
  // injected keys.
  pumpPending();
  g_calls.clear();
  g_swallow = false;
  g_first = SetWindowsHookExA(WH_KEYBOARD, firstHook, nullptr, GetCurrentThreadId());
  g_second = SetWindowsHookExA(WH_KEYBOARD, secondHook, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(g_first && g_second);
  seen().clear();
  winport_inject_key(VK_F1, TRUE, 0);
  pumpPending();
  // The hook installed last runs first, and the older one runs because secondHook passes the call
  // on.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"second112", "first112"}));
  EXPECT_EQ(messagesOf(h, {WM_KEYDOWN}).size(), 1u);
  g_calls.clear();
  g_swallow = true;
  winport_inject_key(VK_F1, FALSE, 0);
  pumpPending();
  // No "first112" here: swallowing ends the chain at the newer hook.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"second112"}));
  EXPECT_TRUE(messagesOf(h, {WM_KEYUP}).empty());  // swallowed
  EXPECT_TRUE(UnhookWindowsHookEx(g_second));
  EXPECT_FALSE(UnhookWindowsHookEx(g_second));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
  g_calls.clear();
  winport_inject_key(VK_F2, TRUE, 0);
  pumpPending();
  // g_swallow is still true, but secondHook is gone, so the key reaches firstHook.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first113"}));
  UnhookWindowsHookEx(g_first);
  winport_inject_key(VK_F2, FALSE, 0);
  pumpPending();
}

TEST_F(UserHooksTest, HookThatUnhooksItselfStillPassesOn) {
  g_calls.clear();
  g_first = SetWindowsHookExA(WH_MSGFILTER, firstHook, nullptr, GetCurrentThreadId());
  g_second = SetWindowsHookExA(
      WH_MSGFILTER,
      [](int code, WPARAM w, LPARAM l) -> LRESULT {
        g_calls.push_back("self");
        // The hook removes itself before passing on, yet CallNextHookEx must still find the older
        // hook from the removed handle. The second filter call then skips it, so the log reads
        // self, first0, first0.
        UnhookWindowsHookEx(g_second);
        return CallNextHookEx(g_second, code, w, l);
      },
      nullptr, GetCurrentThreadId());
  MSG msg{};
  EXPECT_FALSE(CallMsgFilterA(&msg, MSGF_DIALOGBOX));
  EXPECT_FALSE(CallMsgFilterA(&msg, MSGF_DIALOGBOX));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"self", "first0", "first0"}));
  UnhookWindowsHookEx(g_first);
}

TEST_F(UserHooksTest, MessageFilterHooksSeeTheCode) {
  static std::vector<int> codes;
  codes.clear();
  HHOOK h = SetWindowsHookExA(
      WH_MSGFILTER,
      [](int code, WPARAM, LPARAM l) -> LRESULT {
        codes.push_back(code);
        // The result of the hook becomes the result of CallMsgFilterA: true for the key message,
        // false for WM_CHAR.
        return reinterpret_cast<MSG *>(l)->message == WM_KEYDOWN;
      },
      nullptr, GetCurrentThreadId());
  MSG key{nullptr, WM_KEYDOWN, VK_F1, 0, 0, {}};
  MSG other{nullptr, WM_CHAR, 'a', 0, 0, {}};
  EXPECT_TRUE(CallMsgFilterA(&key, MSGF_DIALOGBOX));
  EXPECT_FALSE(CallMsgFilterA(&other, MSGF_MENU));
  EXPECT_EQ(codes, (std::vector<int>{MSGF_DIALOGBOX, MSGF_MENU}));
  UnhookWindowsHookEx(h);
}

TEST_F(UserHooksTest, CbtHookCanRefuseCreationAndActivation) {
  registerRecorder();
  // Holds the single CBT code to refuse; the steps below change it while the same hook stays
  // installed.
  static int refuse;
  HHOOK h = SetWindowsHookExA(
      WH_CBT,
      [](int code, WPARAM w, LPARAM l) -> LRESULT {
        if (code == refuse) return 1;
        return CallNextHookEx(nullptr, code, w, l);
      },
      nullptr, GetCurrentThreadId());
  refuse = HCBT_CREATEWND;
  EXPECT_EQ(makeTop("refused"), nullptr);
  refuse = HCBT_ACTIVATE;
  HWND w = makeTop("shown", WS_POPUP);
  ShowWindow(w, SW_SHOW);
  // Refusing activation does not fail the call here; the window just must not become active.
  EXPECT_NE(GetActiveWindow(), w);
  refuse = HCBT_DESTROYWND;
  EXPECT_FALSE(DestroyWindow(w));
  EXPECT_TRUE(IsWindow(w));
  // CBT codes are not negative, so -1 refuses nothing and the window can be destroyed again.
  refuse = -1;
  UnhookWindowsHookEx(h);
}

TEST_F(UserHooksTest, GetMessageHookSeesAndMayChangeMessages) {
  HHOOK h = SetWindowsHookExA(
      WH_GETMESSAGE,
      [](int, WPARAM removal, LPARAM l) -> LRESULT {
        auto *msg = reinterpret_cast<MSG *>(l);
        // wParam tells a peek from a removal. The message is changed on removal alone, so the
        // first PeekMessageA sees 1 and leaves it queued, and the second gets 99.
        if (msg->message == WM_USER && removal == PM_REMOVE) msg->wParam = 99;
        return 0;
      },
      nullptr, GetCurrentThreadId());
  PostThreadMessageA(GetCurrentThreadId(), WM_USER, 1, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 99u);
  UnhookWindowsHookEx(h);
}

TEST_F(UserHooksTest, OnlyThreadHooksOfTheCallingThread) {
  // Each row must fail for its own reason: thread 0 asks for a global hook, WH_KEYBOARD_LL is a
  // low-level one, 42 is no hook type, and the last names a thread other than the caller.
  const struct {
    int type;
    DWORD thread;
    DWORD error;
  } cases[] = {
      {WH_KEYBOARD, 0, ERROR_NOT_SUPPORTED},
      {WH_KEYBOARD_LL, GetCurrentThreadId(), ERROR_NOT_SUPPORTED},
      {42, GetCurrentThreadId(), ERROR_INVALID_HOOK_FILTER},
      {WH_MOUSE, GetCurrentThreadId() + 100000, ERROR_INVALID_THREAD_ID},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(SetWindowsHookExA(c.type, firstHook, nullptr, c.thread), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

}  // namespace
