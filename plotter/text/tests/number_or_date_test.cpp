// Numbers, dates and times read from the texts of command arguments and dialog fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <winport.h>

#include "axes/date_text.h"
#include "axes/regional_settings.h"
#include "axes/serial_dates.h"
#include "documents/document_table.h"
#include "text/number_or_date.h"

namespace {

class NumberOrDateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kv_ResetRegionalSettings();
    std::strcpy(g_ScratchDocument.DateFormat, "<none>");
    g_DayMonthYear = 0;
    winport_set_message_box_hook(&NumberOrDateTest::OnBox, this);
  }
  void TearDown() override {
    winport_set_message_box_hook(nullptr, nullptr);
    kv_ResetRegionalSettings();
  }

  static int OnBox(const WINPORT_MESSAGEBOX *box, void *context) {
    static_cast<NumberOrDateTest *>(context)->boxes_.push_back(box->text);
    return 0;
  }
  std::vector<std::string> boxes_;
};

TEST_F(NumberOrDateTest, StrictReadingOfArguments) {
  double value = 99;
  EXPECT_TRUE(kv_ReadNumberOrDate("-2.5e1", value));
  EXPECT_EQ(value, -25);
  EXPECT_TRUE(kv_ReadNumberOrDate("1/15/2003", value));
  EXPECT_EQ(value, 37636);
  EXPECT_TRUE(kv_ReadNumberOrDate("0:30", value));
  EXPECT_EQ(value, 0.5);
  EXPECT_TRUE(kv_ReadNumberOrDate("13/13/2003", value));  // no date, but a formula
  EXPECT_DOUBLE_EQ(value, 13.0 / 13.0 / 2003.0);
  value = 99;
  for (const char *text : {"abc", "", "12abc", "x:y", "13/13/2003x", "inf", "1e999"}) {
    EXPECT_FALSE(kv_ReadNumberOrDate(text, value)) << text;
    EXPECT_EQ(value, 99) << text;
  }
}

TEST_F(NumberOrDateTest, LenientReadingOfDialogAndCommandTexts) {
  double value = 5;
  int ok = 0;
  kv_ParseNumberOrDate(nullptr, "", value, 0, ok);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ok, 1);
  kv_ParseNumberOrDate(nullptr, "12/25/2020", value, 0, ok);
  EXPECT_EQ(value, kv_DateToSerial(12, 25, 2020));
  kv_ParseNumberOrDate(nullptr, "abc", value, 1, ok);  // read as a number without a message
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(boxes_.empty());
  kv_ParseNumberOrDate(nullptr, "0:45", value, 1, ok);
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
  const Case cases[] = {
      {"2*", 1, 0, "Error getting number from 2*."},
      {"2*", 0, 1, ""},
      {"13/13/2003*", 1, 0, "Unrecognized date or date/time: 13/13/2003*"},
      {"13/13/2003*", 0, 1, ""},
  };
  for (const Case &c : cases) {
    boxes_.clear();
    double value = 5;
    int ok = -1;
    kv_ParseNumberOrDate(nullptr, c.text, value, c.report, ok);
    EXPECT_EQ(value, 0) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(boxes_.empty() ? "" : boxes_.back(), c.message) << c.text;
  }
}

}  // namespace
