/*
 * Builds the converted text in a separate string and copies it back into its field; the two public
 * functions share Convert and differ in the shortest length they accept.
 */
#include "files/line_breaks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "support/text_utils.h"

inline namespace kv_files {

namespace {

// The conversion of a text whose length without trailing blanks is at least `shortest`.
void Convert(char *text, size_t size, int flag, size_t shortest) {
  const size_t length = static_cast<size_t>(kv_TextLength(text, size));
  size_t trimmed = length;
  while (trimmed > 0 && text[trimmed - 1] == ' ') --trimmed;
  if (trimmed < shortest || std::memchr(text, '\n', trimmed) == nullptr) return;
  // Must be found out before the copy below, which can overwrite the NUL.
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
  // A lone LF grows by one character with flag 1, so the result can outgrow the field; when it
  // fills the field, no NUL is written.
  size_t kept = std::min(converted.size(), size);
  std::memcpy(text, converted.data(), kept);
  if (kept < size) {
    if (terminated)
      text[kept] = '\0';
    else
      std::memset(text + kept, ' ', size - kept);
  }
}

}  // namespace

void kv_ConvertLineBreaks(char *text, size_t size, int flag) { Convert(text, size, flag, 2); }

void kv_EscapeEveryLineBreak(char *text, size_t size) { Convert(text, size, 1, 1); }

}  // namespace kv_files
