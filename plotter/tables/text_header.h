// The header above the data of a text table: the column names of its last line and up to four title lines.
#ifndef KORVEX_TABLES_TEXT_HEADER_H
#define KORVEX_TABLES_TEXT_HEADER_H

#include <string>
#include <vector>

#include "tables/text_columns.h"

inline namespace kv_tables {

struct TextHeader {
  std::vector<std::string> names;  // [1..ColumnCount] after date and time names are joined; [0] unused
  std::string lines[5];            // [1..4]: the first header lines above the names line
  std::string title;               // a names line that is one quoted text is a title instead
  bool has_title = false;
};

// Reads the FirstDataLine - 1 header lines of the text with the pattern found in it. Without header lines the
// names are all empty.
void kv_ReadTextHeader(const char *text, const TextColumnPattern &pattern, TextHeader &header);

// The title that a header line gives, or false when the line gives none (too short, or only blanks, commas, tabs
// and digits): a line that begins with a double quote gives the text up to the next one, another line its text up
// to the first comma. Tabs become blanks.
bool kv_HeaderLineTitle(const std::string &line, std::string &title);

}  // namespace kv_tables

#endif
