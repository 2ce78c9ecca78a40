#include "files/line_breaks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "support/text_utils.h"

void kv_ConvertLineBreaks(char *text, size_t size, int flag) {
  const size_t length = static_cast<size_t>(kv_TextLength(text, size));
  size_t trimmed = length;
  while (trimmed > 0 && text[trimmed - 1] == ' ') --trimmed;
  if (trimmed <= 1 || std::memchr(text, '\n', trimmed) == nullptr) return;  // one character stays as it is
  bool terminated = std::memchr(text, '\0', size) != nullptr;
  std::string converted;
  for (size_t i = 0; i < length; ++i) {
    bool pair = text[i] == '\r' && i + 1 < length && text[i + 1] == '\n';
    if (pair || text[i] == '\n') {
      converted += flag == 1 ? "\\n" : " ";
      if (pair) ++i;
    } else {
      converted += text[i];
    }
  }
  size_t kept = std::min(converted.size(), size);
  std::memcpy(text, converted.data(), kept);
  if (kept < size) {
    if (terminated)
      text[kept] = '\0';
    else
      std::memset(text + kept, ' ', size - kept);
  }
}
