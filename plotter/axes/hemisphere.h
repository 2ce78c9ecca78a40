// Hemisphere letters on angle labels in place of a minus sign.
#ifndef KORVEX_AXES_HEMISPHERE_H
#define KORVEX_AXES_HEMISPHERE_H

#include <cstddef>

inline namespace kv_axes {

// kind 0 a longitude (E or W), 1 a latitude (N or S), above 1 no change. A leading "-" is removed and gives W
// or S; the letter goes into the first position after the label's last non-blank character. A text without room
// after the label gets no letter.
void kv_AppendHemisphere(int kind, char *text, size_t size);
template <size_t N>
void kv_AppendHemisphere(int kind, char (&text)[N]) {
  kv_AppendHemisphere(kind, text, N);
}

}  // namespace kv_axes

#endif
