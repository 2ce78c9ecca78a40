/*
 * Runs the forums page command and compares the address it opens with one built here from a set
 * version and today's Julian day.
 */
#include <chrono>
#include <cstring>
#include <string>

#include "menucommands/forums_page.h"
#include "program_fixture.h"
#include "support/program_setup.h"

namespace {

using ForumsPageTest = OpenerTest;

TEST_F(ForumsPageTest, CarriesVersionAndTodaysJulianDay) {
  ChangeSetup([](ProgramSetup &setup) {
    // The field is padded with spaces, so the expected "ver=1.6.0&code=" also shows that no
    // padding reaches the address.
    std::memset(setup.VersionText, ' ', sizeof setup.VersionText);
    std::memcpy(setup.VersionText, "1.6.0", 5);
  });
  SYSTEMTIME before;
  GetLocalTime(&before);
  kv_OpenForumsPage();
  SYSTEMTIME after;
  GetLocalTime(&after);
  // Midnight between the two readings would leave the expected day uncertain.
  if (before.wDay != after.wDay) GTEST_SKIP() << "the day changed during the test";
  // The Julian day number of 1 January 1970 is 2440588.
  using namespace std::chrono;
  sys_days today{year{after.wYear} / month{after.wMonth} / day{after.wDay}};
  std::string code = std::to_string(today.time_since_epoch().count() + 2440588);
  EXPECT_EQ(ReadFileText(Opened()), "https://www.korvex.example/rf/rf.php?source=ondo&ver=1.6.0&code=" + code + "\n");
}

}  // namespace
