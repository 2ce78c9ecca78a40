/*
 * Turns the text of a table cell into a double, for hexadecimal and for percent cells. Both
 * parsers store 0.0 first and overwrite it only after the whole cell has passed, so a cell that
 * fails reads the same as a real zero.
 */
#include "commands/cell_tokens.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

inline namespace kv_commands {

int kv_HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void kv_ParseHexToken(const char *cell, double &value) {
  value = 0.0;
  size_t length = std::strlen(cell);
  while (length > 0 && cell[length - 1] == ' ') --length;
  // At least one digit and at most eight, so the shifts below lose no bits; leading blanks are
  // refused.
  if (length < 3 || length > 10 || cell[0] != '0' || (cell[1] != 'x' && cell[1] != 'X')) return;
  uint32_t number = 0;
  for (size_t i = 2; i < length; ++i) {
    const int digit = kv_HexDigitValue(cell[i]);
    if (digit < 0) return;
    number = number << 4 | static_cast<uint32_t>(digit);
  }
  value = static_cast<int32_t>(number);
}

void kv_ParsePercentToken(const char *cell, double &value) {
  value = 0.0;
  const char *percent = std::strchr(cell, '%');
  if (percent == nullptr || percent == cell) return;
  std::string number(cell, percent);
  const size_t start = number.find_first_not_of(' ');
  if (start == std::string::npos) return;
  const char *first = number.c_str() + start;
  // std::from_chars takes no leading plus sign.
  if (*first == '+') ++first;
  const char *last = number.c_str() + number.size();
  while (last > first && last[-1] == ' ') --last;
  double v = 0.0;
  auto [end, error] = std::from_chars(first, last, v);
  if (error != std::errc() || end != last || !std::isfinite(v)) return;
  value = v / 100.0;
}

}  // namespace kv_commands
