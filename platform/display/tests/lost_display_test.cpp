// A display that goes away under a running program: the program logs it and ends in order, from inside a message
// box that waits for the person, instead of hanging or being ended by Xlib. Protocol errors are logged and the
// program goes on.
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "display_fixture.h"
// Xlib's macros after the test framework's names
#include "display/connection.h"

namespace displaytest {
namespace {

using LostDisplayTest = DisplayTest;

TEST_F(LostDisplayTest, ProgramEndsInOrderWhenTheServerGoes) {
  XvfbServer own;
  ASSERT_TRUE(own.start());
  const std::string command =
      "env -u WINPORT_HEADLESS DISPLAY=" + own.name() + " timeout 60 " LOST_DISPLAY_HELPER_PATH " 2>&1";
  FILE *out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  char line[256];
  bool shown = false;
  while (!shown && fgets(line, sizeof line, out)) shown = std::string(line) == "shown\n";  // after the log's lines
  ASSERT_TRUE(shown);
  {
    XDriver person(own.name());
    EXPECT_TRUE(person.waitForMapped(false, 2));  // the window and its message box
  }
  own.stop();
  std::string rest;
  while (fgets(line, sizeof line, out)) rest += line;
  const int status = pclose(out);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << rest;  // timeout's 124 would mean a hang
  EXPECT_NE(rest.find("Display " + own.name() + ": the connection is lost"), std::string::npos) << rest;
  EXPECT_NE(rest.find("query-end\nend\n"), std::string::npos) << rest;
  EXPECT_EQ(rest.find("box="), std::string::npos) << rest;
}

TEST_F(LostDisplayTest, ProtocolErrorsAreLoggedAndTheRunGoesOn) {
  makeFrame();
  wp::display::Connection *c = wp::display::connection(false);
  ASSERT_NE(c, nullptr);
  const unsigned long before = c->errors;
  XMapWindow(c->display, 0x7FFFFF);  // no such window
  XSync(c->display, False);
  EXPECT_EQ(c->errors, before + 1);
  InvalidateRect(frame_, nullptr, FALSE);
  settle();
  EXPECT_EQ(shownMismatch(frame_), 0);
}

}  // namespace
}  // namespace displaytest
