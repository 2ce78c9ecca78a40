/*
 * Pins down the fixed system that programs are shown: a single 1920 by 1080 screen, classic
 * colours, set metrics and Windows version 6.1. Values that can be reached in two ways, such as
 * the scroll bar width or the version, are checked against each other. Calls that take a record
 * read its size field first, so each test sets that before the call, and wrong sizes must be
 * refused.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "winport.h"

namespace {

TEST(SystemInfo, FixedScreenAndMetrics) {
  // The full-screen height is the screen height less the caption, 1080 - 19 = 1061. An index that
  // is not known gives 0.
  const struct {
    int index, value;
  } cases[] = {
      {SM_CXSCREEN, 1920},
      {SM_CYSCREEN, 1080},
      {SM_MOUSEPRESENT, 1},
      {SM_CYBORDER, 1},
      {SM_CYCAPTION, 19},
      {SM_CYMENU, 19},
      {SM_CXFULLSCREEN, 1920},
      {SM_CYFULLSCREEN, 1061},
      {SM_CXICONSPACING, 75},
      {SM_CXSMICON, 16},
      {SM_CMONITORS, 1},
      {SM_SWAPBUTTON, 0},
      {12345, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST(SystemInfo, WorkAreaIsTheWholeScreen) {
  // Starting from ones makes sure that the zeros at left and top were written by the call.
  RECT r{1, 1, 1, 1};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 1920);
  EXPECT_EQ(r.bottom, 1080);
}

TEST(SystemInfo, ClassicSystemColours) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
  EXPECT_EQ(GetSysColor(COLOR_APPWORKSPACE), RGB(128, 128, 128));
}

TEST(SystemInfo, NonClientMetricsBothSizes) {
  // The 344-byte record ends with the 4-byte iPaddedBorderWidth, and the 340-byte one stops just
  // before it. With the shorter size that field must keep its 0xCC filling, as a caller's record
  // may end there.
  for (UINT size : {UINT{340}, UINT{344}}) {
    NONCLIENTMETRICSA m;
    std::memset(&m, 0xCC, sizeof m);
    m.cbSize = size;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, size, &m, 0)) << size;
    EXPECT_EQ(m.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(m.lfMenuFont.lfHeight, -12);
    EXPECT_EQ(m.lfCaptionFont.lfWeight, 700);
    EXPECT_STRNE(m.lfMessageFont.lfFaceName, "");
    if (size == 340) {
      EXPECT_EQ(m.iPaddedBorderWidth, static_cast<int>(0xCCCCCCCC)) << "wrote past a 340-byte record";
    }
  }
  NONCLIENTMETRICSA m;
  m.cbSize = 100;
  SetLastError(0);
  EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 100, &m, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(SystemInfo, FontSmoothingCanBeSetAndRead) {
  BOOL on = FALSE;
  // The new setting travels in the second argument, not through the pointer. The test ends with
  // smoothing switched on.
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETFONTSMOOTHING, FALSE, nullptr, SPIF_SENDCHANGE));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETFONTSMOOTHING, 0, &on, 0));
  EXPECT_FALSE(on);
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETFONTSMOOTHING, TRUE, nullptr, 0));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETFONTSMOOTHING, 0, &on, 0));
  EXPECT_TRUE(on);
}

TEST(SystemInfo, VersionIsSixPointOne) {
  OSVERSIONINFOEXA ex;
  ex.dwOSVersionInfoSize = sizeof ex;
  ASSERT_TRUE(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&ex)));
  EXPECT_EQ(ex.dwMajorVersion, 6u);
  EXPECT_EQ(ex.dwMinorVersion, 1u);
  EXPECT_EQ(ex.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  // GetVersion packs the numbers into one value: the major version in the lowest byte, the minor
  // in the next and the build in the high word. For 6.1 the low word is 0x0106.
  EXPECT_EQ(LOBYTE(LOWORD(GetVersion())), 6);
  EXPECT_EQ(HIBYTE(LOWORD(GetVersion())), 1);
  EXPECT_EQ(HIWORD(GetVersion()), ex.dwBuildNumber);
  OSVERSIONINFOA bad;
  bad.dwOSVersionInfoSize = 12;
  EXPECT_FALSE(GetVersionExA(&bad));
}

TEST(SystemInfo, TheFixedScreenIsOneMonitor) {
  struct Case {
    RECT rect;
    DWORD flags;
    // Of two rectangles outside the screen, the one at 5000 finds a monitor or not depending on
    // the flag alone, and the one at negative coordinates falls back to the primary.
    bool found;
  } cases[] = {{{10, 10, 20, 20}, MONITOR_DEFAULTTONULL, true},
               {{5000, 5000, 5010, 5010}, MONITOR_DEFAULTTONULL, false},
               {{5000, 5000, 5010, 5010}, MONITOR_DEFAULTTONEAREST, true},
               {{-90, -90, -10, -10}, MONITOR_DEFAULTTOPRIMARY, true}};
  for (const Case &c : cases) {
    HMONITOR monitor = MonitorFromRect(&c.rect, c.flags);
    EXPECT_EQ(monitor != nullptr, c.found) << c.rect.left << " " << c.flags;
    if (!monitor) continue;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoA(monitor, &info));
    EXPECT_EQ(info.rcMonitor.right, 1920);
    EXPECT_EQ(info.rcMonitor.bottom, 1080);
    EXPECT_EQ(info.rcWork.right, 1920);
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
  }
  MONITORINFO small{};
  small.cbSize = 12;
  // This rectangle touches the screen, so the monitor is valid and the failure comes from the
  // record size of 12.
  const RECT any{0, 0, 1, 1};
  EXPECT_FALSE(GetMonitorInfoA(MonitorFromRect(&any, MONITOR_DEFAULTTONULL), &small));
  // A null rectangle gives no monitor, even with the flag that otherwise finds the nearest.
  EXPECT_EQ(MonitorFromRect(nullptr, MONITOR_DEFAULTTONEAREST), nullptr);
}

}  // namespace
