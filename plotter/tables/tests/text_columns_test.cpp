// The pattern search of text tables: separators, header lines, column types, candidates and their limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/regional_settings.h"
#include "support/number_utils.h"
#include "tables/text_columns.h"
#include "tables/text_table_options.h"

namespace {

TextColumnPattern g_TextColumns;  // what the last Parse found

int Parse(const std::string &text) { return kv_ParseTextColumns(text.c_str(), g_TextColumns); }

// Column types are numbered from 1, so the entries run from ColumnType[1] to
// ColumnType[ColumnCount].
std::vector<int> Types() {
  return std::vector<int>(g_TextColumns.ColumnType + 1, g_TextColumns.ColumnType + 1 + g_TextColumns.ColumnCount);
}

class TextColumnsTest : public testing::Test {
 protected:
  // The options and symbols are shared by the whole process, so a decimal comma left set would
  // change how later tests split their text.
  void TearDown() override {
    kv_TextTableOptions().MaxHeaderLines = 30;
    g_DecimalSymbol[0] = '.';
    kv_ChangeRegional().DateSeparator[0] = '/';
  }
};

TEST_F(TextColumnsTest, Patterns) {
  constexpr int N = kColumnNumber, T = kColumnText, E = kColumnEmpty;
  struct Case {
    const char *name;
    std::string text;
    int rows, first_line;
    char separator;
    std::vector<int> types;
  } cases[] = {
      {"comma pairs", "1,2\r\n3,4\r\n", 2, 1, ',', {N, N}},
      {"title lines above tabs", "Run five\r\nsecond try\r\n1\t2\r\n3\t4", 2, 3, '\t', {N, N}},
      {"an empty line ends the text", "1,2\r\n\r\n3,4\r\n5,6", 1, 1, ',', {N, N}},
      {"LF alone is no line end", "1,2\n3,4\n5,6", 1, 1, ',', {N, T, T, N}},
      {"words above semicolons", "a;b;c\r\nx;1;2\r\ny;3;4", 2, 2, ';', {T, N, N}},
      {"date and time merge, commas", "2014-05-06,10:30,5\r\n2014-05-07,11:30,6", 2, 1, ',', {kColumnDateTimeComma, N}},
      {"date and time merge, blanks", "2014-05-06 10:30 5\r\n2014-05-07 11:30 6", 2, 1, ' ', {kColumnDateTime, N}},
      {"blank-separated thousands", "1 2\r\n3 4\r\n1,234.5 6", 3, 1, ' ', {N, N}},
      {"quote pair is no data", "\"\",\"\"\r\n1,2\r\n3,4", 2, 2, ',', {N, N}},
      {"quoted blank is data", "\" \",\" \"\r\n1,2\r\n3,4", 3, 1, ',', {N, N}},
      {"trailing separator is an empty column", "1,2,\r\n3,4,", 2, 1, ',', {N, N, E}},
      {"five rows, a word, one row", "1,2\r\n1,2\r\n1,2\r\n1,2\r\n1,2\r\nword\r\n7,8", 1, 7, ',', {N, N}},
      {"words only", "alpha beta\r\ngamma", 0, 0, ' ', {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Parse(c.text), c.rows);
    // Without a pattern the remaining expectations of the case are placeholders and are not
    // compared.
    if (c.rows == 0) continue;
    EXPECT_EQ(g_TextColumns.FirstDataLine, c.first_line);
    EXPECT_EQ(kv_TextColumnSeparator(g_TextColumns), c.separator);
    EXPECT_EQ(Types(), c.types);
  }
}

// A hyphen is read by its surroundings: "-5" and "1e-5" are numbers, "5-3" and "Jan-2014" are
// dates and "Total-2" is text. Quotes do not hide a currency sign, but what follows the sign must
// be a number. The 400 nines exceed the range of a double and still count as a number.
TEST_F(TextColumnsTest, FieldTypes) {
  struct Case {
    std::string field;
    int type;
  } cases[] = {
      {"12-Jan-2014", kColumnDate},
      {"Jan-2014", kColumnDate},
      {"Total-2", kColumnText},
      {"-5", kColumnNumber},
      {"1e-5", kColumnNumber},
      {"5-3", kColumnDate},
      {"1/2", kColumnDate},
      {"12:30", kColumnTime},
      {"$12", kColumnCurrency},
      {"$X1", kColumnText},
      {"\"$12\"", kColumnCurrency},
      {"\"$a\"", kColumnText},
      {"\xA3"
       "5",
       kColumnCurrency},
      {"0x1F", kColumnHex},
      {"45%", kColumnPercent},
      {"nan", kColumnNumber},
      {"#QNAN0", kColumnNumber},
      {"1.5D3", kColumnNumber},
      {"+.5", kColumnNumber},
      {"1.2.3", kColumnText},
      {"\" \"", kColumnEmpty},
      {"1e", kColumnText},
      {std::string(400, '9'), kColumnNumber},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.field.substr(0, 20));
    // The added " 1" gives the line a second, numeric column, so that even a text or empty first
    // field stands in a row of data. The type is read only once that row was found.
    ASSERT_EQ(Parse(c.field + " 1"), 1);
    EXPECT_EQ(g_TextColumns.ColumnType[1], c.type);
  }
}

TEST_F(TextColumnsTest, DecimalCommaAndPointDatesInTabText) {
  g_DecimalSymbol[0] = ',';
  kv_ChangeRegional().DateSeparator[0] = '.';
  // With the comma as decimal symbol "1,5" is one number and the tab alone separates, while the
  // point as date separator makes "06.05.2014" a date.
  ASSERT_EQ(Parse("1,5\t06.05.2014\r\n2,5\t07.05.2014"), 2);
  EXPECT_EQ(Types(), (std::vector<int>{kColumnNumber, kColumnDate}));
}

TEST_F(TextColumnsTest, LimitsOfTheSearch) {
  std::string rows;
  for (int i = 0; i < 25; ++i) rows += "1,2\r\n";
  // 25 good rows are present, but the search reports no more than 20.
  EXPECT_EQ(Parse(rows), 20);

  std::string late;
  for (int i = 0; i < 51; ++i) late += "header words\r\n";
  EXPECT_EQ(Parse(late + rows), 0);  // data at line 52 lie beyond 30 + 21 lines
  kv_TextTableOptions().MaxHeaderLines = 60;
  EXPECT_EQ(Parse(late + rows), 20);
  EXPECT_EQ(g_TextColumns.FirstDataLine, 52);

  std::string wide;
  // 300 pairs of "1," and a final 1 make 301 fields, and the count stops at the column limit.
  for (int i = 0; i < 300; ++i) wide += "1,";
  wide += "1";
  EXPECT_EQ(Parse(wide), 1);
  EXPECT_EQ(g_TextColumns.ColumnCount, kMaxTextColumns);
}

}  // namespace
