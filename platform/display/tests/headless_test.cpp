// Which runs show their windows: a display named by DISPLAY, unless WINPORT_HEADLESS=1 or the program's own
// switch asks for a headless run; and a box of a program started hidden that nobody sees. Each case is a program of
// its own, as the choice is made once per process.
#include <string>

#include "display_fixture.h"

namespace displaytest {
namespace {

using HeadlessTest = DisplayTest;

TEST_F(HeadlessTest, DisplayEnvironmentAndSwitchChooseTheRun) {
  const std::string display = "DISPLAY=" + server().name();
  struct Case {
    std::string environment, arguments, expected;
  };
  const Case cases[] = {
      {"-u WINPORT_HEADLESS " + display, "", "shown=1 box=0\n"},
      {display + " WINPORT_HEADLESS=1", "", "shown=0 box=7\n"},  // the default button, No, answers at once
      {"-u WINPORT_HEADLESS " + display, "--headless", "shown=0 box=7\n"},
      {"-u DISPLAY -u WINPORT_HEADLESS", "", "shown=0 box=7\n"},
      {"-u WINPORT_HEADLESS DISPLAY=:65000", "", "shown=0 box=7\n"},  // a display that cannot be opened
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.environment + " " + c.arguments);
    EXPECT_EQ(runProgram(SHOW_HELPER_PATH, c.environment, c.arguments), c.expected);
  }
}

// A program started hidden that shows no window: a box without an owner, before its first window and after it made
// one hidden, is seen by nobody; it never comes on the display and its default button answers it at once.
TEST_F(HeadlessTest, ABoxNobodySeesOfAProgramStartedHiddenAnswersItself) {
  Display *watch = XOpenDisplay(server().name().c_str());
  ASSERT_NE(watch, nullptr);
  XSelectInput(watch, DefaultRootWindow(watch), SubstructureNotifyMask);
  XSync(watch, False);
  const std::string environment = "-u WINPORT_HEADLESS DISPLAY=" + server().name() + " WINPORT_SHOW_WINDOW=0";
  EXPECT_EQ(runProgram(HIDDEN_BOX_HELPER_PATH, environment, ""), "box=7 box=7\n");
  XSync(watch, False);
  int mapped = 0;
  while (XPending(watch) > 0) {
    XEvent event;
    XNextEvent(watch, &event);
    mapped += event.type == MapNotify;
  }
  EXPECT_EQ(mapped, 0);
  XCloseDisplay(watch);
}

}  // namespace
}  // namespace displaytest
