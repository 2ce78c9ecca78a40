// Line forms of the document file shared by its sections: values grouped a fixed number to a line, and the list
// lines of right-justified fields.
#ifndef KORVEX_FILES_LINE_FORMS_H
#define KORVEX_FILES_LINE_FORMS_H

#include <string>
#include <string_view>

#include "files/document_unit.h"
#include "support/text_utils.h"

inline namespace kv_files {

// Writes the texts item(1) .. item(count), per_line to a line, joined by the separator; the last line holds the
// rest. A count of 0 writes no line.
template <class Item>
void kv_WriteGroupedLines(DocumentUnit &unit, int count, int per_line, std::string_view separator, Item item) {
  std::string line;
  for (int i = 1; i <= count; ++i) {
    if ((i - 1) % per_line != 0) line += separator;
    line += item(i);
    if (i % per_line == 0 || i == count) {
      unit.Line(line);
      line.clear();
    }
  }
}

// Texts of curves 1..count, each followed by one blank and joined by commas, on one line ("1.5 ,0 ,2 ").
template <class Item>
std::string kv_BlankEndedList(int count, Item item) {
  std::string line;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) line += ',';
    line += item(i);
    line += ' ';
  }
  return line;
}

// A text field in all its characters: its text, then blanks in place of a NUL and whatever follows it.
template <size_t N>
std::string kv_WholeField(const char (&field)[N]) {
  std::string text(field, static_cast<size_t>(kv_TextLength(field, N)));
  text.resize(N, ' ');
  return text;
}

}  // namespace kv_files

#endif
