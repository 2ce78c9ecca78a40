// Lengths in dialogs: stored in inches or thousandths of an inch, shown in the user's unit and read back from text
// with a unit suffix.
#ifndef KORVEX_AXES_LENGTH_UNITS_H
#define KORVEX_AXES_LENGTH_UNITS_H

#include <cstddef>
#include <cstdint>

#include "documents/unit_preferences.h"

inline namespace kv_axes {

// LengthUnit: the user's unit of lengths in dialogs; any other value shows inches.
enum LengthUnit : int32_t {
  kLengthInches = 0,
  kLengthPoints = 1,  // except in fields that ask for inches
  kLengthMillimeters = 2,
  kLengthCentimeters = 3,
};

// Writes a length as "%.7G" in the user's unit followed by " pt", " mm", " cm" or the inch mark '"', NUL-terminated
// and cut to size - 1 characters; inch_mode non-zero shows inches where the unit is points. Returns the length of
// the text.
int kv_FormatLength(double inches, char *text, size_t size, int inch_mode);
// The same for a count of thousandths of an inch.
int kv_FormatLengthMils(int32_t thousandths, char *text, size_t size, int inch_mode);
// The same, the number first rounded to the unit's step (0.001 inch, 0.1 pt, 0.1 mm, 0.001 cm), halves away from
// zero.
int kv_FormatLengthMilsRounded(double thousandths, char *text, size_t size, int inch_mode);

// Reads a length from the text (NUL-terminated within size characters): a number followed by "pt"/"PT",
// "mm"/"MM", "cm"/"CM" or "in"/"IN"/'"'; a number without a suffix is in inches. Text that cannot be read, or is
// not terminated within its buffer, gives 0.
void kv_ParseLength(const char *text, size_t size, double &thousandths);
void kv_ParseLengthInches(const char *text, size_t size, double &inches);

template <size_t N>
int kv_FormatLength(double inches, char (&text)[N], int inch_mode) {
  return kv_FormatLength(inches, text, N, inch_mode);
}
template <size_t N>
int kv_FormatLengthMils(int32_t thousandths, char (&text)[N], int inch_mode) {
  return kv_FormatLengthMils(thousandths, text, N, inch_mode);
}
template <size_t N>
int kv_FormatLengthMilsRounded(double thousandths, char (&text)[N], int inch_mode) {
  return kv_FormatLengthMilsRounded(thousandths, text, N, inch_mode);
}
template <size_t N>
void kv_ParseLength(const char (&text)[N], double &thousandths) {
  kv_ParseLength(text, N, thousandths);
}
template <size_t N>
void kv_ParseLengthInches(const char (&text)[N], double &inches) {
  kv_ParseLengthInches(text, N, inches);
}

}  // namespace kv_axes

#endif
