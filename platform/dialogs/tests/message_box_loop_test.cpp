// The modal loop of a message box: its owner disabled, the queue served through the message-filter hooks.
#include "user/display_link.h"
#include "user/tests/user_fixture.h"

using namespace usertest;

namespace {

class UserMessageBoxTest : public UserTest {};

// A message box disables its owner while it is open and serves what is waiting, each message offered to the
// message-filter hooks with MSGF_MESSAGEBOX.
TEST_F(UserMessageBoxTest, DisablesTheOwnerAndServesTheQueue) {
  HWND frame = makeTop("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND doc = makeChild(frame, 1, RECT{0, 0, 50, 50});
  pumpPending();
  static std::vector<int> codes;
  static bool ownerDisabledInBox;
  static HWND owner;
  codes.clear();
  owner = frame;
  HHOOK hook = SetWindowsHookExA(
      WH_MSGFILTER,
      [](int code, WPARAM w, LPARAM l) -> LRESULT {
        codes.push_back(code);
        ownerDisabledInBox = !IsWindowEnabled(owner);
        return CallNextHookEx(nullptr, code, w, l);
      },
      nullptr, GetCurrentThreadId());
  InvalidateRect(doc, nullptr, TRUE);
  PostMessageA(frame, WM_USER, 0, 0);
  seen().clear();
  EXPECT_EQ(MessageBoxA(doc, "text", "caption", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(codes, (std::vector<int>{MSGF_MESSAGEBOX, MSGF_MESSAGEBOX}));
  EXPECT_TRUE(ownerDisabledInBox);
  EXPECT_TRUE(IsWindowEnabled(frame));
  EXPECT_EQ(messagesOf(frame, {WM_USER, WM_ENABLE}), (std::vector<UINT>{WM_ENABLE, WM_USER, WM_ENABLE}));
  EXPECT_EQ(messagesOf(doc, {WM_PAINT}).size(), 1u);
}

// On a display too, a box over a hidden window is seen by nobody: it answers itself with its default button at once
// instead of waiting for a person (who, were it to wait, presses Cancel after a while here).
TEST_F(UserMessageBoxTest, ABoxOverAHiddenWindowAnswersItselfOnADisplay) {
  const wp::user::DisplayLink before = wp::user::displayLink();
  wp::user::DisplayLink shown = before;
  shown.present = [] { return true; };
  wp::user::setDisplayLink(shown);
  HWND hidden = makeTop("hidden", WS_OVERLAPPEDWINDOW);
  const UINT_PTR person = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
          PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
          return TRUE;
        },
        0);
  });
  EXPECT_EQ(MessageBoxA(hidden, "text", "caption", MB_OKCANCEL), IDOK);
  KillTimer(nullptr, person);
  wp::user::setDisplayLink(before);
}

}  // namespace
