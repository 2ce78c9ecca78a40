// Number text of the program's files, byte for byte and independent of the system locale: printf-style formats
// whose %e/%g output carries a signed exponent of at least three digits, and the fixed-width fields of the
// document, settings and export files.
#ifndef KORVEX_SUPPORT_NUMBER_TEXT_H
#define KORVEX_SUPPORT_NUMBER_TEXT_H

#include <cstdint>
#include <string>

inline namespace kv_support {

// printf in the C locale; every %e, %E, %g and %G conversion gets a signed exponent of at least three digits
// (1E-005, 2.5E+020).
std::string kv_FormatC(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Integer right-aligned in width columns; a value that does not fit fills the field with '*'.
std::string kv_FieldInt(int64_t value, int width);
// Exactly width digits with leading zeros; a negative value or one too wide gives width '*'.
std::string kv_FieldZeroFilled(int64_t value, int width);
// A logical as "T" or "F" right-aligned in 12 columns.
std::string kv_FieldLogical(bool value);
// A double in 24 columns: 0 and 2^-11 <= |v| < 10^6 fixed with 15 decimals, else d.dddddddddddddddD+eee.
std::string kv_FieldListReal(double value);
// Eight upper-case hexadecimal digits of the 32-bit value (two's complement).
std::string kv_FieldHex8(int32_t value);
// The general field of ten characters with four significant digits (0.75 -> "0.7500    ").
std::string kv_FieldGeneral10(double value);
// The general fields of the settings file: 14 characters with 8 significant digits (gen14.8) or 13 with 6
// (gen13.6).
std::string kv_FieldGeneral14(double value);
std::string kv_FieldGeneral13(double value);

}  // namespace kv_support

#endif
