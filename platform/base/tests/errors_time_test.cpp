/*
 * Checks the last error, the clocks, the conversions between SYSTEMTIME and FILETIME, and the log
 * output. The tests call the public functions directly and compare with values known beforehand.
 * Some change state shared by the whole process, the TZ variable and the log descriptor, and set
 * it again before their final checks so that later tests do not inherit the change.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "winport.h"

namespace {

TEST(LastError, IsPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  // Starts at 1 so that the 0 must come from the new thread's own last error.
  DWORD other = 1;
  std::thread([&] { other = GetLastError(); }).join();
  EXPECT_EQ(other, 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(Time, TickCountAdvancesAcrossSleep) {
  const DWORD before = GetTickCount();
  Sleep(30);
  // Unsigned subtraction stays right if the counter wraps: from 0xFFFFFFF0 to 0x20 is 48.
  EXPECT_GE(GetTickCount() - before, 30u);
}

TEST(Time, LocalTimeFollowsTheTimeZone) {
  setenv("TZ", "UTC+5", 1);  // five hours behind UTC
  tzset();
  SYSTEMTIME local, utc;
  GetSystemTime(&utc);
  GetLocalTime(&local);
  unsetenv("TZ");
  tzset();
  // Adding 24 covers a change of day: 2 in UTC and 21 local give (2 - 21 + 24) % 24 = 5.
  const int diff = (utc.wHour - local.wHour + 24) % 24;
  // A second boundary may pass between the two reads; the hour difference stays five.
  EXPECT_EQ(diff, 5);
  EXPECT_GE(utc.wYear, 2024);
  EXPECT_LE(utc.wDayOfWeek, 6);
}

TEST(Time, FileTimeRoundTripsAndKnownEpochs) {
  // Ticks are 100 ns units since the start of 1601. The third number of a SYSTEMTIME is the
  // weekday, so 2000, 2, 2, 29 is Tuesday, 29 February.
  struct Case {
    SYSTEMTIME st;
    uint64_t ticks;
  } cases[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ull},
      {{2000, 2, 2, 29, 12, 30, 15, 250}, 125963010152500000ull},
  };
  for (const Case &c : cases) {
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft)) << c.st.wYear;
    EXPECT_EQ((uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime, c.ticks) << c.st.wYear;
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, c.st.wYear);
    EXPECT_EQ(back.wMonth, c.st.wMonth);
    EXPECT_EQ(back.wDay, c.st.wDay);
    EXPECT_EQ(back.wDayOfWeek, c.st.wDayOfWeek);
    EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
  }
}

TEST(Time, InvalidDatesAreRejected) {
  const SYSTEMTIME bad[] = {
      {1900, 2, 0, 29, 0, 0, 0, 0},  // not a leap year
      {2023, 4, 0, 31, 0, 0, 0, 0},  {2023, 13, 0, 1, 0, 0, 0, 0},
      {1600, 12, 0, 31, 0, 0, 0, 0}, {2023, 1, 0, 1, 24, 0, 0, 0},
  };
  for (const SYSTEMTIME &st : bad) {
    FILETIME ft;
    // Cleared so that a code left by the previous case cannot pass the check.
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
}

TEST(Log, DebugStringsAreWrittenRawAndLogLinesEndWithNewline) {
  char path[] = "/tmp/winport-log-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  winport_set_log_fd(fd);
  OutputDebugStringA("part one");
  OutputDebugStringA("\n");
  winport_log("value %d", 42);
  // With -1 the next string is dropped, which the final comparison proves.
  winport_set_log_fd(-1);
  OutputDebugStringA("not written");
  winport_set_log_fd(2);
  std::string text(256, '\0');
  // pread starts at offset 0 although the writes left the file position at the end.
  const ssize_t n = pread(fd, text.data(), text.size(), 0);
  close(fd);
  unlink(path);
  ASSERT_GT(n, 0);
  text.resize(static_cast<size_t>(n));
  EXPECT_EQ(text, "part one\nvalue 42\n");
}

}  // namespace
