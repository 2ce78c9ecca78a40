#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <winport.h>

#include "utils.h"
#include "utils_fixture.h"

namespace {

using ShellTest = UtilsTest;

// A fake opener that records each argument on a line of its own.
std::string RecordingScript(const std::string &log) {
  return "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log + "'; done";
}

TEST_F(ShellTest, WebAddressGoesToTheOpenerAsOneArgument) {
  WriteScript(Path("bin"), "xdg-open", RecordingScript(Path("opened")));
  setenv("PATH", Path("bin").c_str(), 1);
  EXPECT_EQ(GotoURL("https://example.com/a?b=1&c=$(reboot);x"), 1);
  EXPECT_EQ(GotoURL("HTTP://example.com"), 1);
  EXPECT_EQ(GotoURL("mailto:someone@example.com"), 1);
  EXPECT_EQ(ReadBytes(Path("opened")),
            "https://example.com/a?b=1&c=$(reboot);x\nHTTP://example.com\nmailto:someone@example.com\n");
}

TEST_F(ShellTest, OtherTextsAreRefusedWithoutStartingAnything) {
  WriteScript(Path("bin"), "xdg-open", RecordingScript(Path("opened")));
  setenv("PATH", Path("bin").c_str(), 1);
  for (const char *text : {"file:///etc/passwd", "/usr/bin/xterm", "calc.exe", "javascript:alert(1)", "https://",
                           "http://a b", "ftp://example.com", ""})
    EXPECT_EQ(GotoURL(text), 0) << text;
  EXPECT_EQ(GotoURL(nullptr), 0);
  EXPECT_FALSE(FileExists(Path("opened")));
}

TEST_F(ShellTest, OpenerFailureOrAbsenceGivesZero) {
  WriteScript(Path("bin"), "xdg-open", "exit 3");
  setenv("PATH", Path("bin").c_str(), 1);
  EXPECT_EQ(GotoURL("https://example.com"), 0);
  setenv("PATH", Path("empty").c_str(), 1);
  EXPECT_EQ(GotoURL("https://example.com"), 0);
}

TEST_F(ShellTest, PlayHandsTheWaveResourceToAPlayer) {
  WriteScript(Path("bin"), "aplay", "/bin/cp \"$2\" '" + Path("played.wav") + "'");
  setenv("PATH", Path("bin").c_str(), 1);
  EXPECT_EQ(Play(nullptr, "chime"), 1);
  std::string played = ReadBytes(Path("played.wav"));
  ASSERT_GE(played.size(), 12u);
  EXPECT_EQ(played.substr(0, 4), "RIFF");
  EXPECT_EQ(played.substr(8, 4), "WAVE");
  HRSRC resource = FindResourceA(nullptr, "chime", "WAVE");
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(played.size(), SizeofResource(nullptr, resource));
}

TEST_F(ShellTest, PlayFailsWithoutAPlayerOrResource) {
  setenv("PATH", Path("empty").c_str(), 1);
  EXPECT_EQ(Play(nullptr, "chime"), 0);
  WriteScript(Path("bin"), "paplay", "exit 1");
  setenv("PATH", Path("bin").c_str(), 1);
  EXPECT_EQ(Play(nullptr, "chime"), 0);
  WriteScript(Path("bin"), "pw-play", "exit 0");
  EXPECT_EQ(Play(nullptr, "chime"), 1);
  EXPECT_EQ(Play(nullptr, "no such sound"), 0);
}

TEST_F(ShellTest, MailAddressAndTheKeptEntryPoints) {
  char buffer[256] = "unchanged";
  EXPECT_EQ(MailAddress(buffer), 1);
  EXPECT_STREQ(buffer, KORVEX_MAKER_MAIL);
  EXPECT_EQ(GetIP(), 0);
}

}  // namespace
