/*
 * Takes the lines above the data of a text table and turns the last of them into one name per
 * column, using the pattern that kv_ParseTextColumns found in the same text. The pattern's
 * separator and the quotes in the line decide which of three splitters runs. Columns that joined a
 * date and a time use up two names, so the names behind them are shifted. Turning a single line
 * into a title is separate and needs no pattern.
 */
#include "tables/text_header.h"

#include <algorithm>

#include "tables/text_lines.h"

inline namespace kv_tables {

namespace {

constexpr size_t kNameSize = 199;  // characters a name keeps

// The merged types come from two fields and so have two names. With blanks, a merged column has
// the same type as one field holding both, so two names are assumed only for column 1 and a line
// without quotes.
bool IsTwoNameColumn(const TextColumnPattern &pattern, int k, char separator, const std::string &names_line) {
  const int type = pattern.ColumnType[k];
  if (type == kColumnDateTimeComma || type == kColumnDateTimeTab || type == kColumnDateTimeSemicolon) return true;
  return k == 1 && type == kColumnDateTime && separator == ' ' && names_line.find('"') == std::string::npos;
}

void Append(std::string &name, char c) {
  if (name.size() < kNameSize) name.push_back(c);
}

// Names separated by the separator; a name may be quoted, and then holds separators.
void SeparatedNames(const std::string &line, char separator, size_t wanted, std::vector<std::string> &names) {
  size_t k = 1;
  bool inside = false;
  bool fresh = true;
  for (size_t p = 0; p < line.size() && k <= wanted; ++p) {
    const char c = line[p];
    if (inside) {
      if (c != '"') {
        Append(names[k], c);
        continue;
      }
      inside = false;
      // The separator behind a closing quote belongs to the name just ended; left in place it
      // would end another, empty name and push the rest one column on.
      if (p + 1 < line.size() && line[p + 1] == separator) ++p;
      ++k;
      fresh = true;
      continue;
    }
    if (c == '"' && fresh) {
      inside = true;
      fresh = false;
      continue;
    }
    if (c == separator) {
      ++k;
      fresh = true;
      continue;
    }
    fresh = false;
    Append(names[k], c);
  }
}

// Blank-separated names, each between double quotes.
void QuotedNames(const std::string &line, size_t wanted, std::vector<std::string> &names) {
  size_t p = line.find('"');
  for (size_t k = 1; k <= wanted && p != std::string::npos; ++k) {
    const size_t close = line.find('"', p + 1);
    const size_t end = close == std::string::npos ? line.size() : close;
    names[k] = line.substr(p + 1, std::min(end - p - 1, kNameSize));
    if (close == std::string::npos) break;
    p = line.find('"', close + 1);
  }
}

// Blank-separated words.
void WordNames(const std::string &line, size_t wanted, std::vector<std::string> &names) {
  size_t p = 0;
  for (size_t k = 1; k <= wanted; ++k) {
    p = line.find_first_not_of(' ', p);
    if (p == std::string::npos) break;
    size_t end = line.find(' ', p);
    if (end == std::string::npos) end = line.size();
    names[k] = line.substr(p, std::min(end - p, kNameSize + 1));
    p = end;
  }
}

}  // namespace

void kv_ReadTextHeader(const char *text, const TextColumnPattern &pattern, TextHeader &header) {
  const int count = pattern.ColumnCount;
  header = TextHeader{};
  // Sized before any return, so callers can index names up to ColumnCount even when there is no
  // header.
  header.names.assign(static_cast<size_t>(count) + 1, std::string());
  if (pattern.FirstDataLine <= 1) return;
  std::string names_line;
  const char *position = text;
  for (int i = 1; i < pattern.FirstDataLine; ++i) {
    int found = 0;
    kv_ReadBufferLine(position, names_line, found);
    if (i <= 4 && pattern.FirstDataLine > i + 1) header.lines[i] = names_line;
  }
  const char separator = kv_TextColumnSeparator(pattern);
  std::vector<int> two_name;
  for (int k = 1; k <= count; ++k)
    if (IsTwoNameColumn(pattern, k, separator, names_line)) two_name.push_back(k);
  const size_t wanted = static_cast<size_t>(count) + two_name.size();
  const size_t quotes = static_cast<size_t>(std::count(names_line.begin(), names_line.end(), '"'));
  // One quoted text alone above several columns cannot name them all, so it becomes the title and
  // the names stay empty. Above a single column it is that column's name.
  if (quotes == 2 && names_line.size() > 1 && names_line.front() == '"' && names_line.back() == '"' && count > 1 &&
      pattern.FirstDataLine == 2) {
    header.title = names_line.substr(1, names_line.size() - 2);
    header.has_title = true;
    return;
  }
  std::vector<std::string> names(wanted + 2);
  if (separator != ' ')
    SeparatedNames(names_line, separator, wanted, names);
  else if (quotes == 2 * wanted)
    QuotedNames(names_line, wanted, names);
  else
    WordNames(names_line, wanted, names);
  // A date and time column takes both its names, and the names behind it move one place forward.
  size_t shift = 0;
  // With column 1 taking two names, Date, Time, Y, Z become "Date & Time", Y and Z. Each joined
  // column adds one to shift, and source + 1 never exceeds wanted.
  for (int k = 1; k <= count; ++k) {
    const size_t source = static_cast<size_t>(k) + shift;
    std::string name = names[source];
    if (std::find(two_name.begin(), two_name.end(), k) != two_name.end()) {
      const std::string &time = names[source + 1];
      // If the first name is empty, the second stands alone without the joining sign.
      name = name.empty() ? time : name + " & " + time;
      if (name.size() > kNameSize + 1) name.resize(kNameSize + 1);
      ++shift;
    }
    header.names[static_cast<size_t>(k)] = name;
  }
}

bool kv_HeaderLineTitle(const std::string &line, std::string &title) {
  if (line.size() <= 1 || line.find_first_not_of(" ,\t0123456789") == std::string::npos) return false;
  if (line.front() == '"') {
    const size_t close = line.find('"', 1);
    title = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  } else {
    const size_t comma = line.find(',');
    // A comma in first place would leave an empty title, so such a line is kept whole.
    title = comma == std::string::npos || comma == 0 ? line : line.substr(0, comma);
  }
  std::replace(title.begin(), title.end(), '\t', ' ');
  return true;
}

}  // namespace kv_tables
