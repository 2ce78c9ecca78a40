// Numbers, dates and times read from the texts of command arguments and dialog fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <winport.h>

#include "axes/date_text.h"
#include "support/regional_settings.h"
#include "axes/serial_dates.h"
#include "documents/document_table.h"
#include "text/number_or_date.h"

namespace {

// Starts each test from reset regional settings, a document without a date picture and month
// before day in g_DayMonthYear. Message boxes go to a hook that keeps their texts in boxes_, so a
// test can check both that a box came and that none did.
class NumberOrDateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kv_ResetRegionalSettings();
    std::strcpy(doc_.DateFormat, "<none>");
    g_DayMonthYear = 0;
    winport_set_message_box_hook(&NumberOrDateTest::OnBox, this);
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, which gtest destroys after the test; a box shown
    // later would write through a dangling pointer if the hook stayed.
    winport_set_message_box_hook(nullptr, nullptr);
    kv_ResetRegionalSettings();
  }

  static int OnBox(const WINPORT_MESSAGEBOX *box, void *context) {
    static_cast<NumberOrDateTest *>(context)->boxes_.push_back(box->text);
    return 0;
  }
  std::vector<std::string> boxes_;
  PlotDocument doc_{};  // the document whose date picture gives the day order
};

TEST_F(NumberOrDateTest, StrictReadingOfArguments) {
  double value = 99;
  EXPECT_TRUE(kv_ReadNumberOrDate(&doc_, "-2.5e1", value));
  EXPECT_EQ(value, -25);
  EXPECT_TRUE(kv_ReadNumberOrDate(&doc_, "1/15/2003", value));
  EXPECT_EQ(value, 37636);
  // A time alone is read in hours: 30 minutes give 0.5, not the 30 / 1440 of a day.
  EXPECT_TRUE(kv_ReadNumberOrDate(&doc_, "0:30", value));
  EXPECT_EQ(value, 0.5);
  EXPECT_TRUE(kv_ReadNumberOrDate(&doc_, "13/13/2003", value));  // no date, but a formula
  EXPECT_DOUBLE_EQ(value, 13.0 / 13.0 / 2003.0);
  // A refused text must leave the caller's value alone, so 99 has to survive each round. 1e999 is
  // refused because it overflows a double.
  value = 99;
  for (const char *text : {"abc", "", "12abc", "x:y", "13/13/2003x", "inf", "1e999"}) {
    EXPECT_FALSE(kv_ReadNumberOrDate(&doc_, text, value)) << text;
    EXPECT_EQ(value, 99) << text;
  }
}

TEST_F(NumberOrDateTest, DatesTakeTheDayOrderOfTheDocumentGiven) {
  struct Case {
    const char *picture;  // nullptr: no document
    int32_t day_month_year;
    int32_t expected;  // serial day
  };
  const Case cases[] = {
      {"dd/MM/yyyy", 0, kv_DateToSerial(2, 1, 2003)}, {"M/d/yyyy", 1, kv_DateToSerial(1, 2, 2003)},
      {"<none>", 1, kv_DateToSerial(2, 1, 2003)},     {"<none>", 0, kv_DateToSerial(1, 2, 2003)},
      {nullptr, 1, kv_DateToSerial(2, 1, 2003)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.picture != nullptr ? c.picture : "no document");
    if (c.picture != nullptr) std::strcpy(doc_.DateFormat, c.picture);
    g_DayMonthYear = c.day_month_year;
    const PlotDocument *doc = c.picture != nullptr ? &doc_ : nullptr;
    double value = 0;
    EXPECT_TRUE(kv_ReadNumberOrDate(doc, "1/2/2003", value));
    EXPECT_EQ(value, c.expected);
    int ok = 0;
    kv_ParseNumberOrDate(nullptr, doc, "1/2/2003", value, 1, ok);
    EXPECT_EQ(value, c.expected);
  }
}

TEST_F(NumberOrDateTest, LenientReadingOfDialogAndCommandTexts) {
  double value = 5;
  int ok = 0;
  kv_ParseNumberOrDate(nullptr, &doc_, "", value, 0, ok);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ok, 1);
  kv_ParseNumberOrDate(nullptr, &doc_, "12/25/2020", value, 0, ok);
  EXPECT_EQ(value, kv_DateToSerial(12, 25, 2020));
  kv_ParseNumberOrDate(nullptr, &doc_, "abc", value, 1, ok);  // read as a number without a message
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(boxes_.empty());
  kv_ParseNumberOrDate(nullptr, &doc_, "0:45", value, 1, ok);
  EXPECT_EQ(value, 0.75);
  EXPECT_EQ(ok, 1);
}

TEST_F(NumberOrDateTest, UnreadableCommandTextsAreReportedAndRefused) {
  struct Case {
    const char *text;
    int report;
    int ok;
    const char *message;  // the last box shown, "" for none
  };
  // The report flag changes the result as well as the box: with 0 the same text gives value 0 and
  // ok 1, so ok alone does not tell a caller that the text was readable.
  const Case cases[] = {
      {"2*", 1, 0, "Error getting number from 2*."},
      {"2*", 0, 1, ""},
      {"13/13/2003*", 1, 0, "Unrecognized date or date/time: 13/13/2003*"},
      {"13/13/2003*", 0, 1, ""},
  };
  for (const Case &c : cases) {
    boxes_.clear();
    double value = 5;
    // -1 is neither outcome, so the check below also shows that ok is written on both paths.
    int ok = -1;
    kv_ParseNumberOrDate(nullptr, &doc_, c.text, value, c.report, ok);
    EXPECT_EQ(value, 0) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(boxes_.empty() ? "" : boxes_.back(), c.message) << c.text;
  }
}

}  // namespace
