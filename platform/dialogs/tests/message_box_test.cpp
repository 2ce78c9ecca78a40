/*
 * Checks message boxes and beeps through the calls a program makes: what MessageBoxA returns with
 * and without a hook, what the hook and the log receive, and which windows exist during and after
 * a box. The hooks and the log descriptor are settings that outlast a single call, so the fixture
 * puts them back after each test. A test's Seen reaches the plain callback functions through the
 * context pointer, so it has to live as long as its hook can be called.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "winport.h"

namespace {

// Shared by both callbacks: recordBox adds one entry to texts and one to types for each box, while
// recordBeep adds to types alone.
struct Seen {
  std::vector<std::string> texts;
  std::vector<UINT> types;
  int answer = 0;
};

int recordBox(const WINPORT_MESSAGEBOX *box, void *context) {
  auto *seen = static_cast<Seen *>(context);
  // A std::string cannot be built from a null pointer, so this relies on the hook being given a
  // title even when the caller passed none.
  seen->texts.push_back(std::string(box->caption) + "|" + box->text);
  seen->types.push_back(box->type);
  return seen->answer;
}

void recordBeep(UINT type, void *context) { static_cast<Seen *>(context)->types.push_back(type); }

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { winport_set_log_fd(-1); }
  void TearDown() override {
    winport_set_message_box_hook(nullptr, nullptr);
    winport_set_beep_hook(nullptr, nullptr);
    winport_set_log_fd(2);
  }
};

TEST_F(MessageBoxTest, HeadlessBoxReturnsItsDefaultButton) {
  const struct {
    UINT type;
    int expected;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_ICONEXCLAMATION, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNO | MB_DEFBUTTON4, IDYES},  // no fourth button: the first one
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
      {MB_ICONHAND | MB_SYSTEMMODAL, IDOK},
      {MB_TASKMODAL | MB_ICONEXCLAMATION, IDOK},
  };
  // No hook is installed here, so each call has to answer itself. The type printed on failure is
  // decimal: MB_OKCANCEL | MB_DEFBUTTON2 shows as 1 + 256 = 257.
  for (const auto &c : cases) EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", c.type), c.expected) << c.type;
}

TEST_F(MessageBoxTest, HookSeesTheBoxAndAnswersIt) {
  Seen seen;
  seen.answer = IDNO;
  winport_set_message_box_hook(recordBox, &seen);
  EXPECT_EQ(MessageBoxA(nullptr, "Save changes?", "Korvex", MB_YESNOCANCEL), IDNO);
  seen.answer = IDRETRY;  // not a button of this box: the default is taken
  EXPECT_EQ(MessageBoxA(nullptr, "Done", nullptr, MB_OK), IDOK);
  ASSERT_EQ(seen.texts.size(), 2u);
  EXPECT_EQ(seen.texts[0], "Korvex|Save changes?");
  EXPECT_EQ(seen.texts[1], "Error|Done");  // a box without caption is titled "Error"
  EXPECT_EQ(seen.types[0], static_cast<UINT>(MB_YESNOCANCEL));
}

std::vector<HWND> threadWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM l) -> BOOL {
        reinterpret_cast<std::vector<HWND> *>(l)->push_back(h);
        // TRUE keeps the enumeration going; FALSE would stop it after the first window.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// Every answered box takes its window (and with it its font and surface) away: many boxes leave the thread's
// windows as they were.
TEST_F(MessageBoxTest, AnsweredBoxesLeaveNoWindowsBehind) {
  // Static because the hook is a plain function pointer: its lambda can capture nothing, yet has
  // to reach this list. The clear below drops what an earlier run in the same process left.
  static std::vector<std::vector<HWND>> whileOpen;
  whileOpen.clear();
  winport_set_message_box_hook(
      [](const WINPORT_MESSAGEBOX *, void *) -> int {
        whileOpen.push_back(threadWindows());
        return IDOK;
      },
      nullptr);
  const std::vector<HWND> before = threadWindows();
  for (int i = 0; i < 25; ++i) EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OKCANCEL), IDOK);
  EXPECT_EQ(threadWindows(), before);
  ASSERT_EQ(whileOpen.size(), 25u);
  for (const std::vector<HWND> &open : whileOpen) {
    ASSERT_EQ(open.size(), before.size() + 1);
    for (HWND h : open) {
      // The one handle not in the earlier list is the box's own, and it must be dead by now.
      if (std::find(before.begin(), before.end(), h) == before.end()) { EXPECT_FALSE(IsWindow(h)); }
    }
  }
}

TEST_F(MessageBoxTest, BoxIsWrittenToTheLog) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  winport_set_log_fd(fds[1]);
  MessageBoxA(nullptr, "There is no data to save!", "Korvex Ondo", MB_ICONEXCLAMATION);
  // Logging leaves the pipe before its write end closes, so nothing later is written to a closed
  // descriptor. With no writer left, the read below returns 0 instead of blocking if nothing was
  // logged.
  winport_set_log_fd(-1);
  close(fds[1]);
  char buffer[256] = {};
  const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
  close(fds[0]);
  ASSERT_GT(n, 0);
  EXPECT_STREQ(buffer, "MessageBox [Korvex Ondo]: There is no data to save!\n");
}

TEST_F(MessageBoxTest, BeepsAreReported) {
  Seen seen;
  winport_set_beep_hook(recordBeep, &seen);
  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
  EXPECT_TRUE(MessageBeep(0xFFFFFFFF));
  EXPECT_EQ(seen.types, (std::vector<UINT>{MB_ICONEXCLAMATION, 0xFFFFFFFF}));
  // Setting a hook returns the one it replaces.
  EXPECT_EQ(winport_set_beep_hook(nullptr, nullptr), recordBeep);
}

}  // namespace
