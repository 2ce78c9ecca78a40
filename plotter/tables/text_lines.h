// Lines of a text table: reading them out of a NUL-terminated text, normalising their blanks, and the small
// character tests the table readers share.
#ifndef KORVEX_TABLES_TEXT_LINES_H
#define KORVEX_TABLES_TEXT_LINES_H

#include <string>

inline namespace kv_tables {

// 1 for the codes of 0 to 9, else 0.
int kv_IsDigit(int code);

// The month (1 to 12) named by the trailing run of letters of the length characters at text: a run of 3 to 9
// letters whose first three are a month's (Jan, January, janv, Sept, septembre); 0 for anything else.
int kv_MonthFromName(const char *text, int length);

// Reads the line at position: the characters up to the first NUL or CR, of any length, without its trailing
// blanks. A lone LF belongs to the line. found is 0 at the end of the text and at an empty line (the next character
// is CR), and position then stays; otherwise found is 1 and position moves past the line, past its CR and past one
// LF after the CR.
void kv_ReadBufferLine(const char *&position, std::string &line, int &found);

// Normalises the blanks of a line in place: leading blanks go, runs of blanks become one, blanks around commas and
// tabs go (blanks next to semicolons stay), and quoted stretches are kept as they are.
void kv_SplitQuotedTokens(std::string &line);

}  // namespace kv_tables

#endif
