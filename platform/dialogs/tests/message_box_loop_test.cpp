// The modal loop of a message box: its owner disabled, the queue served through the message-filter hooks.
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

}  // namespace
