// The edit control's cut, copy and paste through the shared clipboard, by message and by Ctrl+X/C/V.
#include <cstring>

#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

class EditClipboard : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Modeless, so creation returns and the test body can drive the edits itself.
    dlg_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
    ShowWindow(dlg_, SW_SHOW);
  }
  void TearDown() override {
    // Destroyed while the fixture is still set up, so the closing messages still reach a live
    // test.
    DestroyWindow(dlg_);
    DialogTest::TearDown();
  }
  HWND make(DWORD style, const char *text) {
    return CreateWindowExA(0, "Edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, 5, 5, 120, 60, dlg_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(500)), nullptr, nullptr);
  }
  static std::string text(HWND edit) {
    char buffer[256];
    GetWindowTextA(edit, buffer, sizeof buffer);
    return buffer;
  }
  static std::string clipboard() {
    // The bracketed markers make a clipboard that would not open, or one without text, show up as
    // such in a failed comparison.
    if (!OpenClipboard(nullptr)) return "<not open>";
    HGLOBAL h = GetClipboardData(CF_TEXT);
    // The text is copied into the string while the block is locked; the handle belongs to the
    // clipboard and must not be used after closing it.
    std::string out = h ? static_cast<const char *>(GlobalLock(h)) : "<none>";
    if (h) GlobalUnlock(h);
    CloseClipboard();
    return out;
  }
  // Takes an uppercase letter, whose character code equals its virtual-key code. Ctrl stays down
  // around the whole key press, and pumping afterwards delivers the input before the caller checks
  // the result.
  static void control(char key) {
    winport_inject_key(VK_CONTROL, TRUE, 0);
    winport_inject_key(static_cast<UINT>(key), TRUE, 0);
    winport_inject_key(static_cast<UINT>(key), FALSE, 0);
    winport_inject_key(VK_CONTROL, FALSE, 0);
    usertest::pumpPending();
  }
  HWND dlg_ = nullptr;
};

TEST_F(EditClipboard, MessagesCutCopyAndPaste) {
  HWND edit = make(ES_MULTILINE, "one\r\ntwo three");
  // CR and LF count as one position each: 3 + 2 + 3 = 8 ends just after "two".
  SendMessageA(edit, EM_SETSEL, 0, 8);
  SendMessageA(edit, WM_COPY, 0, 0);
  EXPECT_EQ(clipboard(), "one\r\ntwo");
  EXPECT_EQ(text(edit), "one\r\ntwo three");
  SendMessageA(edit, EM_SETSEL, 8, 14);
  SendMessageA(edit, WM_CUT, 0, 0);
  EXPECT_EQ(clipboard(), " three");
  EXPECT_EQ(text(edit), "one\r\ntwo");
  SendMessageA(edit, EM_SETSEL, 0, 0);
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(text(edit), " threeone\r\ntwo");
  // A single-line edit pastes the first line; bare line feeds on the clipboard count as line ends.
  HWND single = make(0, "x");
  HWND other = make(0, "a\nb");
  SendMessageA(other, EM_SETSEL, 0, -1);
  SendMessageA(other, WM_COPY, 0, 0);
  // Selecting "x" first makes the paste replace it, so the result is "a" and not "ax" or "xa".
  SendMessageA(single, EM_SETSEL, 0, -1);
  SendMessageA(single, WM_PASTE, 0, 0);
  EXPECT_EQ(text(single), "a");
}

TEST_F(EditClipboard, PasswordAndReadOnlyEditsKeepTheirRules) {
  HWND secret = make(ES_PASSWORD, "hidden");
  HWND shown = make(ES_READONLY, "shown");
  SendMessageA(shown, EM_SETSEL, 0, -1);
  // Cutting from a read-only edit still copies the selection but removes nothing.
  SendMessageA(shown, WM_CUT, 0, 0);
  EXPECT_EQ(text(shown), "shown");
  EXPECT_EQ(clipboard(), "shown");
  SendMessageA(secret, EM_SETSEL, 0, -1);
  SendMessageA(secret, WM_COPY, 0, 0);
  // The earlier "shown" is still there, which proves that copying from the password edit put
  // nothing on the clipboard.
  EXPECT_EQ(clipboard(), "shown");
  SendMessageA(shown, WM_PASTE, 0, 0);
  EXPECT_EQ(text(shown), "shown");
}

TEST_F(EditClipboard, ControlKeysCutCopyAndPaste) {
  HWND edit = make(0, "alpha beta");
  // Injected keys go to the window with the focus, not to a named one.
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, 5);
  control('C');
  EXPECT_EQ(clipboard(), "alpha");
  SendMessageA(edit, EM_SETSEL, 5, 10);
  control('X');
  EXPECT_EQ(clipboard(), " beta");
  EXPECT_EQ(text(edit), "alpha");
  SendMessageA(edit, EM_SETSEL, 0, 0);
  control('V');
  EXPECT_EQ(text(edit), " betaalpha");
}

}  // namespace
