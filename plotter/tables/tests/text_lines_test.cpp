// Lines, blanks and month names of text tables.
#include <gtest/gtest.h>

#include <string>

#include "tables/text_lines.h"

namespace {

// A CR ends a line with or without an LF after it, so "d\r2" splits into two lines. Each read
// moves position to the start of the next line.
TEST(TextLines, LinesEndAtCrAndTheTextAtNulOrAnEmptyLine) {
  const char *text = "a b  \r\nc\nd\r2\r\n\r\nafter";
  const char *position = text;
  std::string line;
  int found = 0;
  kv_ReadBufferLine(position, line, found);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(line, "a b");  // trailing blanks do not count
  kv_ReadBufferLine(position, line, found);
  EXPECT_EQ(line, "c\nd");  // a lone LF belongs to the line
  kv_ReadBufferLine(position, line, found);
  EXPECT_EQ(line, "2");
  // An empty line leaves the position where it is, so further reads keep reporting the end and
  // "after" is not reached.
  const char *at_empty = position;
  kv_ReadBufferLine(position, line, found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(position, at_empty);
  EXPECT_TRUE(line.empty());
}

TEST(TextLines, ALastLineWithoutCrStopsAtTheNul) {
  const char *text = "1,2";
  const char *position = text;
  std::string line;
  int found = 0;
  kv_ReadBufferLine(position, line, found);
  EXPECT_EQ(found, 1);
  // The position rests on the NUL, which makes the next read report the end instead of running
  // past the text.
  EXPECT_EQ(*position, '\0');
  kv_ReadBufferLine(position, line, found);
  EXPECT_EQ(found, 0);
}

TEST(TextLines, AVeryLongLineIsReadWhole) {
  std::string text(200000, '7');
  // The comma replaces a digit, so the line still has 200000 characters. The read after it shows
  // that the position landed behind the CR LF.
  text[100000] = ',';
  text += "\r\n5,6";
  const char *position = text.c_str();
  std::string line;
  int found = 0;
  kv_ReadBufferLine(position, line, found);
  EXPECT_EQ(line.size(), 200000u);
  kv_ReadBufferLine(position, line, found);
  EXPECT_EQ(line, "5,6");
}

// Runs of blanks shrink to one and vanish at the line's start and beside commas and tabs. Quoted
// text is left alone, and an unclosed quote protects the rest of the line.
TEST(TextLines, BlanksAreNormalised) {
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"   1   2  3", "1 2 3"},
      {"1 ,  2\t  3", "1,2\t3"},
      {"1 ; 2", "1 ; 2"},  // blanks next to semicolons stay
      {"\"a   b\"   c", "\"a   b\" c"},
      {"\"open   quote", "\"open   quote"},
      {"    ", ""},
      {"", ""},
  };
  for (const Case &c : cases) {
    std::string line = c.in;
    kv_SplitQuotedTokens(line);
    EXPECT_EQ(line, c.out) << c.in;
  }
}

// English and French names and abbreviations count, also behind a day number. "Ma" begins both
// March and May and gives 0, as does a word that merely starts with a month's name.
TEST(TextLines, MonthNames) {
  struct Case {
    const char *text;
    int month;
  } cases[] = {{"Jan", 1},     {"January", 1}, {"janv", 1},       {"Sept", 9}, {"septembre", 9},
               {"12-Dec", 12}, {"Ma", 0},      {"Mayonnaise", 0}, {"xyz", 0},  {"", 0}};
  for (const Case &c : cases)
    EXPECT_EQ(kv_MonthFromName(c.text, static_cast<int>(std::string(c.text).size())), c.month) << c.text;
  EXPECT_EQ(kv_IsDigit('0'), 1);
  EXPECT_EQ(kv_IsDigit('9'), 1);
  EXPECT_EQ(kv_IsDigit('a'), 0);
}

}  // namespace
