/*
 * Cuts a title into lines, taking each off the front of a copy.
 */
#include "pageparts/title_lines.h"

#include "rendering/substitute_texts.h"
#include "support/text_utils.h"

inline namespace kv_pageparts {

std::vector<std::string> kv_TitleLines(const char *text) {
  std::string rest(text, static_cast<size_t>(kv_DrawTextLength(text)));
  std::vector<std::string> lines;
  for (;;) {
    const int at = kv_FindLineBreak(static_cast<int>(rest.size()), rest.c_str());
    if (at == 0) break;
    // `at` counts from 1: for "ab\ncd" it is 3, so "ab" is kept and four characters are erased.
    lines.push_back(rest.substr(0, static_cast<size_t>(at - 1)));
    rest.erase(0, static_cast<size_t>(at + 1));
  }
  lines.push_back(rest);
  return lines;
}

}  // namespace kv_pageparts
