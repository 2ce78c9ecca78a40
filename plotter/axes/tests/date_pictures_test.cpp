/*
 * Checks how dates, serial day numbers and times of day become text under picture strings. The
 * fixture's helpers each hand a local buffer to one formatter and return a std::string, so most
 * cases are plain string comparisons, while the cut and unterminated cases call the formatter
 * directly. The regional settings are shared by the whole process and the time test changes them,
 * so TearDown resets them after each test.
 */
#include "axes/date_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <winport.h>

#include "support/regional_settings.h"
#include "axes/serial_dates.h"

namespace {

class DatePictures : public ::testing::Test {
 protected:
  void TearDown() override { kv_ResetRegionalSettings(); }

  static std::string Picture(const char *picture, int year = 2008, int month = 3, int day = 5) {
    char text[256];
    // The picture size counts the terminator, because a picture with none inside its size is
    // refused with an empty text.
    kv_FormatDatePicture(text, sizeof text, year, month, day, picture, std::strlen(picture) + 1);
    return text;
  }
  static std::string Value(int32_t serial, const char *picture = "M/d/yyyy") {
    char text[64];
    // The x fill makes an unwritten buffer visible: an out-of-range serial passes only if the
    // formatter stores the empty text itself.
    std::memset(text, 'x', sizeof text);
    kv_FormatDateValue(serial, text, sizeof text, picture, std::strlen(picture) + 1);
    return text;
  }
  static std::string TimePart(double value) {
    char text[64];
    kv_FormatTimePart(value, text, sizeof text);
    return text;
  }
};

TEST_F(DatePictures, Tokens) {
  // A run of one letter is split from the left into tokens of at most four: yyyyyy is yyyy plus
  // yy, 2008 then 08. Tokens are case-sensitive and apply inside words, so the y of Day becomes
  // the year while D, Y, N and m are copied. n is the day of the year, 31 + 29 + 5 = 65.
  const std::pair<const char *, const char *> cases[] = {
      {"d", "5"},
      {"dd", "05"},
      {"ddd", "Wed"},
      {"dddd", "Wednesday"},
      {"M", "3"},
      {"MM", "03"},
      {"MMM", "Mar"},
      {"MMMM", "March"},
      {"y", "2008"},
      {"yy", "08"},
      {"yyy", "2008"},
      {"yyyy", "2008"},
      {"n", "65"},
      {"M/d/yyyy", "3/5/2008"},
      {"MM/dd/yy", "03/05/08"},
      {"dd-MM-yyyy", "05-03-2008"},
      {"MMMM d, yyyy", "March 5, 2008"},
      {"MMM d 'yy", "Mar 5 '08"},
      {"d MMMM, yyyy", "5 March, 2008"},
      {"yyyyyy", "200808"},
      {"MMMMM", "March3"},
      {"Day n", "Da2008 65"},
      {"ddddd", "Wednesday5"},
      {"DYN m", "DYN m"},
      {"nn", "6565"},
  };
  for (const auto &c : cases) EXPECT_EQ(Picture(c.first), c.second) << c.first;
}

TEST_F(DatePictures, WeekdaysAndDaysOfTheYear) {
  EXPECT_EQ(Picture("dddd", 1900, 1, 1), "Monday");
  // Serial dates count a 29 February 1900 that the real calendar lacks. It shares Thursday with 1
  // March, which keeps the real weekdays on both sides.
  EXPECT_EQ(Picture("dddd", 1900, 2, 29), "Thursday");
  EXPECT_EQ(Picture("dddd", 1900, 3, 1), "Thursday");
  EXPECT_EQ(Picture("dddd", 2000, 1, 1), "Saturday");
  EXPECT_EQ(Picture("dddd", 1582, 10, 15), "Friday");
  EXPECT_EQ(Picture("n", 2000, 12, 31), "366");
  EXPECT_EQ(Picture("n", 2001, 12, 31), "365");
  // The extra day counts here too: 31 + 29 + 1 = 61.
  EXPECT_EQ(Picture("n", 1900, 3, 1), "61");
  EXPECT_EQ(Picture("n", 1900, 12, 31), "366");
  EXPECT_EQ(Picture("n", 1582, 10, 15), "288");  // 273 days to 1 October plus 15
}

TEST_F(DatePictures, NoneAndUnterminatedPictures) {
  EXPECT_EQ(Picture("<none>"), "");
  EXPECT_EQ(Picture("<none>M/d"), "");
  char picture[32];
  std::memset(picture, 'M', sizeof picture);
  char text[64] = "old";
  kv_FormatDatePicture(text, sizeof text, 2008, 3, 5, picture, sizeof picture);
  EXPECT_STREQ(text, "");
}

TEST_F(DatePictures, LongResultsAreCut) {
  const char *picture = "y/y/y/y/y/y/y/y/y/y/y/y/y/y/y/y";  // sixteen years: 79 characters
  // 39 characters and the terminator fit: eight years of four digits and seven slashes, so the cut
  // falls just after the eighth year.
  char text[40];
  kv_FormatDatePicture(text, sizeof text, 2008, 3, 5, picture, 32);
  EXPECT_EQ(std::strlen(text), 39u);
  EXPECT_EQ(std::string(text), std::string("2008/2008/2008/2008/2008/2008/2008/2008"));
}

TEST_F(DatePictures, SerialDayNumbers) {
  EXPECT_EQ(Value(2), "1/2/1900");
  EXPECT_EQ(Value(60), "2/29/1900");
  EXPECT_EQ(Value(61), "3/1/1900");
  EXPECT_EQ(Value(0), "12/31/1899");
  // The two ends of the accepted range; one day beyond either end gives the empty text.
  EXPECT_EQ(Value(-115859), "10/15/1582");
  EXPECT_EQ(Value(2958464), "10/31/9999");
  EXPECT_EQ(Value(-115860), "");
  EXPECT_EQ(Value(2958465), "");
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::string today = std::to_string(now.wMonth) + "/" + std::to_string(now.wDay) + "/" + std::to_string(now.wYear);
  // Serial 1 is written as today's date, not as 1/1/1900.
  EXPECT_EQ(Value(1), today);
}

TEST_F(DatePictures, TimePartWithDecimalsOfSeconds) {
  const double second = 1.0 / 86400.0;
  // A negative count is an upper limit with trailing zeros dropped, so -4 writes 01.25 and a bare
  // 00. A positive count is fixed, so 2 writes 00.00.
  kv_ChangeRegional().SecondsDecimals = -4;
  EXPECT_EQ(TimePart(0.25 + 1.25 * second), "6:00:01.25 AM");
  EXPECT_EQ(TimePart(0.75 + 1800 * second), "6:30:00 PM");
  std::strcpy(kv_ChangeRegional().TimePicture, "HH:mm:ss");
  EXPECT_EQ(TimePart(0.75 + 1800 * second), "18:30:00");
  // The sign is dropped before the fraction is read: 0.75 of a day is 18:00, where rounding down
  // to whole days would give 6:00.
  EXPECT_EQ(TimePart(-0.75), "18:00:00");
  kv_ChangeRegional().SecondsDecimals = 0;
  EXPECT_EQ(TimePart(0.75 + 1800 * second), "18:30:00");
  kv_ChangeRegional().SecondsDecimals = 2;
  EXPECT_EQ(TimePart(0.75 + 1800 * second), "18:30:00.00");
  kv_ChangeRegional().SecondsDecimals = 9;
  EXPECT_EQ(TimePart(36526.5 + 0.1234567 * second), "12:00:00.123457");
  // The picture in force is put back.
  EXPECT_STREQ(kv_Regional().TimePicture, "HH:mm:ss");
}

}  // namespace
