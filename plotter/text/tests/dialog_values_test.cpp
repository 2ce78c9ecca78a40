// Values shown in a dialog's edit field and read back from it: round trips of every form, the other texts a field
// accepts, and the refusals.
#include <cmath>
#include <cstring>
#include <string>

#include "axes/date_text.h"
#include "axes/number_format.h"
#include "support/regional_settings.h"
#include "axes/serial_dates.h"
#include "text/value_text.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "support/number_utils.h"
#include "text/dialog_values.h"
#include "text/expression.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kField = 100;

// Gives the tests a dialog with two edit fields: field_ is the one read, and other_ holds the
// focus at the start so that a move of the focus to field_ can be seen.
class DialogValuesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // Reset here and again in TearDown, so that settings changed by one test do not reach the
    // next.
    kv_ResetRegionalSettings();
    // With no date picture and g_DayMonthYear at 0 dates are read month first, until a test
    // changes either.
    std::strcpy(doc_.DateFormat, "<none>");
    std::strcpy(doc_.TimeFormat, "h:mm:ss");
    g_DayMonthYear = 0;
    dialog_ = CreateWindowExA(0, "Static", "values", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr, nullptr,
                              nullptr);
    field_ = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 5, 5, 200, 20, dialog_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kField)), nullptr, nullptr);
    other_ = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 5, 40, 200, 20, dialog_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kField + 1)), nullptr, nullptr);
    ASSERT_NE(field_, nullptr);
    SetFocus(other_);
  }
  void TearDown() override {
    // Destroying the dialog destroys its two child fields with it.
    DestroyWindow(dialog_);
    kv_ResetRegionalSettings();
    DocumentTest::TearDown();
  }

  // Puts the text into the field and reads it back; ok_ receives the reader's ok.
  double Read(const std::string &text, int report) {
    SetWindowTextA(field_, text.c_str());
    // Neither -12345 nor an ok of -1 is expected by a case, so a reader that leaves its outputs
    // unwritten is caught.
    double value = -12345.0;
    ok_ = -1;
    kv_GetDlgItemValue(dialog_, doc_, kField, value, report, ok_);
    return value;
  }
  std::string Shown(double value, int code) {
    char text[64];
    kv_FormatValueByCode(doc_, value, code, text);
    return text;
  }

  HWND dialog_ = nullptr;
  HWND field_ = nullptr;
  HWND other_ = nullptr;
  int ok_ = -1;
  PlotDocument doc_{};  // the document the field's dialog edits
};

// One row of the round trip: value formatted under code must give shown, and shown typed into the
// field must give read. The two numbers differ where the text loses digits or changes the unit.
struct RoundTrip {
  double value;
  int code;
  const char *date_format;  // of the working document
  char decimal_symbol;
  const char *shown;
  double read;  // what the field gives back (hours for a time of day)
};

TEST_F(DialogValuesTest, RoundTripsTable) {
  // The arguments are month, day and year, so this is 6 July 2009.
  const double day = kv_DateToSerial(7, 6, 2009);
  // Date pictures decide only the day order of the shown text: "yyyy-MM-dd" still shows 7/6/2009,
  // while "dd.MM.yyyy" shows 6/7/2009. A time in days comes back in hours, as 0.5625 * 24 is 13.5.
  // For 45.51 degrees, 0.51 * 60 gives 30.6 minutes, and 0.6 * 60 gives the 36 seconds; the
  // minutes keep their point even under a decimal comma. 0xFFFFFFFF comes back as the signed value
  // -1.
  const RoundTrip cases[] = {
      {1234.5, kFormatCurrency2, "<none>", '.', "1234.5", 1234.5},
      {1.0 / 3.0, kFormatDefault, "<none>", '.', "0.333333333333", 0.333333333333},
      {-2.5e-20, kFormatScientific, "<none>", '.', "-2.5e-020", -2.5e-20},
      {6.02e23, kFormatEngineering, "<none>", '.', "6.02e+023", 6.02e23},
      {0.125, kFormatPercent, "<none>", '.', "0.125", 0.125},
      {1234.5, kFormatFractions, "<none>", ',', "1234,5", 1234.5},
      {1234.0, kFormatCurrency0, "<none>", '.', "1234", 1234.0},
      {3.0, kFormatMonth, "<none>", '.', "3", 3.0},
      {2.0, kFormatWeekday, "<none>", '.', "2", 2.0},
      {1e5, kFormatPowersOf10, "<none>", '.', "100000", 1e5},
      {7.25, kFormatNone, "<none>", '.', "7.25", 7.25},
      {0.75, kFormatFractionsUnreduced, "<none>", '.', "0.75", 0.75},
      {day, kFormatDate, "<none>", '.', "7/6/2009", day},
      {day + 0.25, kFormatDate, "<none>", '.', "7/6/2009 6:00:00 AM", day + 0.25},
      {day, kFormatDate, "d/M/yyyy", '.', "6/7/2009", day},
      {day + 0.75, kFormatDateTime, "yyyy-MM-dd", '.', "7/6/2009 6:00:00 PM", day + 0.75},
      {day + 0.75, kFormatDateTime, "dd.MM.yyyy", ',', "6/7/2009 6:00:00 PM", day + 0.75},
      {3000000.0, kFormatDate, "<none>", '.', "3000000", 3000000.0},
      {13.5, kFormatTimeHours, "<none>", '.', "1:30:00 PM", 13.5},
      {0.5625, kFormatTimeDays, "<none>", '.', "1:30:00 PM", 13.5},
      {kPi, kFormatPiMultiples, "<none>", '.', "PI", kPi},
      {-kPi, kFormatPiMultiples, "<none>", '.', "-PI", -kPi},
      {2 * kPi, kFormatPiFractions, "<none>", '.', "2*PI", 2 * kPi},
      {kPi / 2, kFormatPiFractions, "<none>", '.', "0.5*PI", kPi / 2},
      {31.0, kFormatHex, "<none>", '.', "0x0000001F", 31.0},
      {-1.0, kFormatHex, "<none>", '.', "0xFFFFFFFF", -1.0},
      {36.25, kFormatElapsed, "<none>", '.', "36:15:00", 36.25},
      {45.5, kFormatDegreesMinutes, "<none>", '.', "45d 30m", 45.5},
      {45.51, kFormatDegreesMinutes, "<none>", ',', "45d 30.6m", 45.51},
      {12.5125, kFormatDegreesMinutesSeconds, "<none>", '.', "12d 30m 45s", 12.5125},
      {-0.5, kFormatDegreesMinutesSeconds, "<none>", '.', "-0d 30m", -0.5},
      {-45.51, kFormatDegreesMinutesSeconds, "<none>", '.', "-45d 30m 36s", -45.51},
  };
  for (const RoundTrip &c : cases) {
    std::strcpy(doc_.DateFormat, c.date_format);
    g_DecimalSymbol[0] = c.decimal_symbol;
    const std::string shown = Shown(c.value, c.code);
    EXPECT_EQ(shown, c.shown) << c.value << " code " << c.code;
    // The tolerance grows with the size of the number and is about 1e-9 near zero.
    EXPECT_NEAR(Read(shown, 1), c.read, 1e-9 * (1.0 + std::fabs(c.read))) << shown;
    EXPECT_EQ(ok_, 1) << shown;
  }
  // Checked once for the whole table: although the reads ask for reports, none of the shown texts
  // may cause a beep or a box.
  EXPECT_EQ(beeps_, 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(DialogValuesTest, OtherTextsTable) {
  // Hexadecimal texts are signed 32-bit values, so 0x80000000 is -2147483648. "45d5m" is 45 + 5/60
  // degrees, but "45d05m" is 45 times ten to the fifth, 4.5e6. "1-2-3" is 2 January 2003, and
  // 18:00 adds 18/24 = 0.75 to its day. Texts without a usable number, such as "abc" or "0x", give
  // 0 and still count as read.
  const std::pair<const char *, double> cases[] = {
      {"", 0.0},
      {"=2*pi", 2 * kPi},
      {"=x*2+14", 14.0},  // the point variables are defined (0) while a "=" formula is evaluated
      {"50%", 0.5},
      {"%", 0.0},
      {"0x1F", 31.0},
      {"0X7fff", 32767.0},
      {"0x80000000", -2147483648.0},
      {"45d 30m", 45.5},
      {"45d", 45.0},
      {"45d5m", 45.0 + 5.0 / 60.0},
      {"45d05m", 4.5e6},  // not an angle: the "d" is the exponent of a number
      {"12:30", 12.5},
      {"1:30 PM", 13.5},
      {"12 am", 0.0},
      {"1-2-3", kv_DateToSerial(1, 2, 2003)},
      {"12/25/2020 18:00", kv_DateToSerial(12, 25, 2020) + 0.75},
      {"2.5e1", 25.0},
      {"abc", 0.0},  // no operator: read as a number
      {"0x", 0.0},
  };
  for (const auto &[text, value] : cases) {
    EXPECT_NEAR(Read(text, 1), value, 1e-9 * (1.0 + std::fabs(value))) << text;
    EXPECT_EQ(ok_, 1) << text;
  }
  EXPECT_EQ(beeps_, 0);
}

// The variables of a formula are those of the record the field is read for (a dialog's working copy), not of a
// document of the table.
TEST_F(DialogValuesTest, FormulasUseTheWorkingDocumentsTextVariables) {
  // The table's document gets other limits than doc_, so a lookup in the wrong record would show:
  // $XMAX*2 would be 100 there instead of 10.
  g_DocTable[1]->CurveXMin[0] = 10.0;
  g_DocTable[1]->CurveXMax[0] = 50.0;
  doc_.CurveXMin[0] = 1.0;
  doc_.CurveXMax[0] = 5.0;
  EXPECT_DOUBLE_EQ(Read("=$XMAX*2", 1), 10.0);
  EXPECT_DOUBLE_EQ(Read("=$XMAX-$XMIN", 1), 4.0);
  EXPECT_EQ(ok_, 1);
}

TEST_F(DialogValuesTest, DayFirstDatesFollowTheWorkingDocument) {
  std::strcpy(doc_.DateFormat, "dd/MM/yyyy");
  EXPECT_EQ(Read("1/2/03", 1), kv_DateToSerial(2, 1, 2003));
  std::strcpy(doc_.DateFormat, "<none>");
  g_DayMonthYear = 1;
  EXPECT_EQ(Read("1/2/03", 1), kv_DateToSerial(2, 1, 2003));
  g_DayMonthYear = 0;
  EXPECT_EQ(Read("1/2/03", 1), kv_DateToSerial(1, 2, 2003));
}

// A text the field must refuse, with the ok expected when no report is asked for and whether the
// evaluator shows a box of its own besides the beep.
struct Refusal {
  const char *text;
  int ok_without_report;  // malformed hexadecimal texts fail even without report
  bool evaluator_message;
};

// Reads each text twice. With report the refusal beeps, moves the focus to the field and selects
// its text; without report it must leave beeps, boxes and focus as they were. The value is 0 both
// times.
TEST_F(DialogValuesTest, RefusalsTable) {
  const Refusal cases[] = {
      {"0x123", 0, false}, {"0x12G4", 0, false}, {"0x123456789A", 0, false}, {"2*", 1, true},
      {"=1/", 1, true},    {"=(2", 1, true},     {"x*2", 1, true},  // the point variables only after "="
  };
  for (const Refusal &c : cases) {
    // The fixture's counters run on over the rows, so each row compares with its own starting
    // counts.
    const int beeps = beeps_;
    const size_t boxes = boxes_.size();
    SetFocus(other_);
    EXPECT_EQ(Read(c.text, 1), 0.0) << c.text;
    EXPECT_EQ(ok_, 0) << c.text;
    EXPECT_EQ(beeps_, beeps + 1) << c.text;
    EXPECT_EQ(GetFocus(), field_) << c.text;
    // Starts at 99 so that an unanswered EM_GETSEL cannot pass for a selection from 0 to the
    // text's length.
    DWORD start = 99, end = 99;
    SendMessageA(field_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u) << c.text;
    EXPECT_EQ(end, std::strlen(c.text)) << c.text;
    // The refused field must also be left marked as modified.
    EXPECT_NE(SendMessageA(field_, EM_GETMODIFY, 0, 0), 0) << c.text;
    EXPECT_EQ(boxes_.size() > boxes, c.evaluator_message) << c.text;

    const int quiet_beeps = beeps_;
    const size_t quiet_boxes = boxes_.size();
    // The reporting read has moved the focus to field_, so it is put back before the quiet read.
    SetFocus(other_);
    EXPECT_EQ(Read(c.text, 0), 0.0) << c.text;
    EXPECT_EQ(ok_, c.ok_without_report) << c.text;
    EXPECT_EQ(beeps_, quiet_beeps) << c.text;
    EXPECT_EQ(boxes_.size(), quiet_boxes) << c.text;
    EXPECT_EQ(GetFocus(), other_) << c.text;
  }
}

// The date reader needs a date in the text: a time alone, an empty text and dates too early for a
// serial day all give 0 with ok 0. Noon adds 0.5 to the serial day.
TEST_F(DialogValuesTest, DatesFromAField) {
  const std::pair<const char *, double> cases[] = {
      {"1/15/2003 12:00", kv_DateToSerial(1, 15, 2003) + 0.5},
      {"2003-01-15", kv_DateToSerial(1, 15, 2003)},
      {"", 0.0},
      {"abc", 0.0},
      {"12:00", 0.0},
      {"1/1/1899", 0.0},  // before the first serial day
      {"5/6/0100", 0.0},
  };
  for (const auto &[text, serial] : cases) {
    SetWindowTextA(field_, text);
    // Starts at -1 to prove that a refusal writes 0 and does not just leave the result alone.
    double result = -1.0;
    int ok = -1;
    kv_DateFromDlgText(dialog_, doc_, kField, result, ok);
    EXPECT_EQ(result, serial) << text;
    // No accepted row has serial 0, so the expected ok can be derived from the expected serial.
    EXPECT_EQ(ok, serial != 0.0 ? 1 : 0) << text;
  }
}

}  // namespace
