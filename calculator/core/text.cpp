/*
 * Converts cell text to numbers and back, and prepares names and paths. The conversions use
 * from_chars and to_chars, so the decimal sign is a point whatever the locale. is_number is the
 * gate that callers apply before leading_number, which itself reports no error.
 */
#include "text.h"

#include <cctype>
#include <charconv>
#include <cstring>

char conversion_buffer[conversion_buffer_size];

// Looks at the characters only, not their order: "1-2" passes, and leading_number then reads 1.
int is_number(const std::string &text) {
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') return 0;
  return 1;
}

double leading_number(const std::string &text) {
  const char *p = text.c_str();
  const char *end = p + text.size();
  while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
  // from_chars accepts no leading plus, so "+3.5" is read from the 3. A second sign blocks the
  // skip, which makes "+-3" give 0 instead of -3.
  if (p < end && *p == '+' && p + 1 < end && p[1] != '-' && p[1] != '+') ++p;
  double value = 0;
  const auto result = std::from_chars(p, end, value, std::chars_format::general);
  return result.ec == std::errc() ? value : 0.0;
}

std::string remove_blanks(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (c != ' ') out += c;
  return out;
}

std::string format_fixed(double value, int decimals) {
  // The largest double has 309 digits before the point, so with sign and point up to 89 decimals
  // fit.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string format_general(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  std::string text(buffer, result.ptr);
  for (char &c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

const char *FXtocharpoint(const std::string &text) {
  std::size_t n = 0;
  for (const char c : text) {
    const std::size_t need = c == '\\' ? 2 : 1;
    // Keeps one place for the terminator and never splits a doubled backslash when a long text is
    // cut.
    if (n + need >= conversion_buffer_size) break;
    conversion_buffer[n++] = c;
    if (c == '\\') conversion_buffer[n++] = '\\';
  }
  conversion_buffer[n] = '\0';
  return conversion_buffer;
}

std::string file_part(const std::string &path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
