/*
 * Swaps the minus sign of a blank-padded angle label for a compass letter, in place.
 */
#include "axes/hemisphere.h"

#include <cstring>

inline namespace kv_axes {

void kv_AppendHemisphere(int kind, char *text, size_t size) {
  if (kind > 1 || size == 0) return;
  bool negative = text[0] == '-';
  if (negative) {
    // The shift frees the last place, so a negative longitude "-30" filling its text still becomes
    // "30W".
    std::memmove(text, text + 1, size - 1);
    text[size - 1] = ' ';
  }
  size_t end = size;
  while (end > 0 && text[end - 1] == ' ') --end;
  if (end == size) return;
  const char letters[2][2] = {{'E', 'W'}, {'N', 'S'}};
  text[end] = letters[kind < 0 ? 0 : kind][negative ? 1 : 0];
}

}  // namespace kv_axes
