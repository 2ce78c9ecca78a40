/*
 * Edits number texts in place, finding their parts by the first 'E' and the first '.'. The order
 * of calls matters: trimming must come before the decimal symbol is replaced, because it looks for
 * '.', and the zero rule matches only once the mantissa is trimmed and the exponent tidied.
 */
#include "axes/number_rules.h"

#include <algorithm>
#include <cstdlib>

inline namespace kv_axes {

void kv_TidyExponent(std::string &text) {
  size_t e = text.find('E');
  if (e == std::string::npos) return;
  size_t digits = e + 1;
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
  // Stops one short of the end, so "E+00" keeps its last zero and becomes "E+0".
  size_t first = digits;
  while (first + 1 < text.size() && text[first] == '0') ++first;
  text.erase(digits, first - digits);
}

void kv_TrimMantissa(std::string &text) {
  size_t e = text.find('E');
  size_t end = e == std::string::npos ? text.size() : e;
  size_t point = text.find('.');
  if (point == std::string::npos || point > end) return;
  size_t last = end;
  while (last > point + 1 && text[last - 1] == '0') --last;
  if (last == point + 1) last = point;
  text.erase(last, end - last);
}

void kv_ApplyDecimalSymbol(std::string &text, char symbol) {
  if (symbol == '.' || symbol == '\0') return;
  size_t point = text.find('.');
  if (point != std::string::npos) text[point] = symbol;
}

void kv_DropSignOfZero(std::string &text) {
  if (text.empty() || text[0] != '-') return;
  // A text without 'E' gives npos, which the minimum turns into the full length. Exponent digits
  // do not count, so "-0.00E+5" loses its sign.
  const size_t end = std::min(text.find('E'), text.size());
  if (text.find_first_of("123456789") < end) return;
  text.erase(0, 1);
}

void kv_ApplyZeroRule(std::string &text) {
  if (text.compare(0, 4, "0E+0") == 0) text = "0";
}

void kv_GroupThousands(std::string &text, char separator, char decimal_symbol) {
  size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  size_t end = text.find(decimal_symbol, start);
  if (end == std::string::npos) end = text.size();
  // An exponent or unit also ends the digits to be grouped.
  for (size_t i = start; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      end = i;
      break;
    }
  }
  if (end - start <= 3) return;
  // Works from the right so that pending positions stay valid: "1234567" gets separators at 4 and
  // then 1. The break keeps the unsigned position from wrapping below zero.
  for (size_t at = end - 3; at > start; at -= 3) {
    text.insert(at, 1, separator);
    if (at < start + 3) break;
  }
}

int kv_ExponentOf(const std::string &text) {
  size_t e = text.find('E');
  return e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
}

}  // namespace kv_axes
