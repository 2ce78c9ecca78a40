/*
 * Cuts a text table into lines and evens out their blanks, with helpers that test digits and read
 * month names. A caller steps one cursor through the text line by line and can then have the
 * blanks of each line normalised before cutting fields from it. Nothing is kept between calls; the
 * cursor belongs to the caller.
 */
#include "tables/text_lines.h"

#include <cstring>

inline namespace kv_tables {

namespace {

constexpr char kMonthTable[] = "janfebmaraprmayjunjulaugsepoctnovdec";

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

int kv_IsDigit(int code) { return code >= '0' && code <= '9' ? 1 : 0; }

// Scans back from the end, so digits ahead of the name do not matter: "12janv" leaves the run
// "janv" and gives 1.
int kv_MonthFromName(const char *text, int length) {
  int start = length;
  while (start > 0 && IsAsciiLetter(text[start - 1])) --start;
  const int run = length - start;
  if (run < 3 || run > 9) return 0;
  const char name[3] = {Lower(text[start]), Lower(text[start + 1]), Lower(text[start + 2])};
  for (int m = 0; m < 12; ++m)
    if (std::memcmp(name, kMonthTable + 3 * m, 3) == 0) return m + 1;
  return 0;
}

void kv_ReadBufferLine(const char *&position, std::string &line, int &found) {
  line.clear();
  const char *end = position;
  while (*end != '\0' && *end != '\r') ++end;
  if (end == position) {
    found = 0;
    return;
  }
  // Trimming moves last alone; position goes on from end, so a line of blanks counts as found,
  // though empty.
  const char *last = end;
  while (last > position && last[-1] == ' ') --last;
  line.assign(position, last);
  found = 1;
  position = end;
  if (*position == '\r') {
    ++position;
    if (*position == '\n') ++position;
  }
}

void kv_SplitQuotedTokens(std::string &line) {
  const size_t n = line.size();
  size_t i = 0;
  while (i < n && line[i] == ' ') ++i;
  if (i == n) {
    line.clear();
    return;
  }
  // Output never outgrows input, so the line is rewritten in place: w never passes i.
  size_t w = 0;
  while (i < n) {
    const char c = line[i];
    if (c == '"') {
      const size_t close = line.find('"', i + 1);
      const size_t stop = close == std::string::npos ? n : close + 1;
      while (i < stop) line[w++] = line[i++];
      continue;
    }
    if (c != ' ') {
      line[w++] = c;
      ++i;
      continue;
    }
    if (w > 0 && (line[w - 1] == ',' || line[w - 1] == '\t')) {
      while (i < n && line[i] == ' ') ++i;
      continue;
    }
    const bool last = i + 1 == n;
    // Within a run, the last blank alone can be written, and not ahead of a comma or tab: "a  , b"
    // becomes "a,b".
    if (last || (line[i + 1] != ' ' && line[i + 1] != ',' && line[i + 1] != '\t')) line[w++] = ' ';
    ++i;
  }
  line.resize(w);
}

}  // namespace kv_tables
