// The pattern of data columns of a text table: where the data begin, how many columns they have, the type of each
// column and whether its fields are quoted, and the separator.
#ifndef KORVEX_TABLES_TEXT_COLUMNS_H
#define KORVEX_TABLES_TEXT_COLUMNS_H

#include <cstdint>
#include <string>

inline namespace kv_tables {

constexpr int kMaxTextColumns = 256;

enum TextColumnType : int32_t {
  kColumnText = 0,
  kColumnNumber = 1,
  kColumnDate = 2,
  kColumnTime = 3,
  kColumnDateTime = 4,
  kColumnCurrency = 5,
  kColumnHex = 6,
  kColumnPercent = 7,
  kColumnEmpty = 8,
  kColumnDateTimeComma = 9,
  kColumnDateTimeTab = 10,
  kColumnDateTimeSemicolon = 11,
};

struct TextColumnPattern {
  int32_t FirstDataLine;                      // 1-based; 0 before any line is accepted
  int32_t ColumnCount;                        // at most kMaxTextColumns
  int32_t ColumnType[kMaxTextColumns + 1];    // [1..256]
  int32_t ColumnQuoted[kMaxTextColumns + 1];  // [1..256]: quoted in the pattern's first row
  int32_t CommaSeparated;
  int32_t TabSeparated;
  int32_t SemicolonSeparated;  // all three 0: blank-separated
};

// The separator character of the pattern: comma, tab, semicolon or blank.
char kv_TextColumnSeparator(const TextColumnPattern &pattern);

// Rewrites a tab- or semicolon-separated line for the user's symbols: with a decimal symbol other than the point
// and a date separator other than the slash, date separators become slashes (outside quotes, or everywhere with
// dates_in_quotes); then, with a comma decimal symbol, commas outside quotes become points.
void kv_RewriteForLocale(std::string &line, bool dates_in_quotes);

// Looks through the first MaxHeaderLines (of the text table options) + 21 lines of the NUL-terminated text for a
// run of up to 20 lines whose fields agree column by column; fills the pattern and returns the number of rows of
// the run, or 0 when none is found (or without a text).
int kv_ParseTextColumns(const char *text, TextColumnPattern &pattern);

}  // namespace kv_tables

#endif
