// The message box as a dialog window: its drawing read back from its surface, its buttons pressed through the dialog
// hook, Escape, and the windows it disables.
#include <cstring>
#include <string>
#include <vector>

#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

class MessageBoxWindowTest : public DialogTest {};

bool dark(COLORREF c) { return GetRValue(c) < 0x80 && GetGValue(c) < 0x80 && GetBValue(c) < 0x80; }

int darkPixels(HWND hwnd, RECT r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += dark(pixel(hwnd, x, y));
  return n;
}

RECT inset(RECT r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

std::string textOf(HWND hwnd) {
  char text[64] = "";
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

int countBoxHook(const WINPORT_MESSAGEBOX *, void *context) {
  ++*static_cast<int *>(context);
  return IDYES;
}

// The Help button and F1 in a box tell the owner with WM_HELP about the box, and leave it open.
TEST_F(MessageBoxWindowTest, HelpButtonAndF1SendWmHelpToTheOwner) {
  HWND owner = usertest::makeTop("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  std::vector<HELPINFO> helps;
  usertest::handlers()[owner] = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_HELP) helps.push_back(*reinterpret_cast<const HELPINFO *>(lParam));
    return std::nullopt;
  };
  HWND shown = nullptr;
  onOpen = [&](HWND box) {
    shown = box;
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDHELP)));
    EXPECT_TRUE(IsWindowVisible(box));
    SendMessageA(GetFocus(), WM_KEYF1, 0, 0);  // what F1 taken from the queue sends the focused button
    EXPECT_TRUE(IsWindowVisible(box));
  };
  EXPECT_EQ(MessageBoxA(owner, "Plot?", "Korvex", MB_YESNO | MB_HELP), IDYES);
  usertest::handlers().erase(owner);
  ASSERT_EQ(helps.size(), 2u);
  for (const HELPINFO &hi : helps) {
    EXPECT_EQ(hi.cbSize, sizeof(HELPINFO));
    EXPECT_EQ(hi.iContextType, HELPINFO_WINDOW);
    EXPECT_EQ(hi.hItemHandle, shown);
  }
  DestroyWindow(owner);
}

TEST_F(MessageBoxWindowTest, DrawnBoxShowsItsGlyphTextAndButtons) {
  int textPixels = -1, emptyTextPixels = -1;
  onOpen = [&](HWND box) {
    EXPECT_EQ(textOf(box), "Korvex");
    HWND yes = GetDlgItem(box, IDYES), no = GetDlgItem(box, IDNO), cancel = GetDlgItem(box, IDCANCEL);
    HWND help = GetDlgItem(box, IDHELP);
    ASSERT_TRUE(yes && no && cancel && help);
    EXPECT_EQ(textOf(yes), "&Yes");
    EXPECT_EQ(textOf(help), "Help");
    const RECT yesRect = rectInParent(yes), noRect = rectInParent(no);
    EXPECT_LT(yesRect.right, noRect.left);  // left to right
    EXPECT_EQ(yesRect.top, noRect.top);
    // MB_DEFBUTTON2: No is the default button and has the focus.
    EXPECT_EQ(GetFocus(), no);
    EXPECT_EQ(GetWindowLongA(no, GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessageA(box, DM_GETDEFID, 0, 0), MAKELONG(IDNO, DC_HASDEFID));
    for (HWND b : {yes, no, cancel, help}) EXPECT_GT(darkPixels(box, inset(rectInParent(b), 4)), 0) << textOf(b);
    EXPECT_EQ(pixel(box, 18, 28), RGB(0x10, 0x40, 0xC0));  // inside the question glyph
    RECT client;
    GetClientRect(box, &client);
    textPixels = darkPixels(box, RECT{50, 0, client.right, yesRect.top});
  };
  EXPECT_EQ(MessageBoxA(nullptr, "Save changes to the curve file?", "Korvex",
                        MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION | MB_HELP),
            IDNO);
  EXPECT_GT(textPixels, 20);
  onOpen = [&](HWND box) {
    RECT client;
    GetClientRect(box, &client);
    EXPECT_NE(pixel(box, 18, 28), RGB(0x10, 0x40, 0xC0));  // no icon, no glyph
    emptyTextPixels = darkPixels(box, RECT{0, 0, client.right, rectInParent(GetDlgItem(box, IDOK)).top});
  };
  EXPECT_EQ(MessageBoxA(nullptr, "", "Korvex", MB_OK), IDOK);
  EXPECT_EQ(emptyTextPixels, 0);
}

// The columns a text's ink spans in the caption font, drawn black on white on a bitmap of its own.
int captionFontInk(const char *text) {
  NONCLIENTMETRICSA m{};
  m.cbSize = sizeof m;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 800, 60);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HFONT font = CreateFontIndirectA(&m.lfCaptionFont);
  HGDIOBJ oldFont = SelectObject(dc, font);
  const RECT all{0, 0, 800, 60};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutA(dc, 10, 10, text, static_cast<int>(std::strlen(text)));
  int first = -1, last = -1;
  for (int x = 0; x < 800; ++x)
    for (int y = 0; y < 60; ++y)
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
        first = first < 0 ? x : first;
        last = x;
        break;
      }
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return first < 0 ? 0 : last - first + 1;
}

// The columns the ink of a window's caption text spans as the layer drew it: left of the caption's first button.
int shownCaptionInk(HWND box) {
  RECT window;
  GetWindowRect(box, &window);
  POINT origin{0, 0};
  ClientToScreen(box, &origin);
  const int frame = origin.x - window.left, bandBottom = origin.y - window.top, middle = (frame + bandBottom) / 2;
  // Window coordinates read through the client's.
  const auto at = [&](int x, int y) { return pixel(box, x - frame, y - bandBottom); };
  const COLORREF background = at(frame + 1, middle);
  int x = window.right - window.left - frame - 1;
  while (x > frame && at(x, middle) == background) --x;  // the caption's right margin
  while (x > frame && at(x, middle) != background) --x;  // the button
  int first = -1, last = -1;
  for (int column = frame; column < x; ++column)
    for (int y = frame; y < bandBottom - 1; ++y)
      if (at(column, y) != background) {
        first = first < 0 ? column : first;
        last = column;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

// A caption wider than the text and the buttons widens the box: it is drawn whole, as a short one is.
TEST_F(MessageBoxWindowTest, TheCaptionIsShownWhole) {
  const struct {
    const char *caption, *text;
  } cases[] = {
      {"Error processing this command:", "[Activate(33)]"},
      {"Korvex", "Save changes to the curve file?"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.caption);
    int shown = -1;
    onOpen = [&](HWND box) {
      RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
      shown = shownCaptionInk(box);
    };
    EXPECT_EQ(MessageBoxA(nullptr, c.text, c.caption, MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_NEAR(shown, captionFontInk(c.caption), 2);
  }
}

// Whatever its text, a box stands within the work area with its buttons inside it: a word wider than the screen, a
// text taller than it, and an owner out of the work area.
TEST_F(MessageBoxWindowTest, EveryBoxStandsWithinTheWorkAreaWithItsButtons) {
  std::string word;  // a command without blanks, 2,305 characters
  for (int i = 0; i <= 100; ++i) word += "[XYLabel(" + std::to_string(i) + ",0,0,\"L" + std::to_string(i) + "\")]";
  std::string lines = "first";
  for (int i = 0; i < 3000; ++i) lines += "\nline " + std::to_string(i);
  lines += "\nlast";
  HWND far = usertest::makeTop("far owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetWindowPos(far, nullptr, -3000, -2000, 400, 300, SWP_NOZORDER);
  const struct {
    const char *what;
    HWND owner;
    std::string text;
    UINT type;
  } cases[] = {
      {"a long word", nullptr, word, MB_OK | MB_ICONEXCLAMATION},
      {"many lines", nullptr, lines, MB_YESNOCANCEL | MB_HELP},
      {"an owner off the screen", far, "Overwrite?", MB_OKCANCEL},
  };
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  ASSERT_GT(work.right - work.left, 200);
  const auto within = [](const RECT &in, const RECT &r) {
    return r.left >= in.left && r.top >= in.top && r.right <= in.right && r.bottom <= in.bottom;
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    RECT box{}, client{};
    std::vector<RECT> buttons;
    onOpen = [&](HWND shown) {
      GetWindowRect(shown, &box);
      GetClientRect(shown, &client);
      for (HWND b = GetWindow(shown, GW_CHILD); b != nullptr; b = GetWindow(b, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(b, &r);
        MapWindowPoints(nullptr, shown, reinterpret_cast<POINT *>(&r), 2);
        buttons.push_back(r);
      }
    };
    MessageBoxA(c.owner, c.text.c_str(), "Error processing this command:", c.type);
    EXPECT_TRUE(within(work, box)) << box.left << "," << box.top << " to " << box.right << "," << box.bottom;
    EXPECT_FALSE(buttons.empty());
    for (const RECT &b : buttons) EXPECT_TRUE(within(client, b)) << b.left << "," << b.top;
  }
  DestroyWindow(far);
}

TEST_F(MessageBoxWindowTest, DialogHookPressesAButtonWhileTheOwnerIsDisabled) {
  HWND owner = usertest::makeTop("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = usertest::makeChild(owner, 1, RECT{0, 0, 40, 40});
  int boxHookCalls = 0;
  winport_set_message_box_hook(countBoxHook, &boxHookCalls);
  onOpen = [&](HWND box) {
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowVisible(box));
    SendMessageA(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
  };
  EXPECT_EQ(MessageBoxA(child, "Overwrite?", "Korvex", MB_YESNO), IDNO);
  EXPECT_EQ(boxHookCalls, 0);  // the button pressed answered the box
  EXPECT_TRUE(IsWindowEnabled(owner));
  onOpen = nullptr;
  EXPECT_EQ(MessageBoxA(child, "Overwrite?", "Korvex", MB_YESNO | MB_DEFBUTTON2), IDYES);  // the hook's answer
  EXPECT_EQ(boxHookCalls, 1);
  winport_set_message_box_hook(nullptr, nullptr);
}

TEST_F(MessageBoxWindowTest, EscapeIsCancelWhenTheBoxHasCancel) {
  const struct {
    UINT type;
    int expected;
  } cases[] = {
      {MB_YESNOCANCEL, IDCANCEL},
      {MB_OKCANCEL, IDCANCEL},
      {MB_RETRYCANCEL, IDCANCEL},
      {MB_OK, IDOK},
      {MB_YESNO, IDYES},  // no Cancel: Escape does nothing and the default button answers
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
  };
  onOpen = [](HWND box) {
    ASSERT_TRUE(IsChild(box, GetFocus()));
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  };
  for (const auto &c : cases) EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", c.type), c.expected) << c.type;
}

TEST_F(MessageBoxWindowTest, TaskModalBoxWithoutOwnerDisablesTheThreadsWindows) {
  HWND first = usertest::makeTop("first", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND second = usertest::makeTop("second", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  bool checked = false;
  onOpen = [&](HWND box) {
    EXPECT_FALSE(IsWindowEnabled(first));
    EXPECT_FALSE(IsWindowEnabled(second));
    EXPECT_TRUE(IsWindowEnabled(box));
    checked = true;
  };
  EXPECT_EQ(MessageBoxA(nullptr, "Stop", "Korvex", MB_OKCANCEL | MB_TASKMODAL | MB_ICONHAND), IDOK);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(IsWindowEnabled(first));
  EXPECT_TRUE(IsWindowEnabled(second));
}

}  // namespace
