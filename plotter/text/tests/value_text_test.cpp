// Values written for the edit fields of dialogs by their number format code.
#include "text/value_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "axes/date_text.h"
#include "axes/number_format.h"
#include "support/regional_settings.h"
#include "axes/rounding.h"
#include "axes/serial_dates.h"
#include "documents/document_table.h"
#include "support/number_utils.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Gives each test a document without a date picture, a 12-hour time picture and month before day.
// Text formats through doc_, so a test changes the pictures there and the separators in the
// regional settings.
class ValueTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kv_ResetRegionalSettings();
    std::strcpy(doc_.DateFormat, "<none>");
    std::strcpy(doc_.TimeFormat, "h:mm:ss");
    g_DayMonthYear = 0;
  }
  void TearDown() override { kv_ResetRegionalSettings(); }
  PlotDocument doc_{};  // the document whose pictures the text follows
  std::string Text(double value, int code) const {
    char text[64];
    // The fill leaves no zero byte behind, so the text ends only where the function itself writes
    // its terminator.
    std::memset(text, 'x', sizeof text);
    kv_FormatValueByCode(doc_, value, code, text);
    return text;
  }
};

TEST_F(ValueTextTest, CodesTable) {
  const double day = kv_DateToSerial(7, 6, 2009);
  struct Case {
    double value;
    int code;
    const char *text;
  };
  // Dates are rounded to the second first: 0.0000001 day vanishes, and 0.999 day is 86313.6 s, so
  // 86314 s or 11:58:34 PM. kFormatDate drops a time of midnight, kFormatDateTime keeps it. Serial
  // days out of range come out as plain numbers. The hour code takes 13.5 as hours and the day
  // code 0.5625 * 24 = 13.5, so both show 1:30 PM. In degrees, .5125 * 60 = 30.75 minutes, which
  // is 30m 45s.
  const Case cases[] = {
      {1234.5, kFormatCurrency2, "1234.5"},
      {1234.5, kFormatDefault, "1234.5"},
      {1.0 / 3.0, kFormatScientific, "0.333333333333"},
      {-2.5e-20, kFormatEngineering, "-2.5e-020"},  // exponents of three digits
      {0.125, kFormatPercent, "0.125"},
      {day + 0.0000001, kFormatDate, "7/6/2009"},
      {day + 0.25, kFormatDate, "7/6/2009 6:00:00 AM"},
      {day + 0.999999, kFormatDate, "7/7/2009"},  // within a second of the next day
      {day + 0.999, kFormatDate, "7/6/2009 11:58:34 PM"},
      {day, kFormatDateTime, "7/6/2009 12:00:00 AM"},
      {day + 0.75, kFormatDateTime, "7/6/2009 6:00:00 PM"},
      {1.0, kFormatDate, "1/1/1900"},  // the first serial day is that day, not today
      {3000000.0, kFormatDate, "3000000"},
      {-115860.0, kFormatDateTime, "-115860"},
      {kPi, kFormatPiMultiples, "PI"},
      {kPi / 2, kFormatPiFractions, "0.5*PI"},
      {2 * kPi, kFormatPiMultiples, "2*PI"},
      {31.0, kFormatHex, "0x0000001F"},
      {-1.0, kFormatHex, "0xFFFFFFFF"},
      {36.25, kFormatElapsed, "36:15:00"},
      {45.5, kFormatDegreesMinutes, "45d 30m"},
      {12.5125, kFormatDegreesMinutesSeconds, "12d 30m 45s"},
      {13.5, kFormatTimeHours, "1:30:00 PM"},
      {0.5625, kFormatTimeDays, "1:30:00 PM"},
  };
  for (const Case &c : cases) EXPECT_EQ(Text(c.value, c.code), c.text) << c.value << " code " << c.code;
}

TEST_F(ValueTextTest, TheLastSerialDayIsStillADate) {
  int32_t month = 0, day = 0, year = 0;
  kv_SerialToDate(kLastSerialDay, month, day, year);
  const std::string date = std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
  // The range ends somewhere between 0.4 and 0.6 of a day past the last serial day: 0.4 still
  // gives a date at 9:36, while 0.6 gives a plain number. The first serial day has a like margin
  // below it.
  EXPECT_EQ(Text(kLastSerialDay + 0.4, kFormatDate), date + " 9:36:00 AM");
  EXPECT_EQ(Text(kLastSerialDay + 0.6, kFormatDate), "2958464.6");
  EXPECT_EQ(Text(kFirstSerialDay - 0.6, kFormatDateTime), "-115859.6");
}

TEST_F(ValueTextTest, DatesFollowTheDayOrderAndSeparator) {
  const double day = kv_DateToSerial(7, 6, 2009);
  // The picture supplies only the day order. Its leading zeros and two-digit year are ignored, and
  // the separator comes from the regional settings, so the result is 6.7.2009.
  std::strcpy(doc_.DateFormat, "dd.MM.yy");
  kv_ChangeRegional().DateSeparator[0] = '.';
  EXPECT_EQ(Text(day, kFormatDate), "6.7.2009");
  std::strcpy(doc_.DateFormat, "<none>");
  g_DayMonthYear = 1;
  EXPECT_EQ(Text(day, kFormatDate), "6.7.2009");
  g_DayMonthYear = 0;
  EXPECT_EQ(Text(day, kFormatDate), "7.6.2009");
}

TEST_F(ValueTextTest, TimesPutTheDocumentsClockInForce) {
  std::strcpy(doc_.TimeFormat, "HH:mm");
  EXPECT_EQ(Text(13.5, kFormatTimeHours), "13:30:00");
  // Formatting a time also rewrites the global time picture, with seconds added to the document's
  // own. The checks in this test therefore build on each other and depend on their order.
  EXPECT_STREQ(kv_Regional().TimePicture, "H:mm:ss");
  std::strcpy(doc_.TimeFormat, "");  // the picture in force decides
  EXPECT_EQ(Text(0.5625, kFormatTimeDays), "13:30:00");
  std::strcpy(doc_.TimeFormat, "h:mm tt");
  EXPECT_EQ(Text(13.5, kFormatTimeHours), "1:30:00 PM");
  EXPECT_STREQ(kv_Regional().TimePicture, "h:mm:ss tt");
}

TEST_F(ValueTextTest, PlainNumbersUseTheDecimalSymbol) {
  g_DecimalSymbol[0] = ',';
  EXPECT_EQ(Text(1234.5, kFormatCurrency2), "1234,5");
  // A value beyond the serial days falls back to a plain number, and that path has to use the
  // decimal symbol as well.
  EXPECT_EQ(Text(3000000.5, kFormatDate), "3000000,5");
}

TEST_F(ValueTextTest, TextsAreCutToTheirBuffer) {
  // Room for five characters and the terminator, so longer texts must stop after the fifth.
  char text[6];
  kv_FormatValueByCode(doc_, kv_DateToSerial(7, 6, 2009) + 0.25, kFormatDate, text);
  EXPECT_STREQ(text, "7/6/2");
  kv_FormatValueByCode(doc_, -1.0, kFormatHex, text);
  EXPECT_STREQ(text, "0xFFF");
}

TEST_F(ValueTextTest, RoundingToASecond) {
  // One second is 1 / 86400 of a day. The third row shows that a negative half second goes away
  // from zero, to a full second further down. The comparison allows for the last bits because
  // these fractions are not exact in binary.
  const std::pair<double, double> cases[] = {
      {0.5 + 0.4 / 86400, 0.5},
      {0.5 + 0.6 / 86400, 0.5 + 1.0 / 86400},
      {-0.5 - 0.5 / 86400, -0.5 - 1.0 / 86400},
      {40000.0, 40000.0},
  };
  for (const auto &[value, rounded] : cases) EXPECT_DOUBLE_EQ(kv_RoundToSecond(value), rounded) << value;
}

}  // namespace
