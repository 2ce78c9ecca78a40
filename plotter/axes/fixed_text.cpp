/*
 * Copies strings into and out of fixed-length character arrays, with the array's size as the limit
 * of each copy.
 */
#include "axes/fixed_text.h"

#include <cstring>

inline namespace kv_axes {

void kv_PutText(const std::string &value, char *text, size_t size) {
  // With size 0 the limit size - 1 would wrap round to a huge number.
  if (size == 0) return;
  size_t n = value.size() < size - 1 ? value.size() : size - 1;
  std::memcpy(text, value.data(), n);
  text[n] = '\0';
}

void kv_PutBlankPadded(const std::string &value, char *text, size_t size) {
  if (size == 0) return;
  size_t n = value.size() < size ? value.size() : size;
  std::memcpy(text, value.data(), n);
  std::memset(text + n, ' ', size - n);
}

std::string kv_TextBeforeNul(const char *text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace kv_axes
