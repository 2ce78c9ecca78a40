// The lines of a title as the pages draw them: the text up to its end (without trailing blanks) cut at its "\n"
// escapes.
#ifndef KORVEX_PAGEPARTS_TITLE_LINES_H
#define KORVEX_PAGEPARTS_TITLE_LINES_H

#include <string>
#include <vector>

inline namespace kv_pageparts {

// The lines of a title; an empty title is one empty line.
std::vector<std::string> kv_TitleLines(const char *text);

}  // namespace kv_pageparts

#endif
