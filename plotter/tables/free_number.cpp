#include "tables/free_number.h"

#include <charconv>
#include <cstdlib>
#include <string>

inline namespace kv_tables {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks an item in free format, commas left out. Reports whether it has the shape of a number, and whether it
// can be converted as it stands (no comma, no plus sign, no D exponent).
class ItemShape {
 public:
  ItemShape(const char *text, size_t length) : text_(text), length_(length) {}

  bool Valid() {
    char c = Next();
    if (c == '+' || c == '-') {
      plain_ = plain_ && c == '-';
      c = Advance();
    }
    size_t digits = 0;
    for (; IsDigit(c); ++digits) c = Advance();
    if (c == '.') {
      c = Advance();
      for (; IsDigit(c); ++digits) c = Advance();
    }
    if (digits == 0) return false;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      plain_ = plain_ && (c == 'E' || c == 'e');
      c = Advance();
      if (c == '+' || c == '-') c = Advance();
      if (!IsDigit(c)) return false;
      while (IsDigit(c)) c = Advance();
    }
    return i_ == length_;
  }
  bool Plain() const { return plain_; }

 private:
  char Next() {
    while (i_ < length_ && text_[i_] == ',') {
      plain_ = false;
      ++i_;
    }
    return i_ < length_ ? text_[i_] : '\0';
  }
  char Advance() {
    ++i_;
    return Next();
  }

  const char *text_;
  size_t length_;
  size_t i_ = 0;
  bool plain_ = true;
};

// The item without commas and without a leading plus sign, with a D exponent written as E.
std::string Normalised(const char *text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (c == ',' || (c == '+' && out.empty())) continue;
    out.push_back(c == 'D' || c == 'd' ? 'e' : c);
  }
  return out;
}

bool Convert(const char *first, const char *last, double &value) {
  const auto [ptr, error] = std::from_chars(first, last, value);
  // Out-of-range values are numbers too: they read as infinity or zero, with their sign.
  if (error == std::errc::result_out_of_range) {
    value = std::strtod(std::string(first, last).c_str(), nullptr);
    return true;
  }
  return error == std::errc() && ptr == last;
}

}  // namespace

bool kv_ReadFreeNumber(const char *text, size_t length, double &value) {
  size_t start = 0;
  while (start < length && text[start] == ' ') ++start;
  size_t end = start;
  while (end < length && text[end] != ' ') ++end;
  if (end == start) return false;
  ItemShape shape(text + start, end - start);
  if (!shape.Valid()) return false;
  if (shape.Plain()) return Convert(text + start, text + end, value);
  const std::string item = Normalised(text + start, end - start);
  return Convert(item.data(), item.data() + item.size(), value);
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

}  // namespace kv_tables
