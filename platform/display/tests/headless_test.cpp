// Which runs show their windows: a display named by DISPLAY, unless WINPORT_HEADLESS=1 or the program's own
// switch asks for a headless run. Each case is a program of its own, as the choice is made once per process.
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

}  // namespace
}  // namespace displaytest
