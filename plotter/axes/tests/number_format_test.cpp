/*
 * Checks how a value, the step between ticks and a format code become label text. Most tests hold
 * tables that Check runs through kv_FormatNumberFor with the fixture's document, while Format and
 * FormatFor serve single cases and other number sources. The result is a blank-padded character
 * array plus a length, not a terminated string. Date and time pictures and the hexadecimal style
 * come from the document, and symbols and currency orders from process-wide regional settings, so
 * each test must leave those settings as it found them.
 */
#include "axes/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "support/regional_settings.h"
#include "axes_fixture.h"
#include "documents/document_table.h"
#include "support/number_utils.h"

namespace {

constexpr double kPi = 3.141592653589793;

class NumberFormat : public AxesTest {
 protected:
  // The tests write separators, symbols and currency orders straight into the shared settings;
  // without this reset they would leak into the next test.
  void TearDown() override {
    kv_ResetRegionalSettings();
    AxesTest::TearDown();
  }
  // Both fields are cleared in full first, so nothing of a longer earlier picture stays behind the
  // new terminator.
  void SetFormats(const char *date, const char *time) {
    std::memset(doc_.DateFormat, 0, sizeof doc_.DateFormat);
    std::memset(doc_.TimeFormat, 0, sizeof doc_.TimeFormat);
    std::strcpy(doc_.DateFormat, date);
    std::strcpy(doc_.TimeFormat, time);
  }
  // A step of 0 means that no step is known, nonzero separators group the thousands, and decimals
  // of -1 let the formatter choose the places.
  std::string Format(double value, double step, int code, int separators = 0, int decimals = -1) {
    return FormatFor(NumberSource{&doc_}, value, step, code, separators, decimals);
  }
  static std::string FormatFor(const NumberSource &source, double value, double step, int code, int separators = 0,
                               int decimals = -1) {
    char text[64];
    int length = kv_FormatNumberFor(source, text, sizeof text, value, step, code, separators, decimals);
    std::string result(text, sizeof text);
    // The returned length must end at the last nonblank character, which also proves that the rest
    // of the buffer is blank. An empty text works, since npos + 1 is 0. The blank format does not:
    // it returns length 1 for a blank, so its cases have to go through Check or a direct call.
    EXPECT_EQ(result.find_last_not_of(' ') + 1, static_cast<size_t>(length)) << result;
    return result.substr(0, static_cast<size_t>(length));
  }
};

struct FormatCase {
  double value;
  double step;
  int code;
  int separators;
  int decimals;
  const char *expected;
};

// Compares exactly the returned length, so a text that is a single blank can be tested here. The
// message repeats the inputs, as a loop would otherwise not tell which row failed.
void Check(const PlotDocument &doc, const FormatCase *cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const FormatCase &c = cases[i];
    char text[64];
    int length = kv_FormatNumberFor(&doc, text, c.value, c.step, c.code, c.separators, c.decimals);
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)), c.expected)
        << "value " << c.value << " step " << c.step << " code " << c.code << " decimals " << c.decimals;
  }
}

TEST_F(NumberFormat, ExamplesOfTheDefaultScientificAndPowerFamilies) {
  // With no step, 1234.5678 is cut to seven digits. A value far below its step counts as zero, so
  // 0.000000001 with step 1 is 0, or 0.00 when two decimals are asked for. Codes 18 and 34 keep
  // the exponent a multiple of three: 12345 becomes 12.345 with exponent 3. Code 31 drops a
  // mantissa of 1, so 1000 is just 10 with its exponent.
  const FormatCase cases[] = {
      {1234.5678, 0, 0, 0, -1, "1234.568"},
      {1234.5678, 0, 0, 1, -1, "1,234.568"},
      {1234.5678, 0, 0, 1, 2, "1,234.57"},
      {-1234567, 0, 0, 1, -1, "-1,234,567"},
      {12345678, 0, 0, 0, -1, "1.2345678E+7"},
      {0.0000123, 0, 0, 0, -1, "1.23E-5"},
      {0.000000001, 1, 0, 0, -1, "0"},
      {0.000000001, 1, 0, 0, 2, "0.00"},
      {0.25, 0, 15, 0, -1, "25%"},
      {0.25, 0, 15, 0, 1, "25.0%"},
      {kPi / 2, 0, 7, 0, -1, "0.5{\\sp}"},
      {123.456, 0, 30, 0, -1, "123.5"},
      {12345.678, 1000, 1, 0, -1, "1.2346E+4"},
      {12345.678, 1000, 1, 0, 3, "1.235E+4"},
      {0, 0, 1, 0, -1, "0"},
      {0.0000000000015, 0, 1, 0, -1, "1.5E-12"},
      {-0.00042, 0.0001, 1, 0, -1, "-4.2E-4"},
      {12345, 100, 34, 0, -1, "12.345E+3"},
      {12345, 1000, 11, 0, -1, "1.2345x10{\\u4}"},
      {12345, 0, 18, 0, -1, "12.345x10{\\u3}"},
      {-12345, 0, 18, 0, -1, "-12.345x10{\\u3}"},
      {1000, 0, 31, 0, -1, "10{\\u3}"},
      {0.01, 0, 31, 0, -1, "10{\\u-2}"},
      {0, 0, 11, 0, -1, "0x10{\\u0}"},
  };
  Check(doc_, cases, std::size(cases));
}

// Ticks a step apart read apart: values far larger than their step get the digits the step needs, up to the 15 a
// double keeps; nearer ones keep seven.
TEST_F(NumberFormat, TicksFarFromZeroShowTheirStepsDigits) {
  // The digits follow from the step: 2460000.001 with step 0.001 needs seven before the point and
  // three after it. In the currency rows a step of 500000 is 0.0005E+9, so 7.6525E+9 keeps four
  // places, while without a step it rounds to 7.653E+9.
  const FormatCase cases[] = {
      {2460000.001, 0.001, 0, 0, -1, "2460000.001"},
      {2460000.001, 0.001, 0, 1, -1, "2,460,000.001"},
      {2460000.0015, 0.0015, 0, 0, -1, "2460000.0015"},
      {1e10 + 1, 1, 0, 0, -1, "1.0000000001E+10"},
      {1e10 + 1, 1, 1, 0, -1, "1.0000000001E+10"},
      {1 + 1e-14, 1e-14, 0, 0, -1, "1.00000000000001"},
      {0.300000000000001, 1e-15, 0, 0, -1, "0.300000000000001"},
      {1234.5, 0.5, 0, 0, -1, "1234.5"},
      {1234567, 1, 0, 0, -1, "1234567"},
      {12345678, 1000000, 0, 0, -1, "1.2346E+7"},
      {2460000.001, 0.001, 30, 0, -1, "2.46E+6"},  // four digits stay four
      {7652500000, 500000, 3, 0, -1, "$7.6525E+9"},
      {7653100000, 0, 3, 0, -1, "$7.653E+9"},
  };
  Check(doc_, cases, std::size(cases));
}

// Fractions shown with their digits, and a value that rounds to zero shown without a sign, whatever its sign.
TEST_F(NumberFormat, FractionalValuesAndValuesRoundingToZero) {
  // The sign is decided after rounding. -0.004 dollars is zero cents and loses its parentheses,
  // but -0.006 rounds to one cent and keeps them. For angles and times the sign survives a leading
  // zero as long as a smaller part is left: -0.0125 degrees is 45 seconds, and -0.01 hours is 0.6
  // minutes, rounded to -0:01.
  const FormatCase cases[] = {
      {0.25, 0, 0, 0, -1, "0.25"},        {-0.25, 0, 0, 0, -1, "-0.25"},
      {0.75, 0, 0, 0, -1, "0.75"},        {0.25, 0, 0, 0, 0, "0"},
      {-0.25, 0, 0, 0, 0, "0"},           {-0.6, 0, 0, 0, 0, "-1"},
      {-0.004, 0, 0, 0, 2, "0.00"},       {-0.004, 0, 30, 0, 1, "0.0"},
      {-0.25, 0, 15, 0, 0, "-25%"},       {-0.001, 0, 15, 0, 0, "0%"},
      {-0.0, 0, 0, 0, -1, "0"},           {-0.0, 0, 1, 0, -1, "0"},
      {-0.0, 0, 11, 0, -1, "0x10{\\u0}"}, {-0.004, 0, 3, 0, -1, "$0.00"},
      {-0.006, 0, 3, 0, -1, "($0.01)"},   {-0.4, 0, 4, 0, -1, "$0"},
      {-0.6, 0, 4, 0, -1, "($1)"},        {-0.5, 1e6, 3, 0, -1, "$0.00"},
      {-1e-4, 0, 16, 0, -1, "0\xB0"},     {-1e-4, 0, 16, 0, 2, "0\xB0 00'"},
      {-1e-12, 0, 17, 0, -1, "0\xB0 0'"}, {-0.0125, 0, 17, 0, -1, "-0\xB0 0' 45\""},
      {-1e-12, 0, 19, 0, -1, "0:00"},     {-0.01, 0, 19, 0, -1, "-0:01"},
  };
  Check(doc_, cases, std::size(cases));
}

TEST_F(NumberFormat, ExamplesOfTheFractionFamilies) {
  // Codes 2 and 32 reduce the fraction, while 21 keeps the denominator that the step sets: 0.5
  // with step 0.25 is 1/2 under code 2 and 2/4 under code 21. A fraction that rounds up to a whole
  // carries over, so 2.9999999 is 3. Whole parts too large for these codes become ten # signs.
  // Code 8 writes fractions of pi and leaves out a factor of 1.
  const FormatCase cases[] = {
      {2.75, 0.25, 2, 0, -1, "2-{\\u3}/{\\d4}"},
      {2.75, 0.25, 32, 0, -1, "2-3/4"},
      {0.5, 0.25, 2, 0, -1, "{\\u1}/{\\d2}"},
      {0.5, 0.25, 21, 0, -1, "{\\u2}/{\\d4}"},
      {-0.5, 0.25, 2, 0, -1, "{\\u-1}/{\\d2}"},
      {1.3333, 0, 2, 0, -1, "1-{\\u1}/{\\d3}"},
      {2.9999999, 0.5, 2, 0, -1, "3"},
      {-2.9999, 0, 21, 0, -1, "-3"},
      {1234.5, 0.5, 2, 1, -1, "1,234-{\\u1}/{\\d2}"},
      {1500000000, 0, 2, 0, -1, "##########"},
      {3 * kPi / 4, 0, 8, 0, -1, "3{\\sp}/4"},
      {kPi, 0, 8, 0, -1, "{\\sp}"},
      {-kPi / 2, 0, 8, 0, -1, "-{\\sp}/2"},
  };
  Check(doc_, cases, std::size(cases));
}

TEST_F(NumberFormat, ExamplesOfCurrencyAndHexadecimal) {
  const FormatCase cases[] = {
      {1234.5, 0, 3, 1, -1, "$1,234.50"},
      {-1234.5, 0, 3, 1, -1, "($1,234.50)"},
  };
  Check(doc_, cases, std::size(cases));
  // Order 8 puts the minus first and the symbol last after a blank; code 4 rounds 1234.6 to whole
  // units.
  kv_ChangeRegional().CurrencyNegativeOrder = 8;
  EXPECT_EQ(Format(-1234.6, 0, 4), "-1235 $");
  doc_.HexSize = 1;
  doc_.HexPrefix = 0;
  EXPECT_EQ(Format(255, 0, 14), "0x00FF");
  doc_.HexPrefix = 1;
  EXPECT_EQ(Format(-1, 0, 14), "$FF");
  // Size 2 pads to eight digits and prefix 2 writes none: 70000 is 11170 in base 16.
  doc_.HexSize = 2;
  doc_.HexPrefix = 2;
  EXPECT_EQ(Format(70000, 0, 14), "00011170");
}

// Amounts a step of under a cent (or, without cents, under a dollar) apart keep the places that tell them apart.
TEST_F(NumberFormat, CurrencyShowsThePlacesItsStepNeeds) {
  // The usual places are a minimum: a step of 0.005 needs three, so 0.1 becomes $0.100, but a step
  // of 0.1 still shows two. Under code 4 a step of 0.5 brings back one place and a step of 100
  // none.
  const FormatCase cases[] = {
      {0.125, 0.005, 3, 1, -1, "$0.125"},    {-64.925, 0.025, 3, 1, -1, "($64.925)"}, {0.1, 0.005, 3, 1, -1, "$0.100"},
      {12.3, 0.1, 3, 1, -1, "$12.30"},       {1234.5, 0.5, 4, 1, -1, "$1,234.5"},     {1234, 100, 4, 1, -1, "$1,234"},
      {0.0375, 0.0025, 3, 0, -1, "$0.0375"},
  };
  Check(doc_, cases, std::size(cases));
}

TEST_F(NumberFormat, ExamplesOfAnglesTimesMonthsAndDays) {
  // Degrees are split into sixtieths: 12.5125 leaves 0.5125 * 60 = 30.75 minutes, which is 30
  // minutes and 45 seconds. Months and weekdays wrap around, so month 0 is December and day 8 is
  // Sunday again, like day 1.
  const FormatCase cases[] = {
      {45.5, 0, 16, 0, -1, "45\xB0 30'"},
      {45, 0, 16, 0, -1, "45\xB0"},
      {-0.5, 0, 16, 0, -1, "-0\xB0 30'"},
      {12.5125, 0, 17, 0, -1, "12\xB0 30' 45\""},
      {1, 0, 9, 0, -1, "Jan"},
      {0, 0, 9, 0, -1, "Dec"},
      {8, 0, 10, 0, -1, "Sun"},
      {12.3, 0, 12, 0, -1, " "},
  };
  Check(doc_, cases, std::size(cases));
  // The document's time picture decides whether an elapsed time shows seconds, so the same 1.5
  // hours gets two texts.
  SetFormats("", "H:mm:ss");
  EXPECT_EQ(Format(1.5, 0, 19), "1:30:00");
  SetFormats("", "H:mm");
  EXPECT_EQ(Format(1.5, 0, 19), "1:30");
  char text[8];
  // The blank format ignores value, separators and decimals, fills the buffer with blanks and
  // reports length 1.
  EXPECT_EQ(kv_FormatNumberFor(&doc_, text, 99.0, 1.0, kFormatNone, 1, 3), 1);
  EXPECT_EQ(std::string(text, 8), "        ");
}

// Every code on a positive, a negative, a zero, a tiny and a huge value.
TEST_F(NumberFormat, EveryCodeAtTheEdges) {
  // The time codes differ in what they count. Code 5 takes hours and wraps them into a day, so
  // -3.5 is 20:30. Code 20 takes days, so 3.5 is noon and -0.25 is 18:00.
  SetFormats("", "H:mm");
  // Months and weekdays are rounded down before wrapping: -3.5 becomes -4, and -4 + 12 = 8 is
  // August. Hexadecimal drops the fraction instead, so -3.5 is written as -3. Code 8 tries
  // denominators up to 64: 3.5 / pi is about 1.114, and the nearest fraction is 71/64. Code 6 adds
  // the time when the step is under a day, but not when it is 0.
  const FormatCase cases[] = {
      {3.5, 0, 0, 0, -1, "3.5"},
      {-3.5, 0, 0, 0, -1, "-3.5"},
      {0, 0, 0, 0, -1, "0"},
      {1e-300, 0, 0, 0, -1, "1E-300"},
      {-2.5e300, 0, 0, 0, -1, "-2.5E+300"},
      {3.5, 0, 1, 0, -1, "3.5E+0"},
      {-3.5, 0, 1, 0, -1, "-3.5E+0"},
      {1e-300, 0, 1, 0, -1, "1E-300"},
      {1e300, 0, 1, 0, -1, "1E+300"},
      {3.5, 0, 2, 0, -1, "3-{\\u1}/{\\d2}"},
      {-3.5, 0, 2, 0, -1, "-3-{\\u1}/{\\d2}"},
      {0, 0, 2, 0, -1, "0"},
      {1e-300, 0, 2, 0, -1, "0"},
      {-1e300, 0, 2, 0, -1, "##########"},
      {3.25, 1e-300, 2, 0, -1, "3-{\\u1}/{\\d4}"},
      {3.5, 0, 3, 0, -1, "$3.50"},
      {-3.5, 0, 3, 0, -1, "($3.50)"},
      {0, 0, 3, 0, -1, "$0.00"},
      {1e-300, 0, 3, 0, -1, "$0.00"},
      {-2.5e300, 0, 3, 0, -1, "($2.5E+300)"},
      {3.5, 0, 4, 0, -1, "$4"},
      {-1234567.4, 0, 4, 1, -1, "($1,234,567)"},
      {3.5, 0, 5, 0, -1, "3:30"},
      {-3.5, 0, 5, 0, -1, "20:30"},
      {0, 0, 5, 0, -1, "0:00"},
      {1e300, 0, 5, 0, -1, "0:00"},
      {36526.5, 0, 6, 0, -1, "1/1/00"},
      {36526.5, 0.25, 6, 0, -1, "1/1/00 12:00"},
      {-1, 0, 6, 0, -1, "12/30/99"},
      {0, 0, 6, 0, -1, "12/31/99"},
      {1e300, 0, 6, 0, -1, "##########"},
      {-1e300, 0, 6, 0, -1, "##########"},
      {3.5, 0, 7, 0, -1, "1.114085{\\sp}"},
      {0, 0, 7, 0, -1, "0{\\sp}"},
      {1e-300, 0, 7, 0, -1, "3.183099E-301{\\sp}"},
      {1e300, 0, 7, 0, -1, "3.183099E+299{\\sp}"},
      {3.5, 0, 8, 0, -1, "71{\\sp}/64"},
      {0, 0, 8, 0, -1, "0"},
      {-kPi, 0, 8, 0, -1, "-{\\sp}"},
      {1e-300, 0, 8, 0, -1, "0"},
      {1e300, 0, 8, 0, -1, "1E+300"},
      {3.5, 0, 9, 0, -1, "Mar"},
      {-3.5, 0, 9, 0, -1, "Aug"},
      {1e300, 0, 9, 0, -1, "Jan"},
      {3.5, 0, 10, 0, -1, "Tue"},
      {-3.5, 0, 10, 0, -1, "Tue"},
      {0, 0, 10, 0, -1, "Sat"},
      {1e300, 0, 10, 0, -1, "Mon"},
      {3.5, 0, 11, 0, -1, "3.5x10{\\u0}"},
      {-3.5, 0, 11, 0, -1, "-3.5x10{\\u0}"},
      {1e-300, 0, 11, 0, -1, "1x10{\\u-300}"},
      {1e300, 0, 11, 0, -1, "1x10{\\u300}"},
      {3.5, 0, 14, 0, -1, "0x00000003"},
      {-3.5, 0, 14, 0, -1, "0xFFFFFFFD"},
      {0, 0, 14, 0, -1, "0x00000000"},
      {1e300, 0, 14, 0, -1, "1E+300"},
      {3.5, 0, 15, 0, -1, "350%"},
      {-3.5, 0, 15, 0, -1, "-350%"},
      {0, 0, 15, 0, -1, "0%"},
      {1e-300, 0, 15, 0, -1, "1E-298%"},
      {1e300, 0, 15, 0, -1, "1E+302%"},
      {3.5, 0, 16, 0, -1, "3\xB0 30'"},
      {-3.5, 0, 16, 0, -1, "-3\xB0 30'"},
      {0, 0, 16, 0, -1, "0\xB0"},
      {1e-300, 0, 16, 0, -1, "0\xB0"},
      {59.9999, 0, 16, 0, -1, "60\xB0"},
      {-1e300, 0, 16, 0, -1, "-1E+300"},
      {3.5, 0, 17, 0, -1, "3\xB0 30'"},
      {-3.5, 0, 17, 0, -1, "-3\xB0 30'"},
      {0, 0, 17, 0, -1, "0\xB0"},
      {-0.0125, 0, 17, 0, -1, "-0\xB0 0' 45\""},
      {12.5125, 0, 17, 0, 2, "12\xB0 30' 45\""},
      {12.51263888888889, 0, 17, 0, 2, "12\xB0 30' 45.5\""},
      {1e300, 0, 17, 0, -1, "1E+300"},
      {3.5, 0, 18, 0, -1, "3.5x10{\\u0}"},
      {1e-300, 0, 18, 0, -1, "1x10{\\u-300}"},
      {1e301, 0, 18, 0, -1, "10x10{\\u300}"},
      {-0.00042, 0, 18, 0, -1, "-420x10{\\u-6}"},
      {3.5, 0, 20, 0, -1, "12:00"},
      {0.25, 0, 20, 0, -1, "6:00"},
      {-0.25, 0, 20, 0, -1, "18:00"},
      {3.25, 0.125, 21, 0, -1, "3-{\\u2}/{\\d8}"},
      {12345678, 0, 22, 0, -1, "1.234568E+7"},
      {1e300, 0, 25, 0, -1, "1E+300"},
      {3.5, 0, 30, 0, -1, "3.5"},
      {1e-300, 0, 30, 0, -1, "1E-300"},
      {3.5, 0, 31, 0, -1, "3.5x10{\\u0}"},
      {1e-300, 0, 31, 0, -1, "10{\\u-300}"},
      {-1e300, 0, 31, 0, -1, "-10{\\u300}"},
      {3.5, 0, 32, 0, -1, "3-1/2"},
      {-0.25, 0.25, 32, 0, -1, "-1/4"},
      {-3.25, 0.125, 33, 0, -1, "-3-2/8"},
      {3.5, 0, 34, 0, -1, "3.5E+0"},
      {1e301, 0, 34, 0, -1, "10E+300"},
      {-0.00042, 0, 34, 0, -1, "-420E-6"},
      {1.0 / 3, 0, 35, 0, -1, "0.3333333333333333"},
      {0.1, 0, 35, 0, -1, "0.1"},
      {3.5, 0, 40, 0, -1, "3.5"},
  };
  // Huge values must not overflow an integer on the way. Dates and plain fractions answer with #
  // signs, while angles, hexadecimal and fractions of pi fall back to an exponent. Code 40, which
  // has no format of its own here, gives the default text.
  Check(doc_, cases, std::size(cases));
}

TEST_F(NumberFormat, DatesAndTimesOfTheDocument) {
  SetFormats("M/d/yyyy", "H:mm");
  // A negative day number splits toward zero: -1.25 is day -1, 12/30/1899, and a quarter day,
  // 6:00. Minutes are rounded, so 0.99 of a day, 23:45.6, shows 23:46. Code 13 writes the time
  // whatever the step, and code 6 needs a step under one day, so a step of 1 gives the date alone.
  const FormatCase cases[] = {
      {36526.75, 0, 13, 0, -1, "1/1/2000 18:00"},
      {-1.25, 0, 13, 0, -1, "12/30/1899 6:00"},
      {0, 0, 13, 0, -1, "12/31/1899 0:00"},
      {36526.75, 1, 6, 0, -1, "1/1/2000"},
      {36526.75, 0.5, 6, 0, -1, "1/1/2000 18:00"},
      // A time that rounds up to midnight is the next day's midnight.
      {36526.9999999, 0, 13, 0, -1, "1/2/2000 0:00"},
      {36526.9999999, 0.25, 6, 0, -1, "1/2/2000 0:00"},
      {36526.99, 0, 13, 0, -1, "1/1/2000 23:46"},
      {1e300, 0, 13, 0, -1, "##########"},
      {3, 0, 9, 0, -1, "Mar"},
  };
  Check(doc_, cases, std::size(cases));
  // A drawing of a record that splits dates writes the time of day on a line of its own; the record alone, as a
  // dialog or a read-out writes it, keeps one line.
  doc_.SplitDateTime = 1;
  // The break is written as a backslash and the letter n, two characters in the label, not as a
  // newline character.
  EXPECT_EQ(FormatFor(kv_DrawnNumbers(doc_), 36526.75, 0, 13), "1/1/2000\\n18:00");
  EXPECT_EQ(Format(36526.75, 0, 13), "1/1/2000 18:00");
  doc_.SplitDateTime = 0;
  EXPECT_EQ(FormatFor(kv_DrawnNumbers(doc_), 36526.75, 0, 13), "1/1/2000 18:00");
  doc_.SplitDateTime = 1;
  SetFormats("<none>", "H:mm");
  EXPECT_EQ(Format(36526.75, 1, 6), "18:00");
  // An empty time picture drops the time part, and a pure time code then gives an empty text. The
  // MMMM in the date picture also switches code 9 from short to full month names.
  SetFormats("MMMM d", "");
  EXPECT_EQ(Format(36526.75, 0, 13), "January 1");
  EXPECT_EQ(Format(3, 0, 9), "March");
  EXPECT_EQ(Format(0.5, 0, 5), "");
  // The time picture in force is put back.
  EXPECT_STREQ(kv_Regional().TimePicture, "h:mm:ss tt");
}

TEST_F(NumberFormat, ElapsedTimes) {
  SetFormats("", "H:mm:ss");
  // Hours are not wrapped into a day and the sign is kept, even before a zero hour. 1.0125 hours
  // is one hour and 0.0125 * 3600 = 45 seconds.
  EXPECT_EQ(Format(3.5, 0, 19), "3:30:00");
  EXPECT_EQ(Format(-3.5, 0, 19), "-3:30:00");
  EXPECT_EQ(Format(-0.5, 0, 19), "-0:30:00");
  EXPECT_EQ(Format(0, 0, 19), "0:00:00");
  EXPECT_EQ(Format(1.0125, 0, 19), "1:00:45");
  EXPECT_EQ(Format(1 + 9.5 / 3600, 0, 19, 0, 2), "1:00:09.50");
  EXPECT_EQ(Format(1e300, 0, 19), "1E+300");
  SetFormats("", "H:mm");
  // 1:59:30 has no place for its seconds under H:mm, so it rounds up and the carry reaches the
  // hour.
  EXPECT_EQ(Format(1 + 59.0 / 60 + 30.0 / 3600, 0, 19), "2:00");
  EXPECT_EQ(Format(-0.25, 0, 19), "-0:15");
}

TEST_F(NumberFormat, RegionalSymbols) {
  // The decimal symbol is a global of its own, apart from the thousands separator in the regional
  // settings, so both have to be changed to swap their roles.
  g_DecimalSymbol[0] = ',';
  kv_ChangeRegional().ThousandsSeparator[0] = '.';
  EXPECT_EQ(Format(1234.5678, 0, 0, 1), "1.234,568");
  // A value written into an expression takes '.' whatever the user's symbol, and leaves the user's symbol alone.
  EXPECT_EQ(FormatFor(NumberSource{&doc_, false, true}, 1234.5678, 0, 0), "1234.568");
  EXPECT_EQ(g_DecimalSymbol[0], ',');
  EXPECT_EQ(Format(0.0000123, 0, 0), "1,23E-5");
  EXPECT_EQ(Format(12345, 1000, 11), "1,2345x10{\\u4}");
  EXPECT_EQ(Format(0.000000001, 1, 0, 0, 2), "0,00");
  EXPECT_EQ(Format(45.5, 0, 16, 0, 2), "45\xB0 30'");
  EXPECT_EQ(Format(12.51263888888889, 0, 17, 0, 2), "12\xB0 30' 45.5\"");
  // Money has its own pair of separators; the comma and point set above do not reach the currency
  // codes.
  kv_ChangeRegional().MoneyDecimalSeparator[0] = ',';
  kv_ChangeRegional().MoneyThousandsSeparator[0] = ' ';
  kv_ChangeRegional().CurrencyPositiveOrder = 3;
  std::strcpy(kv_ChangeRegional().CurrencySymbol, "EUR");
  EXPECT_EQ(Format(1234.5, 0, 3, 1), "1 234,50 EUR");
  kv_ChangeRegional().CurrencyNegativeOrder = 15;
  EXPECT_EQ(Format(-1234.5, 0, 3, 1), "(1 234,50 EUR)");
  // An order outside 0 to 15 falls back to order 0, the symbol and number in parentheses.
  kv_ChangeRegional().CurrencyNegativeOrder = 99;
  EXPECT_EQ(Format(-1234.5, 0, 3, 1), "(EUR1 234,50)");
}

TEST_F(NumberFormat, CurrencyOrders) {
  // The index is the order itself: the symbol before or after the number, then the same two with a
  // blank between.
  const char *positive[4] = {"$1.10", "1.10$", "$ 1.10", "1.10 $"};
  for (int order = 0; order < 4; ++order) {
    kv_ChangeRegional().CurrencyPositiveOrder = order;
    EXPECT_EQ(Format(1.1, 0, 3), positive[order]) << order;
  }
  // Each of the sixteen orders fixes the places of sign, symbol and blank. Those with parentheses,
  // 0, 4, 14 and 15, write no minus.
  const char *negative[16] = {"($1.10)", "-$1.10",  "$-1.10",  "$1.10-",  "(1.10$)", "-1.10$",  "1.10-$",   "1.10$-",
                              "-1.10 $", "-$ 1.10", "1.10 $-", "$ 1.10-", "$ -1.10", "1.10- $", "($ 1.10)", "(1.10 $)"};
  for (int order = 0; order < 16; ++order) {
    kv_ChangeRegional().CurrencyNegativeOrder = order;
    EXPECT_EQ(Format(-1.1, 0, 3), negative[order]) << order;
  }
}

TEST_F(NumberFormat, ShortTextsAreCutAndBlankPadded) {
  // The cut text fills all six places without a terminator, and the returned length is the cut
  // one, not the nine characters of 1,234.568.
  char text[6];
  EXPECT_EQ(kv_FormatNumberFor(&doc_, text, 1234.5678, 0, 0, 1, -1), 6);
  EXPECT_EQ(std::string(text, 6), "1,234.");
  char wide[12];
  EXPECT_EQ(kv_FormatNumberFor(&doc_, wide, 2.5, 0, 0, 0, -1), 3);
  EXPECT_EQ(std::string(wide, 12), "2.5         ");
}

TEST_F(NumberFormat, NoDocumentAndNonFiniteValues) {
  // The check for infinities and NaN comes before the format code, so even a month or date code
  // writes the word.
  EXPECT_EQ(Format(std::numeric_limits<double>::infinity(), 0, 9), "INF");
  EXPECT_EQ(Format(std::nan(""), 0, 6), "NAN");
  // Without a document the formatter uses built-in choices: eight digits after 0x, and a
  // month/day/year date with a two-digit year.
  EXPECT_EQ(FormatFor(NumberSource{}, 255, 0, 14), "0x000000FF");
  EXPECT_EQ(FormatFor(NumberSource{}, 36526, 0, 6), "1/1/00");
}

TEST(ReadoutFormatCode, Mapping) {
  // Codes that write raised, lowered or symbol markup are replaced by plain ones: fractions 2 and
  // 21 by 32 and 33, powers of ten 18 and 11 by the E forms 34 and 1. The pi codes and the blank
  // format become the default, and codes that are already plain map to themselves.
  const int pairs[][2] = {{2, 32}, {21, 33}, {18, 34}, {11, 1},  {7, 0},   {8, 0},
                          {12, 0}, {0, 0},   {6, 6},   {13, 13}, {17, 17}, {30, 30}};
  for (const auto &p : pairs) EXPECT_EQ(kv_ReadoutFormatCode(p[0]), p[1]) << p[0];
}

}  // namespace
