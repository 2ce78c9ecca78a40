// Numbers under the user's decimal symbol and small integer, rounding and geometry tests.
#ifndef KORVEX_SUPPORT_NUMBER_UTILS_H
#define KORVEX_SUPPORT_NUMBER_UTILS_H

#include <cstddef>

#include <winport.h>

inline namespace kv_support {

extern char g_DecimalSymbol[2];  // the first character counts; "." by default

// Reads the leading decimal number of the text after putting "." for the first decimal symbol (in place).
double kv_TextToReal(char *text);
// The leading decimal number of the NUL-terminated text: blanks, an optional sign, digits with an optional "." and
// an exponent after E or D in either case. length receives the characters it takes, 0 (and the result 0) when the
// text does not begin with a number.
double kv_LeadingNumber(const char *text, size_t &length);
// Writes the value with digits significant digits ("%g" for digits < 1) and the decimal symbol; returns the length.
int kv_FormatReal(double value, int digits, char *out, size_t out_size);
// Every "." before the last character of the NUL-terminated text becomes the decimal symbol.
void kv_LocalizeDecimal(char *text, size_t length);

int kv_NextPowerOfTwo(int n);
int kv_GreatestCommonDivisor(int a, int b);
double kv_RoundUpToMultiple(double x, double step);
int kv_BetweenSign(double v, double b1, double b2);

int kv_RectsOverlap(const RECT &r1, const RECT &r2);
int kv_OffsetFromLine(POINT p, POINT a, POINT b);

}  // namespace kv_support

#endif
