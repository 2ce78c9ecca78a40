// Times of day written by a time picture (a document's, or the one in force: kv_Regional().TimePicture): h/H, m/M, s/S doubled or single,
// "." and one to six "0" after a seconds code for fractions of a second, t/tt for the AM/PM marker; an upper-case H
// anywhere selects the 24-hour clock. Every other character is copied.
#ifndef KORVEX_AXES_TIME_PICTURES_H
#define KORVEX_AXES_TIME_PICTURES_H

#include <cstddef>

inline namespace kv_axes {

// Writes the time of day of hours (taken modulo 24) by picture into text, NUL-terminated and cut to size - 1
// characters. The picture ends at its first NUL or after length characters; one without a NUL in its first 32
// characters (the length a picture setting holds) gives a NUL followed by blanks; hours that are not finite give the
// empty text.
void kv_FormatTimeOfDay(double hours, const char *picture, size_t length, char *text, size_t size);
template <size_t N>
void kv_FormatTimeOfDay(double hours, const char *picture, size_t length, char (&text)[N]) {
  kv_FormatTimeOfDay(hours, picture, length, text, N);
}

// The same by the time picture in force.
void kv_FormatTimeOfDay(double hours, char *text, size_t size);
template <size_t N>
void kv_FormatTimeOfDay(double hours, char (&text)[N]) {
  kv_FormatTimeOfDay(hours, text, N);
}

}  // namespace kv_axes

#endif
