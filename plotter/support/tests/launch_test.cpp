/*
 * Hands texts to kv_Launch and checks where each one ends up: a web address in the file the
 * recording opener writes, a help key in the help control's record, a blank or too short text
 * nowhere, and other text in a refusal. Refusals and addresses that no browser opens appear as
 * boxes, or as error log lines in command mode. The fixture sets the help file and program folder
 * and empties the help record before each test, so a test sees only its own calls.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "support/command_mode.h"
#include "program_fixture.h"
#include "support/program_setup.h"
#include "support/launch.h"
#include "support/messages.h"

namespace {

// The start of each refusal, compared character for character in the boxes and the log; the
// refused text follows it directly.
const char kRefusal[] = "Only web addresses (http:// or https://) and help keys can be opened. Not opened: ";

// Launches with the recording opener and the recording help control.
class LaunchTest : public OpenerTest {
 protected:
  void SetUp() override {
    OpenerTest::SetUp();
    ChangeSetup([&](ProgramSetup &s) { std::snprintf(s.HelpFile, sizeof s.HelpFile, "/opt/korvex/KORVEX.CHM"); });
    // The program's folder, where help looks for its viewer, is the test program's.
    std::string program(MAX_PATH, '\0');
    // The call returns the length of the path, so the resize cuts off the unused NULs; otherwise
    // they would stay part of the string.
    program.resize(GetModuleFileNameA(nullptr, program.data(), MAX_PATH));
    ChangeSetup([&](ProgramSetup &s) {
      // The + 1 keeps the last slash, so the folder ends in its separator.
      std::snprintf(s.ProgramFolder, sizeof s.ProgramFolder, "%s", program.substr(0, program.rfind('/') + 1).c_str());
    });
    // Reading the record also clears it, which drops calls left from an earlier test.
    HelpCalls();
  }
  void TearDown() override {
    ChangeSetup([&](ProgramSetup &s) { s.ProgramFolder[0] = '\0'; });
    OpenerTest::TearDown();
  }
  // The size passed counts the terminating NUL, as for a buffer that holds a C string. Tests of
  // buffers without a NUL call kv_Launch directly.
  void Launch(const std::string &text) { kv_Launch(text.c_str(), text.size() + 1); }

  // The calls that the help viewer's control received since the last look.
  static std::string HelpCalls() {
    HMODULE control = LoadLibraryA("hhctrl.ocx");
    // These texts are returned instead of an empty one, so a test that expects no help calls fails
    // when the control or its recorder cannot be found.
    if (control == nullptr) return "no help control";
    auto take = reinterpret_cast<const char *(*)()>(GetProcAddress(control, "TakeRecordedHelpCalls"));
    // The text is copied before the library is freed, because the pointer leads into the library's
    // own memory.
    std::string calls = take == nullptr ? "no recorder" : take();
    FreeLibrary(control);
    return calls;
  }
};

TEST_F(LaunchTest, WebAddressesGoToTheOpenerAsOneArgument) {
  struct Case {
    std::string text;
    std::string opened;
  };
  // Shell characters and quotes reach the opener unchanged, and the scheme may be in capitals. The
  // last text is 22 bytes long with a NUL after 17, and only those 17 are opened.
  const Case cases[] = {
      {"https://example.com/a?b=1&c=$(reboot);x", "https://example.com/a?b=1&c=$(reboot);x"},
      {"HTTP://Example.com", "HTTP://Example.com"},
      {"http://x.org/\"quoted\"", "http://x.org/\"quoted\""},
      {std::string("https://a.example\0tail", 22), "https://a.example"},
  };
  std::string expected;
  for (const Case &c : cases) {
    kv_Launch(c.text.data(), c.text.size());
    expected += c.opened + "\n";
  }
  EXPECT_EQ(ReadFileText(Opened()), expected);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LaunchTest, BufferWithoutNulIsReadUpToItsLastNonBlank) {
  char padded[24];
  std::memset(padded, ' ', sizeof padded);
  std::memcpy(padded, "http://x.org", 12);
  // The address fills 12 of the 24 bytes and no NUL follows it, so its end is found by dropping
  // the trailing blanks.
  kv_Launch(padded, sizeof padded);
  // A full buffer without NUL or blank: the address is taken whole, without a NUL put after the buffer.
  char full[40];
  std::memset(full, 'p', sizeof full);
  std::memcpy(full, "https://example.com/", 20);
  kv_Launch(full, sizeof full);
  EXPECT_EQ(ReadFileText(Opened()), "http://x.org\n" + std::string(full, sizeof full) + "\n");
}

TEST_F(LaunchTest, EmptyAndTooShortTextsDoNothing) {
  // Nothing at all happens for these, not even a refusal. In the third text four blanks come
  // before the NUL, so the letters after it do not count; the last has one letter before its
  // blanks.
  const std::string cases[] = {std::string(1, '\0'), std::string("     "), std::string("    \0xyz", 8),
                               std::string("x   ")};
  for (const std::string &text : cases) kv_Launch(text.data(), text.size());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadFileText(Opened()), "");
  EXPECT_EQ(HelpCalls(), "");
}

TEST_F(LaunchTest, HostileTextsAreRefusedAndNeverRun) {
  const std::string long_text(5000, 'a');
  struct Case {
    std::string text;
    std::string shown;  // the text as the message shows it
  };
  const Case cases[] = {
      {"calc.exe", "calc.exe"},
      {"/bin/sh -c x", "/bin/sh -c x"},
      {"file:///etc/passwd", "file:///etc/passwd"},
      {"http://x\" ; rm", "http://x\" ; rm"},
      {"http://a b", "http://a b"},
      {" https://example.com", " https://example.com"},
      {"http://a\nb", "http://a?b"},
      {"https://", "https://"},
      {"ftp://example.com", "ftp://example.com"},
      {"mailto:a@example.com", "mailto:a@example.com"},
      {"javascript:alert(1)", "javascript:alert(1)"},
      {"xdg-open https://example.com", "xdg-open https://example.com"},
      {"HELPKEY:Contour", "HELPKEY:Contour"},
      {"C:\\P\\korvexondo.exe helpkey:x", "C:\\P\\korvexondo.exe helpkey:x"},
      {"http://\xE9t\xE9.example", "http://\xE9t\xE9.example"},
      {long_text, std::string(100, 'a') + "..."},
  };
  std::vector<std::string> expected;
  for (const Case &c : cases) {
    Launch(c.text);
    expected.push_back(kRefusal + c.shown);
  }
  // Comparing the whole list also proves that each text gave exactly one box, in order.
  EXPECT_EQ(boxes_, expected);
  for (UINT style : box_styles_) EXPECT_EQ(style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(ReadFileText(Opened()), "");
  EXPECT_EQ(HelpCalls(), "");
}

TEST_F(LaunchTest, RefusalInCommandModeIsAnErrorLogLine) {
  g_CommandMode = 1;
  Launch("/bin/sh -c x");
  EXPECT_TRUE(boxes_.empty());
  std::string log = ReadFileText(g_ErrorLogPath);
  // The stamp takes 19 characters, so this makes sure that there is something after it to compare.
  ASSERT_GE(log.size(), 20u);
  EXPECT_EQ(log.substr(19), std::string(" ") + kRefusal + "/bin/sh -c x\r\n");
  EXPECT_EQ(ReadFileText(Opened()), "");
}

TEST_F(LaunchTest, HelpKeyOpensHelpOnTheKeyword) {
  Launch("helpkey:Contour");
  Launch("helpkey:Bar charts");
  // Each help key makes three calls in this order: command 0, the keyword lookup (13) and the
  // index at the keyword (2). The blank in "Bar charts" does not split the keyword.
  EXPECT_EQ(HelpCalls(),
            "0|/opt/korvex/KORVEX.CHM|0\n"
            "13|/opt/korvex/KORVEX.CHM|Contour (index on failure)\n"
            "2|/opt/korvex/KORVEX.CHM|Contour\n"
            "0|/opt/korvex/KORVEX.CHM|0\n"
            "13|/opt/korvex/KORVEX.CHM|Bar charts (index on failure)\n"
            "2|/opt/korvex/KORVEX.CHM|Bar charts\n");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadFileText(Opened()), "");
}

// A web address that no browser opens (no opener, or one that fails) is named whole in a box, to be opened by hand;
// in command mode the same text is a line of the error log.
TEST_F(LaunchTest, AWebAddressNoBrowserOpensIsNamedInABox) {
  // The address is 122 characters long, more than the 100 a refusal shows, so a shortened one
  // would not match.
  const std::string address =
      "https://www.korvex.example/rf/rf.php?source=ondo&ver=1.0.0.0&code=2461234&padding=" + std::string(40, 'x');
  const std::string failing = home_ + "/failing";
  mkdir(failing.c_str(), 0755);
  std::ofstream(failing + "/xdg-open") << "#!/bin/sh\nexit 3\n";
  chmod((failing + "/xdg-open").c_str(), 0755);
  const std::string empty = home_ + "/empty";
  mkdir(empty.c_str(), 0755);
  for (const std::string &path : {failing, empty}) {
    SCOPED_TRACE(path);
    // The search path holds this one folder, so either the opener that exits with 3 is found or
    // none is.
    setenv("PATH", path.c_str(), 1);
    boxes_.clear();
    Launch(address);
    ASSERT_EQ(boxes_.size(), 1u);
    // rfind with position 0 tests for a beginning only; what the box says after the address is
    // left open.
    EXPECT_EQ(boxes_[0].rfind("No web browser could be started for\n" + address + "\n", 0), 0u) << boxes_[0];
  }
  boxes_.clear();
  {
    const CommandModeScope commands(1);
    Launch(address);
  }
  EXPECT_TRUE(boxes_.empty());
  // The box's line break before the address is a blank in the log line.
  EXPECT_NE(ReadFileText(g_ErrorLogPath).find("No web browser could be started for " + address), std::string::npos);
}

}  // namespace
