/*
 * Checks time-of-day formatting against pictures, from plain clock texts to rounding, carries,
 * fractions and pictures or buffers at their length limits. Most cases pass the picture
 * explicitly, while one fills the regional setting and reads it through the overload without a
 * picture. Some tests change process-wide regional settings, so the fixture resets them after each
 * test.
 */
#include "axes/time_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/regional_settings.h"
#include "support/number_utils.h"

namespace {

class TimePictures : public ::testing::Test {
 protected:
  void TearDown() override { kv_ResetRegionalSettings(); }

  // The length counts the terminating NUL, and the 64 characters of the buffer hold the longest
  // result expected here, 35 characters.
  static std::string Format(const char *picture, double hours) {
    char text[64];
    kv_FormatTimeOfDay(hours, picture, std::strlen(picture) + 1, text);
    return text;
  }
};

constexpr double kSecond = 1.0 / 3600.0;

struct TimeCase {
  const char *picture;
  double hours;
  const char *expected;
};

TEST_F(TimePictures, Table) {
  // In "hH" the letters differ in case, so they are two single codes and 13 is written twice; the
  // seventh zero after "ss." is copied as text.
  const TimeCase cases[] = {
      {"h:mm:ss tt", 13.5, "1:30:00 PM"},
      {"h:mm:ss tt", 0.0, "12:00:00 AM"},
      {"H:mm", 9.75, "9:45"},
      {"HH:mm:ss.0", 13.5 + 0.15 * kSecond, "13:30:00.1"},
      {"HH:mm:ss.0", 13.5 + 0.96 * kSecond, "13:30:01.0"},
      {"h:mm", 7 + 29.6 * kSecond, "7:01"},
      {"h:mm", 7 + 29.4 * kSecond, "7:00"},
      {"H:mm tt", 13.5, "13:30 "},
      {"h:mm t", 13.5, "1:30 P"},
      {"hh:mm", 0.25, "12:15"},
      {"HH:mm", 0.25, "00:15"},
      {"h:m:s", 10 + 5.0 / 60 + 7 * kSecond, "10:5:7"},
      {"h:m:s", 9.75, "9:45:0"},
      {"H:mm:ss.000", 13.5 + 0.1236 * kSecond, "13:30:00.124"},
      {"H:mm:ss.00", 13.5 + 0.1236 * kSecond, "13:30:00.12"},
      {"H:mm:ss.000000", 13.5 + 0.1234567 * kSecond, "13:30:00.123457"},
      {"H:mm.00", 13.5, "13:30.00"},
      {"ss.0000000", 13.5 + 0.25 * kSecond, "00.2500000"},
      {"hH:mm", 13.5, "1313:30"},
      {"H:mm", -1.0, "23:00"},
      {"H:mm", -24.0, "0:00"},
      {"H:mm", 25.25, "1:15"},
      {"SS.00 TT", 10.0 + 5.5 * kSecond, "05.50 AM"},
      {"h:mm:ss tt", 11 + 59.0 / 60 + 59.7 * kSecond, "12:00:00 PM"},
      {"H:mm:ss", 23 + 59.0 / 60 + 59.7 * kSecond, "24:00:00"},
      {"hh:mm:ss tt", 23 + 59.0 / 60 + 59.7 * kSecond, "12:00:00 AM"},
      {"Uhr H", 8.0, "U8r 8"},
  };
  for (const TimeCase &c : cases) EXPECT_EQ(Format(c.picture, c.hours), c.expected) << c.picture << " " << c.hours;
}

TEST_F(TimePictures, DecimalSymbol) {
  g_DecimalSymbol[0] = ',';
  EXPECT_EQ(Format("HH:mm:ss.0", 13.5 + 0.15 * kSecond), "13:30:00,1");
}

TEST_F(TimePictures, LongAndUnterminatedPictures) {
  const char *longest = "H:mm:ss H:mm:ss H:mm:ss H:mm:ss";  // 31 characters
  ASSERT_EQ(std::strlen(longest), 31u);
  EXPECT_EQ(Format(longest, 13.5), "13:30:00 13:30:00 13:30:00 13:30:00");
  // The whole setting becomes H with no NUL, which must give the NUL and blanks checked below
  // instead of hours.
  std::memset(kv_ChangeRegional().TimePicture, 'H', sizeof kv_Regional().TimePicture);
  char text[8];
  std::memset(text, 'x', sizeof text);
  kv_FormatTimeOfDay(13.5, text);
  EXPECT_EQ(text[0], '\0');
  EXPECT_EQ(std::string(text + 1, 7), "       ");
}

TEST_F(TimePictures, ShortResultIsCut) {
  // Six characters leave room for five and the NUL, so "13:30:00" ends after the minutes.
  char text[6];
  kv_FormatTimeOfDay(13.5, "HH:mm:ss", 9, text);
  EXPECT_STREQ(text, "13:30");
}

}  // namespace
