// The access key of a menu item's or a control's text: the character after a single "&", lower case.
#ifndef KORVEX_FRAME_TESTS_ACCESS_KEYS_H
#define KORVEX_FRAME_TESTS_ACCESS_KEYS_H

#include <cctype>
#include <string>

// 0 when the text has none ("&&" is a plain "&").
inline char AccessKey(const std::string &text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    ++i;
  }
  return 0;
}

#endif
