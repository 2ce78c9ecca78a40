// The edit control: notifications sent synchronously as the text changes (re-entry from a handler included),
// typing with its styles and limit, selection and the line messages of multi-line edits.
#include <cstring>
#include <vector>

#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

class EditControl : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dlg_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
    ShowWindow(dlg_, SW_SHOW);
    received.clear();
  }
  void TearDown() override {
    DestroyWindow(dlg_);
    DialogTest::TearDown();
  }
  HWND make(int id, DWORD style, const char *text = "") {
    return CreateWindowExA(0, "Edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, 5, 5, 120, 60, dlg_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  void type(HWND edit, const char *keys) {
    SetFocus(edit);
    for (const char *k = keys; *k; ++k) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*k), 0);
  }
  std::string text(HWND edit) {
    char buffer[256];
    GetWindowTextA(edit, buffer, sizeof buffer);
    return buffer;
  }
  HWND dlg_ = nullptr;
};

// A handler that clamps the value rewrites the text from inside EN_CHANGE; the change it makes comes back at once.
TEST_F(EditControl, ChangeHandlerRewritesTheText) {
  handler = [](HWND d, UINT msg, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_EDIT && HIWORD(wParam) == EN_CHANGE) {
      BOOL ok;
      const int v = static_cast<int>(GetDlgItemInt(d, IDC_EDIT, &ok, TRUE));
      if (ok && v > 100) SetDlgItemInt(d, IDC_EDIT, 100, TRUE);
      return TRUE;
    }
    return std::nullopt;
  };
  SetDlgItemTextA(dlg_, IDC_EDIT, "250");
  EXPECT_EQ(text(GetDlgItem(dlg_, IDC_EDIT)), "100");
  EXPECT_EQ(commandsFrom(IDC_EDIT), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  received.clear();
  ASSERT_EQ(GetFocus(), GetDlgItem(dlg_, IDC_EDIT));
  type(GetDlgItem(dlg_, IDC_EDIT), "7");  // typed before "100" where the caret is: "7100"
  EXPECT_EQ(text(GetDlgItem(dlg_, IDC_EDIT)), "100");
  EXPECT_EQ(commandsFrom(IDC_EDIT), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
}

TEST_F(EditControl, TypingFollowsStylesAndLimit) {
  const struct {
    DWORD style;
    const char *keys;
    const char *expected;
  } cases[] = {
      {0, "ab\bc", "ac"},
      {ES_NUMBER, "1a2", "12"},
      {ES_UPPERCASE, "aBc", "ABC"},
      {ES_LOWERCASE, "aBc", "abc"},
      {ES_READONLY, "abc", ""},
      {0, "a\rb", "ab"},  // Enter is no character of a single-line edit
      {ES_MULTILINE | ES_WANTRETURN, "a\rb", "a\r\nb"},
      {ES_MULTILINE, "a\r\b", "a"},  // Backspace takes CR LF as one
  };
  int id = 400;
  for (const auto &c : cases) {
    HWND edit = make(id, c.style);
    type(edit, c.keys);
    EXPECT_EQ(text(edit), c.expected) << c.keys;
    DestroyWindow(edit);
    ++id;
  }
  HWND edit = make(id, 0);
  SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  received.clear();
  type(edit, "abcd");
  EXPECT_EQ(text(edit), "abc");
  const std::vector<WORD> codes = commandsFrom(id);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), EN_MAXTEXT);
  SetWindowTextA(edit, "abcdef");  // setting the text ignores the limit
  EXPECT_EQ(text(edit), "abcdef");
}

TEST_F(EditControl, SelectionAndReplacement) {
  HWND edit = make(500, 0, "hello world");
  SendMessageA(edit, EM_SETSEL, 6, -1);
  DWORD start = 0, end = 0;
  EXPECT_EQ(SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)),
            MAKELONG(6, 11));
  EXPECT_EQ(start, 6u);
  EXPECT_EQ(end, 11u);
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("there"));
  EXPECT_EQ(text(edit), "hello there");
  EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
  EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
  SendMessageA(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(text(edit), "hello world");
  SendMessageA(edit, EM_SETSEL, 8, 2);  // start after end: swapped
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 8u);
  SendMessageA(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(text(edit), "herld");
  SendMessageA(edit, EM_SETPASSWORDCHAR, '#', 0);
  EXPECT_EQ(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0), '#');
  EXPECT_EQ(text(edit), "herld");  // the text stays readable to the program
}

TEST_F(EditControl, MultiLineLines) {
  HWND edit = make(600, ES_MULTILINE | ES_AUTOHSCROLL);
  received.clear();
  SetWindowTextA(edit, "first\r\nsecond line\r\n\r\nlast");
  EXPECT_EQ(commandsFrom(600), std::vector<WORD>{});  // a multi-line edit does not report WM_SETTEXT
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 1, 0), 7);
  EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 4, 0), -1);
  EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, 7, 0), 11);
  EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, 22, 0), 3);
  char buffer[32];
  std::memset(buffer, 'x', sizeof buffer);
  *reinterpret_cast<WORD *>(buffer) = 4;
  EXPECT_EQ(SendMessageA(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 4);
  EXPECT_EQ(std::string(buffer, 5), "secox");  // copied without a NUL
  SendMessageA(edit, EM_SETSEL, 0, 0);
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("new\r\n"));
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 5);
  EXPECT_EQ(commandsFrom(600), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  // Without ES_AUTOHSCROLL long lines wrap at the width.
  HWND wrapped = make(601, ES_MULTILINE, "one two three four five six seven eight nine ten eleven twelve");
  EXPECT_GT(SendMessageA(wrapped, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(EditControl, FocusNotificationsAndCaretKeys) {
  HWND edit = GetDlgItem(dlg_, IDC_EDIT);
  ASSERT_EQ(GetFocus(), edit);
  SetWindowTextA(edit, "abcdef");
  SetFocus(GetDlgItem(dlg_, IDC_EDIT2));
  SetFocus(edit);
  EXPECT_EQ(commandsFrom(IDC_EDIT), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_KILLFOCUS, EN_SETFOCUS}));
  SendMessageA(edit, EM_SETSEL, 0, 0);
  const struct {
    UINT key;
    bool shift;
    DWORD start, end;
  } keys[] = {{VK_END, false, 6, 6}, {VK_LEFT, true, 5, 6}, {VK_HOME, true, 0, 6}, {VK_RIGHT, false, 6, 6}};
  for (const auto &k : keys) {
    if (k.shift) winport_inject_key(VK_SHIFT, TRUE, 0);
    winport_inject_key(k.key, TRUE, 0);
    winport_inject_key(k.key, FALSE, 0);
    if (k.shift) winport_inject_key(VK_SHIFT, FALSE, 0);
    usertest::pumpPending();
    DWORD start, end;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, k.start) << k.key;
    EXPECT_EQ(end, k.end) << k.key;
  }
  // Ctrl+A selects the whole text.
  winport_inject_key(VK_CONTROL, TRUE, 0);
  winport_inject_key('A', TRUE, 0);
  winport_inject_key('A', FALSE, 0);
  winport_inject_key(VK_CONTROL, FALSE, 0);
  usertest::pumpPending();
  DWORD start = 9, end = 9;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 6u);
  EXPECT_EQ(text(edit), "abcdef");
}

}  // namespace

namespace {

// The first column of the edit's first line that is not the background, relative to the edit's text start.
int firstInk(HWND edit) {
  UpdateWindow(edit);
  const COLORREF background = pixel(edit, 0, 0);
  RECT r{};
  GetClientRect(edit, &r);
  for (int x = 0; x < r.right; ++x)
    for (int y = 1; y < 14; ++y)
      if (pixel(edit, x, y) != background) return x;
  return -1;
}

int averageCharWidth(HWND edit) {
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(edit, WM_GETFONT, 0, 0)));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  return tm.tmAveCharWidth;
}

// A multi-line edit draws a tab to its next stop (dialog units: a quarter of an average character) and a click
// there lands after the tab; a single-line edit takes no stops.
TEST_F(EditControl, MultiLineTabStops) {
  const struct {
    const char *name;
    std::vector<INT> stops;  // none: the default
    const char *text;
    int quarters;  // where "X" starts, in quarter characters
    size_t caret;  // the position a click at "X" gives
  } cases[] = {
      {"no tab", {}, "X", 0, 0},
      {"default stops", {}, "\tX", 32, 1},
      {"every 4 characters", {16}, "\tX", 16, 1},
      {"every 4 characters, the second stop", {16}, "\t\tX", 32, 2},
      {"listed stops", {12, 40}, "\t\tX", 40, 2},
  };
  int bearing = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    HWND edit = make(602, ES_MULTILINE | ES_AUTOHSCROLL);
    EXPECT_EQ(SendMessageA(edit, EM_SETTABSTOPS, c.stops.size(), reinterpret_cast<LPARAM>(c.stops.data())), TRUE);
    SetWindowTextA(edit, c.text);
    InvalidateRect(edit, nullptr, TRUE);
    const int ink = firstInk(edit);
    ASSERT_GE(ink, 0);
    if (c.quarters == 0) bearing = ink;
    EXPECT_EQ(ink, bearing + c.quarters * averageCharWidth(edit) / 4);
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ink + 1, 5));
    SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(ink + 1, 5));
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, c.caret);
    DestroyWindow(edit);
  }
  const INT zero = 0, four = 16;
  HWND multi = make(603, ES_MULTILINE), single = make(604, ES_AUTOHSCROLL);
  EXPECT_EQ(SendMessageA(multi, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&zero)), FALSE);
  EXPECT_EQ(SendMessageA(single, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&four)), FALSE);
}

}  // namespace
