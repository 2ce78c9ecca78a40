/*
 * Finds the block of data lines in a text table by reading line after line, giving each field a
 * type and growing a candidate run while the types agree. A line that does not fit closes the run,
 * which is saved if it has at least two rows, and may open a new one. The separator is chosen
 * again while the run has at most one row and is fixed after that. Adjacent date and time columns
 * are joined only at the end, because lines are compared field by field. The working buffers are
 * static, so only one parse may run at a time.
 */
#include "tables/text_columns.h"

#include <cstring>
#include <string>

#include "support/regional_settings.h"
#include "support/number_utils.h"
#include "tables/free_number.h"
#include "tables/text_lines.h"
#include "tables/text_table_options.h"

inline namespace kv_tables {

namespace {

constexpr int kMaxRows = 20;

// The fields of one line: type and quoted flag at [1..count].
struct LineFields {
  int count = 0;
  // A quoted field with nothing between the quotes is left out as well, though its type is Empty.
  int data = 0;  // fields that are not Text
  // The parser reuses one object for every line, so entries past count still hold values of
  // earlier lines and must not be read.
  int32_t type[kMaxTextColumns + 1];
  int32_t quoted[kMaxTextColumns + 1];
};

bool IsDigitChar(char c) { return kv_IsDigit(static_cast<unsigned char>(c)) != 0; }
bool DigitOrPoint(char c) { return IsDigitChar(c) || c == '.'; }

// Whether the separator character at the first occurrence of mark in the content marks a date.
bool MarksDate(const char *content, size_t length, char mark) {
  const void *found = std::memchr(content, mark, length);
  if (found == nullptr) return false;
  const size_t at = static_cast<size_t>(static_cast<const char *>(found) - content);
  if (at == 0) return false;
  return IsDigitChar(content[at - 1]) || kv_MonthFromName(content, static_cast<int>(at)) != 0;
}

// Needs a digit on both sides of the first colon: "12:30" is a time, "12:" and "a:30" are not.
bool MarksTime(const char *content, size_t length) {
  const void *found = std::memchr(content, ':', length);
  if (found == nullptr) return false;
  const size_t at = static_cast<size_t>(static_cast<const char *>(found) - content);
  return at > 0 && at + 1 < length && IsDigitChar(content[at - 1]) && IsDigitChar(content[at + 1]);
}

// Currency, Text, or -1 when the field holds no currency sign.
int CurrencyType(const char *content, size_t length, bool quoted) {
  const char *dollar = static_cast<const char *>(std::memchr(content, '$', length));
  const char *pound = static_cast<const char *>(std::memchr(content, '\xA3', length));
  if (!quoted) {
    if (dollar != nullptr) {
      // The field is a slice of the line, so the character after the sign is read only if it still
      // lies inside the field.
      const char next = dollar + 1 < content + length ? dollar[1] : '\0';
      const char upper = next >= 'a' && next <= 'z' ? static_cast<char>(next - 32) : next;
      return upper == 'X' || upper == 'Y' || upper == 'Z' ? kColumnText : kColumnCurrency;
    }
    return pound != nullptr ? kColumnCurrency : -1;
  }
  const char *sign = dollar != nullptr ? dollar : pound;
  if (sign == nullptr) return -1;
  const size_t at = static_cast<size_t>(sign - content);
  if (at == 0) return at + 1 < length && DigitOrPoint(content[1]) ? kColumnCurrency : kColumnText;
  return DigitOrPoint(content[at - 1]) ? kColumnCurrency : kColumnText;
}

bool IsNotANumber(const char *content, size_t length) {
  const std::string text(content, length);
  return text == "nan" || text == "NAN" || text == "NaN" || text.find("#QNAN") != std::string::npos;
}

// The type of the field of length characters at field; counts says whether it is a data field.
int ClassifyField(const char *field, size_t length, bool &quoted, bool &counts) {
  quoted = length > 1 && field[0] == '"' && field[length - 1] == '"';
  counts = true;
  const char *content = quoted ? field + 1 : field;
  const size_t size = quoted ? length - 2 : length;
  if (quoted) {
    // Two quotes with nothing between them are no data, so a line of such fields alone ends a run;
    // quoted blanks are Empty too but do count.
    if (size == 0) {
      counts = false;
      return kColumnEmpty;
    }
    if (std::strspn(std::string(content, size).c_str(), " ") == size) return kColumnEmpty;
  }
  const bool date = MarksDate(content, size, '-') || MarksDate(content, size, '/');
  const bool time = MarksTime(content, size);
  if (date && time) return kColumnDateTime;
  if (date) return kColumnDate;
  if (time) return kColumnTime;
  const int currency = CurrencyType(content, size, quoted);
  if (currency >= 0) return currency;
  if (size >= 2 && content[0] == '0' && (content[1] == 'x' || content[1] == 'X')) return kColumnHex;
  if (size > 0 && content[size - 1] == '%') return kColumnPercent;
  // An unquoted "nan" is a missing number and keeps its column numeric; in quotes the same word
  // begins with a letter and ends as Text.
  if (!quoted && IsNotANumber(content, size)) return kColumnNumber;
  // A number must begin with a digit, sign or point, so a quoted " 5" with its leading blank is
  // Text.
  if (size == 0 || !(IsDigitChar(content[0]) || content[0] == '+' || content[0] == '-' || content[0] == '.'))
    return kColumnText;
  double value = 0.0;
  return kv_ReadFreeNumber(content, size, value) ? kColumnNumber : kColumnText;
}

// Counts of commas, tabs and semicolons outside double quotes.
struct SeparatorCounts {
  int comma = 0, tab = 0, semicolon = 0;
};

// Every quote flips the state, so a doubled quote leaves it as it was and an unclosed one hides
// the rest of the line.
SeparatorCounts CountSeparators(const std::string &line) {
  SeparatorCounts counts;
  bool inside = false;
  for (const char c : line) {
    if (c == '"') inside = !inside;
    if (inside) continue;
    counts.comma += c == ',';
    counts.tab += c == '\t';
    counts.semicolon += c == ';';
  }
  return counts;
}

// Any separator but comma and tab gets the semicolon count, so callers must not ask for blanks.
int CountOutsideQuotes(const std::string &line, char separator) {
  const SeparatorCounts counts = CountSeparators(line);
  return separator == ',' ? counts.comma : separator == '\t' ? counts.tab : counts.semicolon;
}

// One tab outweighs any number of commas. A tie goes to the semicolon: "1,5;2" has one of each,
// and its comma is then left to be a decimal symbol. With none of the three, all flags stay 0,
// which means blanks.
void ChooseSeparator(const std::string &line, TextColumnPattern &pattern) {
  const SeparatorCounts counts = CountSeparators(line);
  pattern.CommaSeparated = pattern.TabSeparated = pattern.SemicolonSeparated = 0;
  if (counts.tab > 0)
    pattern.TabSeparated = 1;
  else if (counts.comma > 0 && counts.comma > counts.semicolon)
    pattern.CommaSeparated = 1;
  else if (counts.semicolon > 0)
    pattern.SemicolonSeparated = 1;
}

void SplitFields(const std::string &line, char separator, LineFields &fields) {
  fields.count = 0;
  fields.data = 0;
  const size_t n = line.size();
  size_t p = 0;
  while (p < n && fields.count < kMaxTextColumns) {
    // A separator where a field should begin is an empty field: "1,,2" gives three fields. Blanks
    // are exempt, since a run of them is a single gap.
    if (separator != ' ' && line[p] == separator) {
      ++fields.count;
      fields.type[fields.count] = kColumnEmpty;
      fields.quoted[fields.count] = 0;
      ++fields.data;
      ++p;
      continue;
    }
    size_t start = p;
    while (start < n && (line[start] == separator || line[start] == ' ')) ++start;
    if (start == n) break;
    size_t end = n;  // one past the field's last character
    size_t search = start;
    bool runs_to_end = false;
    // The separator is looked for only behind the closing quote, so separators inside quotes do
    // not split. With none behind it the field ends at the quote, and an unclosed quote takes the
    // rest of the line.
    if (line[start] == '"') {
      const size_t close = line.find('"', start + 1);
      if (close == std::string::npos)
        runs_to_end = true;
      else
        search = close + 1;
      if (!runs_to_end) {
        const size_t next = line.find(separator, search);
        end = next == std::string::npos ? close + 1 : next;
      }
    } else {
      const size_t next = line.find(separator, search);
      end = next == std::string::npos ? n : next;
    }
    bool quoted = false;
    bool counts = true;
    const int type = ClassifyField(line.data() + start, end - start, quoted, counts);
    ++fields.count;
    fields.type[fields.count] = type;
    fields.quoted[fields.count] = quoted ? 1 : 0;
    if (type != kColumnText && counts) ++fields.data;
    p = end + 1;
  }
}

// Columns past the last are set to Text, so a longer line can add columns only where its extra
// fields are Text or Empty; a number there disagrees and ends the run.
void StartCandidate(const LineFields &fields, int line_number, TextColumnPattern &pattern) {
  pattern.FirstDataLine = line_number;
  pattern.ColumnCount = fields.count;
  for (int k = 1; k <= kMaxTextColumns; ++k) {
    pattern.ColumnType[k] = k <= fields.count ? fields.type[k] : kColumnText;
    pattern.ColumnQuoted[k] = k <= fields.count ? fields.quoted[k] : 0;
  }
}

bool TextOrEmpty(int type) { return type == kColumnText || type == kColumnEmpty; }

// Empty agrees with every type. Quoting matters only between two data types, so a quoted word and
// a bare one can share a column.
bool Disagree(int type_a, int quoted_a, int type_b, int quoted_b) {
  if (quoted_a != quoted_b && !TextOrEmpty(type_a) && !TextOrEmpty(type_b)) return true;
  return type_a != type_b && type_a != kColumnEmpty && type_b != kColumnEmpty;
}

// The merged type records which separator stood between the two fields. Date, Time, Number, Number
// separated by commas becomes DateTimeComma, Number, Number, and the count drops from 4 to 3.
void MergeDateAndTime(TextColumnPattern &pattern) {
  const int merged = pattern.CommaSeparated       ? kColumnDateTimeComma
                     : pattern.TabSeparated       ? kColumnDateTimeTab
                     : pattern.SemicolonSeparated ? kColumnDateTimeSemicolon
                                                  : kColumnDateTime;
  for (int k = 1; k < pattern.ColumnCount; ++k) {
    if (pattern.ColumnType[k] != kColumnDate || pattern.ColumnType[k + 1] != kColumnTime) continue;
    pattern.ColumnType[k] = merged;
    for (int j = k + 1; j < pattern.ColumnCount; ++j) {
      pattern.ColumnType[j] = pattern.ColumnType[j + 1];
      pattern.ColumnQuoted[j] = pattern.ColumnQuoted[j + 1];
    }
    pattern.ColumnType[pattern.ColumnCount] = kColumnText;
    pattern.ColumnQuoted[pattern.ColumnCount] = 0;
    --pattern.ColumnCount;
  }
}

}  // namespace

void kv_RewriteForLocale(std::string &line, bool dates_in_quotes) {
  const char decimal = g_DecimalSymbol[0];
  const char date = kv_Regional().DateSeparator[0];
  const bool dates = decimal != '.' && date != '/';
  bool inside = false;
  for (char &c : line) {
    if (c == '"') inside = !inside;
    // Dates must come before decimals: with a point as date separator, "24.12.2014;3,5" becomes
    // "24/12/2014;3.5". The other way round, the new decimal point would turn into a slash as
    // well.
    if (dates && c == date && (dates_in_quotes || !inside)) c = '/';
    if (decimal == ',' && c == ',' && !inside) c = '.';
  }
}

char kv_TextColumnSeparator(const TextColumnPattern &pattern) {
  if (pattern.CommaSeparated != 0) return ',';
  if (pattern.TabSeparated != 0) return '\t';
  if (pattern.SemicolonSeparated != 0) return ';';
  return ' ';
}

int kv_ParseTextColumns(const char *text, TextColumnPattern &pattern) {
  const int header_limit = kv_TextTableOptions().MaxHeaderLines < 2 ? 1 : kv_TextTableOptions().MaxHeaderLines;
  pattern = TextColumnPattern{};
  static TextColumnPattern saved;
  saved = TextColumnPattern{};
  int saved_rows = 0;
  int rows = 0;
  int lines_read = 0;
  static LineFields fields;
  std::string line;
  const char *position = text;
  if (position == nullptr) return 0;
  // A single row is no evidence of a table, so it is dropped; a later run of two or more rows
  // replaces the one saved before.
  auto save_candidate = [&]() {
    if (rows < 2) return;
    saved = pattern;
    saved_rows = rows;
  };
  while (lines_read <= header_limit + kMaxRows && rows < kMaxRows) {
    // Kept so that a line that ends a run can be read a second time as the first row of the next.
    const char *line_start = position;
    int found = 0;
    kv_ReadBufferLine(position, line, found);
    if (found == 0) break;
    kv_SplitQuotedTokens(line);
    ++lines_read;
    if (rows <= 1) ChooseSeparator(line, pattern);
    const char separator = kv_TextColumnSeparator(pattern);
    // A comma-separated line is left alone, because with a decimal comma the rewriting would turn
    // its separators into points.
    if (separator == '\t' || separator == ';') kv_RewriteForLocale(line, true);
    SplitFields(line, separator, fields);
    if (fields.data == 0) {
      save_candidate();
      rows = 0;
      continue;
    }
    // SplitFields stops after the last separator, so the empty field behind it is added here:
    // "1,2," has three fields.
    if (!line.empty() && line.back() == separator && fields.count < kMaxTextColumns) {
      ++fields.count;
      fields.type[fields.count] = kColumnEmpty;
      fields.quoted[fields.count] = 0;
    }
    if (rows == 0) {
      StartCandidate(fields, lines_read, pattern);
      rows = 1;
      continue;
    }
    const int p = pattern.ColumnCount;
    const int f = fields.count;
    // Only a shorter line gets in here, as the pattern's columns past its last are Text. It lacks
    // values the pattern requires, so it starts a run of its own.
    if (f != p && !TextOrEmpty(pattern.ColumnType[p]) && !TextOrEmpty(pattern.ColumnType[f])) {
      // The line has all its separators but lost a blank field: "1, ,2" splits into two fields
      // with two commas against three columns. It is passed over without being counted or ending
      // the run.
      if (f == p - 1 && separator != ' ' && CountOutsideQuotes(line, separator) == p - 1) continue;
      save_candidate();
      StartCandidate(fields, lines_read, pattern);
      rows = 1;
      continue;
    }
    bool agree = true;
    for (int k = 1; k <= f && agree; ++k)
      agree = !Disagree(pattern.ColumnType[k], pattern.ColumnQuoted[k], fields.type[k], fields.quoted[k]);
    if (!agree) {
      save_candidate();
      rows = 0;
      // Goes back to read the line again with no run open, so that its separator is chosen afresh.
      // It cannot loop, since with rows at 0 the line either opens a run or holds no data.
      position = line_start;
      --lines_read;
      continue;
    }
    // A column known so far only as empty or text takes the line's type, and its quoting with it, so that a
    // quoted empty first field does not part the rows that follow.
    for (int k = 1; k <= f; ++k) {
      if (!TextOrEmpty(pattern.ColumnType[k])) continue;
      pattern.ColumnType[k] = fields.type[k];
      if (!TextOrEmpty(fields.type[k])) pattern.ColumnQuoted[k] = fields.quoted[k];
    }
    ++rows;
    if (f > p) pattern.ColumnCount = f;
  }
  // The saved run counts only when none is open at the end; an open run is kept even with one row.
  if (rows == 0 && saved_rows > 0) {
    pattern = saved;
    rows = saved_rows;
  }
  if (rows > 0) MergeDateAndTime(pattern);
  return rows;
}

}  // namespace kv_tables
