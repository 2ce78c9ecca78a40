#include "tables/free_number.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The item without its commas, with a leading plus sign dropped and a D exponent written as E, into out; false
// when it does not have the shape of a number.
bool NormaliseItem(const char *text, size_t length, std::string &out) {
  out.clear();
  size_t i = 0;
  auto next = [&]() {
    while (i < length && text[i] == ',') ++i;
    return i < length ? text[i] : '\0';
  };
  char c = next();
  if (c == '+' || c == '-') {
    if (c == '-') out.push_back('-');
    ++i;
    c = next();
  }
  size_t digits = 0;
  while (IsDigit(c)) {
    out.push_back(c);
    ++digits;
    ++i;
    c = next();
  }
  if (c == '.') {
    out.push_back('.');
    ++i;
    c = next();
    while (IsDigit(c)) {
      out.push_back(c);
      ++digits;
      ++i;
      c = next();
    }
  }
  if (digits == 0) return false;
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    out.push_back('e');
    ++i;
    c = next();
    if (c == '+' || c == '-') {
      out.push_back(c);
      ++i;
      c = next();
    }
    if (!IsDigit(c)) return false;
    while (IsDigit(c)) {
      out.push_back(c);
      ++i;
      c = next();
    }
  }
  return i == length;
}

}  // namespace

bool kv_ReadFreeNumber(const char *text, size_t length, double &value) {
  size_t start = 0;
  while (start < length && text[start] == ' ') ++start;
  size_t end = start;
  while (end < length && text[end] != ' ') ++end;
  if (end == start) return false;
  thread_local std::string item;
  if (!NormaliseItem(text + start, end - start, item)) return false;
  const auto [ptr, error] = std::from_chars(item.data(), item.data() + item.size(), value);
  // Out-of-range values are numbers too: they read as infinity or zero, with their sign.
  if (error == std::errc::result_out_of_range) {
    value = std::strtod(item.c_str(), nullptr);
    return true;
  }
  return error == std::errc() && ptr == item.data() + item.size();
}

double kv_ParseCurrency(const char *text, size_t length) {
  const std::string cell(text, length);
  size_t sign = cell.find('$');
  if (sign == std::string::npos) sign = cell.find('\xA3');
  std::string amount = cell;
  if (sign != std::string::npos) amount.erase(sign, 1);
  double value = 0.0;
  return kv_ReadFreeNumber(amount.data(), amount.size(), value) ? value : 0.0;
}
