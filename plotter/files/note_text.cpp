/*
 * Turns written escapes into CR LF first, so that one loop cuts at both kinds of break.
 */
#include "files/note_text.h"

#include <cstring>

inline namespace kv_files {

std::vector<std::string> kv_NoteTextLines(const char *text, size_t size) {
  std::string copy(text, strnlen(text, size));
  for (size_t at = copy.find("\\n"); at != std::string::npos; at = copy.find("\\n", at + 2))
    copy.replace(at, 2, "\r\n");
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = copy.find("\r\n"); end != std::string::npos; end = copy.find("\r\n", start)) {
    lines.push_back(copy.substr(start, end - start) + "\\n");
    start = end + 2;
  }
  // Runs for every text: an empty one gives one empty line, and so does the end after a final
  // break.
  lines.push_back(copy.substr(start));
  return lines;
}

}  // namespace kv_files
