// Rewriting steps shared by the number formatter's families.
#ifndef KORVEX_AXES_NUMBER_RULES_H
#define KORVEX_AXES_NUMBER_RULES_H

#include <string>

inline namespace kv_axes {

// "E", the exponent's sign and its digits without leading zeros, at least one digit (1.2346E+4, 1E+0).
void kv_TidyExponent(std::string &text);
// Trailing zeros of the mantissa's fraction removed, and its point when no fraction digit remains.
void kv_TrimMantissa(std::string &text);
// The first "." becomes symbol when that is not ".".
void kv_ApplyDecimalSymbol(std::string &text, char symbol);
// A number whose mantissa digits are all zero loses its minus sign: -0.25 with no decimals is "0", not "-0".
void kv_DropSignOfZero(std::string &text);
// A text beginning "0E+0" becomes "0".
void kv_ApplyZeroRule(std::string &text);
// The separator goes before every group of three digits of the whole-number part (counted up to the first
// decimal symbol, without a leading minus sign) when that part has more than three digits.
void kv_GroupThousands(std::string &text, char separator, char decimal_symbol);
// The decimal exponent of a text in E notation.
int kv_ExponentOf(const std::string &text);

}  // namespace kv_axes

#endif
