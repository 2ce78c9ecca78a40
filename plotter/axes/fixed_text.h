// Writing into the caller's fixed-length texts.
#ifndef KORVEX_AXES_FIXED_TEXT_H
#define KORVEX_AXES_FIXED_TEXT_H

#include <cstddef>
#include <string>

inline namespace kv_axes {

// Writes value and a NUL into text, cut to size - 1 characters; what follows the NUL is left alone.
void kv_PutText(const std::string &value, char *text, size_t size);
// Writes value into text, cut to size characters, and fills the rest with blanks.
void kv_PutBlankPadded(const std::string &value, char *text, size_t size);
// The text before the first NUL, or all size characters when there is none.
std::string kv_TextBeforeNul(const char *text, size_t size);

}  // namespace kv_axes

#endif
