/*
 * Turns text into numbers and back under a changeable decimal symbol, and adds small integer,
 * rounding and geometry helpers. Reading puts "." for the symbol, measures the numeric prefix and
 * passes a cleaned copy to from_chars; writing formats with "." and swaps the symbol in last. Only
 * kv_DecimalSymbol answers with the per-thread override, since the conversions here read
 * g_DecimalSymbol itself.
 */
#include "support/number_utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/number_text.h"
#include "support/support_reads.h"

inline namespace kv_support {

char g_DecimalSymbol[2] = ".";

namespace {

thread_local char t_DecimalSymbolInForce = '\0';

}  // namespace

char kv_DecimalSymbol() { return t_DecimalSymbolInForce != '\0' ? t_DecimalSymbolInForce : g_DecimalSymbol[0]; }

// Keeps the override it replaces, so nested scopes on one thread must end in reverse order; '\0'
// means no override.
DecimalSymbolInForce::DecimalSymbolInForce(char symbol) : before_(t_DecimalSymbolInForce) {
  t_DecimalSymbolInForce = symbol;
}

DecimalSymbolInForce::~DecimalSymbolInForce() { t_DecimalSymbolInForce = before_; }

namespace {

// Length of the longest leading decimal number: blanks, sign, digits with an optional point, exponent.
size_t NumberPrefix(const char *text) {
  size_t i = 0;
  while (text[i] == ' ' || text[i] == '\t') ++i;
  if (text[i] == '+' || text[i] == '-') ++i;
  size_t digits = 0;
  while (text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (text[i] == '.') {
    ++i;
    while (text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // A sign or point without digits, such as "-.", is no number.
  if (digits == 0) return 0;
  if (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D') {
    size_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') ++j;
    // The exponent counts only if a digit follows: "2.5e+" takes three characters and leaves "e+".
    if (text[j] >= '0' && text[j] <= '9') {
      while (text[j] >= '0' && text[j] <= '9') ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

double kv_TextToReal(char *text) {
  char symbol = g_DecimalSymbol[0];
  if (symbol != '.' && symbol != '\0') {
    char *found = std::strchr(text, symbol);
    if (found != nullptr) *found = '.';
  }
  size_t length = 0;
  return kv_LeadingNumber(text, length);
}

double kv_LeadingNumber(const char *text, size_t &length) {
  length = NumberPrefix(text);
  std::string number(text, length);
  // from_chars accepts neither leading blanks nor a plus sign, so both go: "  +1.5D3" becomes
  // "1.5E3", which is 1500.
  size_t start = number.find_first_not_of(" \t+");
  if (start == std::string::npos) return 0.0;
  if (start > 0 && number[start - 1] == '+')
    number.erase(0, start);
  else
    number.erase(0, number.find_first_not_of(" \t"));
  for (char &c : number)
    if (c == 'd' || c == 'D') c = 'E';
  // Stays 0 when from_chars finds the number out of range.
  double value = 0.0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

int kv_FormatReal(double value, int digits, char *out, size_t out_size) {
  // The inner call builds the format itself: digits 6 gives "%.06g".
  std::string text = digits < 1 ? kv_FormatC("%g", value) : kv_FormatC(kv_FormatC("%%.%02dg", digits).c_str(), value);
  char symbol = g_DecimalSymbol[0];
  if (symbol != '.' && symbol != '\0') {
    size_t point = text.find('.');
    if (point != std::string::npos) text[point] = symbol;
  }
  // The copy is cut to out_size, but the length returned is that of the uncut text.
  std::snprintf(out, out_size, "%s", text.c_str());
  return static_cast<int>(text.size());
}

void kv_LocalizeDecimal(char *text, size_t length) {
  char symbol = g_DecimalSymbol[0];
  if (symbol == '.' || symbol == '\0') return;
  const void *nul = std::memchr(text, '\0', length);
  if (nul == nullptr) return;
  size_t end = static_cast<size_t>(static_cast<const char *>(nul) - text);
  for (size_t i = 0; i + 1 < end; ++i)
    if (text[i] == '.') text[i] = symbol;
}

int kv_NextPowerOfTwo(int n) {
  // Stops at 2^30, as one more shift would overflow int; 5 gives 8, and n below 2 gives 1.
  int power = 1;
  while (power < n && power <= (1 << 29)) power <<= 1;
  return power;
}

int kv_GreatestCommonDivisor(int a, int b) {
  int small = std::min(a, b);
  int large = std::max(a, b);
  if (small <= 0) return 1;
  if (large % small == 0) return small;
  // A common divisor smaller than small is at most half of it: for 12 and 18 the search starts at
  // 6 and ends there.
  for (int k = (small + 1) / 2; k >= 2; --k)
    if (small % k == 0 && large % k == 0) return k;
  return 1;
}

double kv_RoundUpToMultiple(double x, double step) {
  if (x == 0.0) return 0.0;
  // Nearest multiple, halves away from zero, but at least one step: with step 5, 7 gives 5, 7.5
  // gives 10 and 1 gives 5.
  double magnitude = (std::trunc(std::fabs(x) / step - 0.5) + 1.0) * step;
  return x < 0 ? -magnitude : magnitude;
}

int kv_BetweenSign(double v, double b1, double b2) {
  if (v == b1 || v == b2) return 0;
  if ((v < b1 && v < b2) || (v > b1 && v > b2)) return -1;
  return 1;
}

int kv_RectsOverlap(const RECT &r1, const RECT &r2) {
  auto inside = [&r1](LONG x, LONG y) { return r1.left <= x && x < r1.right && r1.top <= y && y < r1.bottom; };
  return (inside(r2.left, r2.top) || inside(r2.right, r2.top) || inside(r2.left, r2.bottom) ||
          inside(r2.right, r2.bottom))
             ? 1
             : 0;
}

int kv_OffsetFromLine(POINT p, POINT a, POINT b) {
  if (a.x == b.x) return p.x - a.x;
  if (a.y == b.y) return p.y - a.y;
  // Signed distance from y = m*x + q, vertical and horizontal lines being settled above. For a
  // (0,0), b (4,3) and p (0,5), m is 0.75 and d 1.25, giving -4.
  double m = static_cast<double>(b.y - a.y) / (b.x - a.x);
  double q = a.y - m * a.x;
  double d = std::sqrt(m * m + 1.0);
  if (q > 0) d = -d;
  return static_cast<int>(std::lround((m * p.x - p.y + q) / d));
}

}  // namespace kv_support
