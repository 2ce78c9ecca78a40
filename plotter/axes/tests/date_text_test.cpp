// Dates and times of day read out of text.
#include <gtest/gtest.h>

#include <cstring>

#include "axes/date_text.h"
#include "support/regional_settings.h"
#include "axes/serial_dates.h"
#include "documents/document_table.h"

namespace {

class DateTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kv_ResetRegionalSettings();
    std::strcpy(doc_.DateFormat, "<none>");
    g_DayMonthYear = 0;
  }
  void TearDown() override { kv_ResetRegionalSettings(); }

  // A date in the day order of the document's picture, or of the preference.
  double Date(const char *text, bool use_picture = true) const {
    // The length leaves out the terminator. A null document makes the parser ignore the picture
    // and use the preference.
    return kv_ParseDatePart(text, static_cast<int>(std::strlen(text)), use_picture ? &doc_ : nullptr);
  }
  PlotDocument doc_{};
};

TEST_F(DateTextTest, DatePartTable) {
  const double jan15 = kv_DateToSerial(1, 15, 2003);
  ASSERT_EQ(jan15, 37636);
  // Zero means refused. Two equal separators are needed, so 1/2 and 2003/01-15 fail. A missing
  // last part is filled in: 12/25/ gets the year 2001 and Jan-2003- gets day 1. Two-digit years up
  // to 89 fall in the 2000s and 90 in the 1900s. A part is judged by its value, so 0001 can be a
  // month.
  const std::pair<const char *, double> cases[] = {
      {"01/15/2003", jan15},
      {"2003-01-15", jan15},
      {"15-Jan-2003", jan15},
      {"2003-Jan-15", jan15},
      {"January/15/03", jan15},
      {"2003/15/01", jan15},
      {" 1/15/2003", jan15},
      {"1/2/03", kv_DateToSerial(1, 2, 2003)},
      {"12/25/", kv_DateToSerial(12, 25, 2001)},
      {"Jan-2003-", kv_DateToSerial(1, 1, 2003)},
      {"1/2/89", kv_DateToSerial(1, 2, 2089)},
      {"1/2/90", kv_DateToSerial(1, 2, 1990)},
      {"0001/2/3", kv_DateToSerial(1, 2, 2003)},
      {"JANUARY/1/2003", kv_DateToSerial(1, 1, 2003)},
      {"13/13/2003", 0},
      {"2003/01-15", 0},
      {"1/2", 0},
      {"2003 / 01 / 15", 0},
      {"12345/1/2", 0},
      {"Ja/1/2003", 0},
      {"Jan/Feb/2003", 0},
      {"1/32/2003", 0},
      {"2003-01-15 1/2", 0},
      {"/1/2", 0},
      {"1.5", 0},
  };
  for (const auto &[text, expected] : cases) EXPECT_EQ(Date(text), expected) << text;
}

TEST_F(DateTextTest, DayOrderFollowsThePictureOrThePreference) {
  EXPECT_EQ(Date("1/2/03"), kv_DateToSerial(1, 2, 2003));
  g_DayMonthYear = 1;
  EXPECT_EQ(Date("1/2/03"), kv_DateToSerial(2, 1, 2003));
  EXPECT_EQ(Date("1/13/03"), kv_DateToSerial(1, 13, 2003));  // 13 can only be the day
  // A real picture outranks the preference, which is still day first here.
  std::strcpy(doc_.DateFormat, "M/d/yyyy");
  EXPECT_EQ(Date("1/2/03"), kv_DateToSerial(1, 2, 2003));
  EXPECT_EQ(Date("1/2/03", false), kv_DateToSerial(2, 1, 2003));  // the preference, not the picture
  std::strcpy(doc_.DateFormat, "dd.MM.yyyy");
  EXPECT_TRUE(kv_IsDayFirst(doc_));
}

TEST_F(DateTextTest, TimePartTable) {
  // Results are in hours. The minus sign covers the minutes too, so -1:30 is -1.5, and minutes may
  // pass 59: 1:75 is 1 + 75/60 = 2.25. Seconds are cut, not rounded, after six decimals; the
  // dropped 0.0000007 s is about 2e-10 hours, which the 1e-12 tolerance can still tell apart.
  const std::pair<const char *, double> cases[] = {
      {"12:30", 12.5},
      {"3 PM", 15},
      {"12:30 AM", 0.5},
      {"12 PM", 12},
      {"1:2:3.5", 1 + 2 / 60.0 + 3.5 / 3600},
      {"-1:30", -1.5},
      {"123:45", 123.75},
      {"1:75", 2.25},
      {"10:30:5.25", 10 + 30 / 60.0 + 5.25 / 3600},
      {"2003-01-15 9:05:07.1234567", 9 + 5 / 60.0 + 7.123456 / 3600},
  };
  for (const auto &[text, expected] : cases)
    EXPECT_NEAR(kv_ParseTimePart(text, static_cast<int>(std::strlen(text))), expected, 1e-12) << text;
  // A refused text and midnight both return 0, so the flag is what separates them. It starts as
  // true to prove that the parser clears it.
  for (const char *text : {"1230", "3 Pm", "x:30", ""}) {
    bool found = true;
    EXPECT_EQ(kv_ParseTimePart(text, static_cast<int>(std::strlen(text)), found), 0) << text;
    EXPECT_FALSE(found) << text;
  }
}

TEST_F(DateTextTest, DateAndTime) {
  const char text[] = "1/15/2003 18:00";
  // 18:00 is 18/24 of a day, which adds 0.75 to serial 37636.
  EXPECT_DOUBLE_EQ(kv_ParseDateTime(text, static_cast<int>(std::strlen(text)), &doc_), 37636.75);
  EXPECT_EQ(kv_ParseDateTime("5/6/0100", 8, &doc_), 0);  // year 100 has no serial day
}

}  // namespace
