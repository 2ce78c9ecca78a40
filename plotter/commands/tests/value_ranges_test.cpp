// The table of value ranges: every argument of every row refused just past its range before the word's handler
// runs, with the reason under the word's name, and its edges let through to the handler.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "commands/command_table.h"
#include "commands/value_ranges.h"

namespace {

std::vector<std::string> reached;

CommandOutcome Reached(CommandRun &run, const CommandWord &word) {
  reached.push_back(word.name);
  kv_EndCommand(run, run.position);
  return CommandOutcome::kDone;
}

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The word with the value at argument n and 1 at every other argument up to last.
std::string Command(const ValueRange &row, int n, double value) {
  std::string text = std::string("[") + row.word + "(";
  for (int k = 1; k <= row.last; ++k) text += (k > 1 ? "," : "") + (k == n ? Number(value) : std::string("1"));
  return text + ")]";
}

class ValueRangesTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    reached.clear();
    Slot().ErrorMode = 1;
    size_t count = 0;
    const ValueRange *rows = kv_ValueRanges(count);
    for (size_t i = 0; i < count; ++i) Install(rows[i].word, Reached);
  }

  // The text runs to its handler, unrefused.
  void ExpectReached(const std::string &text, const char *word) {
    SCOPED_TRACE(text);
    reached.clear();
    boxes_.clear();
    EXPECT_EQ(Run(text), 0x8000);
    EXPECT_EQ(reached, std::vector<std::string>{word});
    EXPECT_TRUE(boxes_.empty());
  }

  // The text is refused before its handler, with a reason naming what under the word's name (and, when asked, in
  // the program's log).
  void ExpectRefused(const std::string &text, const char *word, const char *what, bool logged = false) {
    SCOPED_TRACE(text);
    reached.clear();
    boxes_.clear();
    EXPECT_EQ(Run(text), 0);
    EXPECT_TRUE(reached.empty());
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.front().caption, word);
    EXPECT_NE(boxes_.front().text.find(std::string(what) + " must be numbers between"), std::string::npos);
    if (logged) { EXPECT_NE(LogText().find(std::string(word) + " refused: " + what), std::string::npos); }
  }
};

TEST_F(ValueRangesTest, EveryArgumentOfEveryRowIsHeldToItsRange) {
  size_t count = 0;
  const ValueRange *rows = kv_ValueRanges(count);
  ASSERT_GT(count, 0u);
  for (size_t i = 0; i < count; ++i) {
    const ValueRange &row = rows[i];
    ASSERT_NE(kv_FindCommandWord(row.word), nullptr) << row.word;
    ASSERT_LE(row.first, row.last) << row.word;
    ASSERT_LT(row.low, row.high) << row.word;
    for (int n = row.first; n <= row.last; ++n) {
      ExpectReached(Command(row, n, row.low), row.word);
      ExpectReached(Command(row, n, row.high), row.word);
      const double below = row.low - std::max(1.0, std::fabs(row.low)),
                   above = row.high + std::max(1.0, std::fabs(row.high));
      if (row.held) {  // the handler holds the value to the row
        ExpectReached(Command(row, n, below), row.word);
        ExpectReached(Command(row, n, above), row.word);
        EXPECT_EQ(kv_HeldToRange(row.word, n, below), row.low) << row.word;
        EXPECT_EQ(kv_HeldToRange(row.word, n, above), row.high) << row.word;
        continue;
      }
      ExpectRefused(Command(row, n, below), row.word, row.what);
      ExpectRefused(Command(row, n, above), row.word, row.what);
    }
  }
}

// What a client sends that no output can show, and the argument lists the check must split as the readers do.
TEST_F(ValueRangesTest, ValuesPastWhatCanBeDrawnAreRefused) {
  struct Case {
    const char *text, *word, *what;  // what: nullptr when the handler is reached
  };
  const Case cases[] = {
      {"[Size(1,1e308,2,0)]", "Size", "The plot's width and height"},
      {"[Size(1,1e150,1e150,1)]", "Size", "The plot's width and height"},
      {"[Size(1,6,5,0)]", "Size", nullptr},
      {"[Size(1,,,)]", "Size", nullptr},
      {"[NumTicks(1,1000000)]", "NumTicks", "Tick counts"},
      {"[NumTicks(1,,,10000000)]", "NumTicks", "Tick counts"},
      {"[NumTicks(1,12)]", "NumTicks", nullptr},
      {"[FontPoints(5,1e9)]", "FontPoints", "Font sizes"},
      {"[LineWidth(1,=2*(1e6))]", "LineWidth", "Line widths"},
      {"[LineWidth(1,=2*(1e5))]", "LineWidth", nullptr},
      {"[XYLabel(1e300,1,0,\"a\")]", "XYLabel", "Label values"},
      {"[RefLine(1,(2),\"3,4\",1e9,5)]", "RefLine", "Line widths"},
      {"[RefLine(1,2,3,4,5,\"6,1e300\")]", "RefLine", nullptr},
      {"[SetXY(,1e300)]", "SetXY", "Point values"},
      {"[SetXY(x,1e300)]", "SetXY", "Point values"},
  };
  for (const Case &c : cases) {
    if (c.what == nullptr)
      ExpectReached(c.text, c.word);
    else
      ExpectRefused(c.text, c.word, c.what, true);
  }
}

}  // namespace
