#include "support/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>
#include <string_view>

inline namespace kv_support {

namespace {

// Runs printf-family formatting in the C locale, whatever the program's locale.
class CLocaleScope {
 public:
  CLocaleScope() {
    static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    previous_ = uselocale(c_locale);
  }
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope &) = delete;
  CLocaleScope &operator=(const CLocaleScope &) = delete;

 private:
  locale_t previous_;
};

std::string VFormat(const char *format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = VFormat(format, args);
  va_end(args);
  return text;
}

std::string Stars(int width) { return std::string(static_cast<size_t>(width), '*'); }

std::string RightAlign(const std::string &text, int width) {
  if (static_cast<int>(text.size()) > width) return Stars(width);
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// "-0.5" -> "-.5" when the text does not fit its field (a leading zero is written only when there is room).
std::string DropLeadingZero(const std::string &text, int width) {
  if (static_cast<int>(text.size()) <= width) return text;
  size_t zero = (text[0] == '-') ? 1 : 0;
  if (text.compare(zero, 2, "0.") != 0) return text;
  std::string shorter = text;
  shorter.erase(zero, 1);
  return shorter;
}

// General field of width columns with d significant digits: fixed form in width-4 columns plus 4 blanks for
// 0.1 <= |v| + 0.5*10^-d < 10^d, else 0.ddd..E+xx (E left out for a three-digit exponent).
std::string GeneralField(double value, int width, int digits) {
  CLocaleScope c_locale;
  double magnitude = std::fabs(value) + 0.5 * std::pow(10.0, -digits);
  if (value != 0.0 && magnitude >= 0.1 && magnitude < std::pow(10.0, digits)) {
    int before = magnitude < 1.0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    std::string fixed = Format("%#.*f", digits - before, value);
    return RightAlign(DropLeadingZero(fixed, width - 4), width - 4) + "    ";
  }
  std::string mantissa = "0";
  int exponent = 0;
  if (value != 0.0) {
    std::string scientific = Format("%.*E", digits - 1, std::fabs(value));
    size_t e = scientific.find('E');
    mantissa = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    exponent = std::atoi(scientific.c_str() + e + 1) + 1;
  } else {
    mantissa.assign(static_cast<size_t>(digits), '0');
  }
  std::string text = std::string(value < 0 ? "-" : "") + "0." + mantissa;
  int absolute = exponent < 0 ? -exponent : exponent;
  text += Format(absolute > 99 ? "%c%03d" : "E%c%02d", exponent < 0 ? '-' : '+', absolute);
  return RightAlign(DropLeadingZero(text, width), width);
}

}  // namespace

namespace {

// One conversion of a format: %[flags][width][.precision][length]conversion.
struct Conversion {
  std::string_view flags;   // as written
  int width = -1;           // -1: none
  bool left = false;        // '-' among the flags, or a negative '*' width
  int precision = -1;       // -1: none
  std::string_view length;  // h, l, ll, L, j, z, t, q...
  char conversion = '\0';
};

// Reads digits into an int, stopping at INT_MAX rather than overflowing.
int ReadNumber(const char *&p) {
  long long n = 0;
  while (*p >= '0' && *p <= '9') n = std::min<long long>(n * 10 + (*p++ - '0'), INT_MAX);
  return static_cast<int>(n);
}

// Parses the conversion after '%'; the '*' width and precision come from the arguments. False when the format
// ends inside the conversion.
bool ParseConversion(const char *&p, va_list &args, Conversion &c) {
  const char *flags = p;
  while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
  c.flags = std::string_view(flags, static_cast<size_t>(p - flags));
  c.left = c.flags.find('-') != std::string_view::npos;
  if (*p == '*') {
    c.width = va_arg(args, int);
    if (c.width < 0) {
      c.left = true;
      c.width = c.width == INT_MIN ? INT_MAX : -c.width;
    }
    ++p;
  } else if (*p >= '0' && *p <= '9') {
    c.width = ReadNumber(p);
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      c.precision = va_arg(args, int);
      if (c.precision < 0) c.precision = -1;  // as if none was given
      ++p;
    } else {
      c.precision = ReadNumber(p);
    }
  }
  const char *length = p;
  while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr) ++p;
  c.length = std::string_view(length, static_cast<size_t>(p - length));
  c.conversion = *p;
  if (c.conversion == '\0') return false;
  ++p;
  return true;
}

bool ExponentForm(char conversion) { return std::strchr("eEgG", conversion) != nullptr; }

// The printf directive of a conversion; %e/%E/%g/%G go without their width, which is applied after the
// exponent is widened.
std::string Directive(const Conversion &c) {
  std::string directive_text = "%";
  directive_text += c.flags;
  if (c.left && c.flags.find('-') == std::string_view::npos) directive_text += '-';
  if (c.width >= 0 && !ExponentForm(c.conversion)) directive_text += std::to_string(c.width);
  if (c.precision >= 0) directive_text += "." + std::to_string(c.precision);
  directive_text += c.length;
  directive_text += c.conversion;
  return directive_text;
}

// The most characters a conversion can produce, before its width: a result that fits the stack buffer is formatted
// there in one pass.
size_t LongestText(const Conversion &c, bool long_double) {
  const size_t precision = c.precision < 0 ? 6 : static_cast<size_t>(c.precision);
  switch (c.conversion) {
    case 'e':
    case 'E':
    case 'g':
    case 'G': return precision + 16;
    case 'a':
    case 'A': return std::max<size_t>(precision, 16) + 24;
    case 'f':
    case 'F': return precision + (long_double ? 4940 : 320);
    case 'c': return 1;
    case 'p': return 24;
    case 's': return SIZE_MAX;                            // measured by the caller
    default: return std::max<size_t>(precision, 24) + 4;  // integers in any base, with sign and prefix
  }
}

constexpr size_t kStackText = 512;

// Formats one value into `out` through the C library, in the C locale: in one pass into a stack buffer when the
// longest result fits it, else measured first and written on the heap.
template <class T>
void AppendFormatted(std::string &out, const Conversion &c, size_t longest, T value) {
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const locale_t previous = uselocale(c_locale);
  const std::string directive_text = Directive(c);
  char stack[kStackText];
  const size_t width = ExponentForm(c.conversion) || c.width < 0 ? 0 : static_cast<size_t>(c.width);
  if (std::max(longest, width) < sizeof stack) {
    const int length = std::snprintf(stack, sizeof stack, directive_text.c_str(), value);
    if (length > 0) out.append(stack, static_cast<size_t>(length));
  } else {
    const int length = std::snprintf(nullptr, 0, directive_text.c_str(), value);
    if (length > 0) {
      std::unique_ptr<char[]> heap(new char[static_cast<size_t>(length) + 1]);
      std::snprintf(heap.get(), static_cast<size_t>(length) + 1, directive_text.c_str(), value);
      out.append(heap.get(), static_cast<size_t>(length));
    }
  }
  uselocale(previous);
}

// %e, %f and %g of a double without flags through std::to_chars, which gives the C library's text for them.
// False when the result would not fit the stack buffer.
bool AppendShortest(std::string &out, const Conversion &c, double value) {
  const int precision = c.precision < 0 ? 6 : c.precision;
  if (LongestText(c, false) >= kStackText) return false;
  std::chars_format form = std::chars_format::general;
  switch (c.conversion) {
    case 'e':
    case 'E': form = std::chars_format::scientific; break;
    case 'f':
    case 'F': form = std::chars_format::fixed; break;
    default: break;
  }
  char stack[kStackText];
  const std::to_chars_result r = std::to_chars(stack, stack + sizeof stack, value, form, precision);
  if (r.ec != std::errc()) return false;
  if (c.conversion >= 'A' && c.conversion <= 'Z')
    for (char *q = stack; q != r.ptr; ++q) *q = static_cast<char>(std::toupper(static_cast<unsigned char>(*q)));
  out.append(stack, r.ptr);
  return true;
}

// Pads the exponent after the last 'e' or 'E' of the text from `from` on to at least three digits.
void WidenExponent(std::string &text, size_t from) {
  size_t e = text.find_last_of("eE");
  if (e == std::string::npos || e < from || e + 1 >= text.size()) return;
  size_t digits = e + 1;
  if (text[digits] == '+' || text[digits] == '-') ++digits;
  size_t count = text.size() - digits;
  if (count < 3) text.insert(digits, 3 - count, '0');
}

// Brings the text from `from` on to the conversion's width: blanks after it for '-', zeros after the sign for
// '0' (numbers only), else blanks before it.
void Pad(std::string &text, size_t from, const Conversion &c) {
  const size_t size = text.size() - from;
  if (c.width <= static_cast<int>(size)) return;
  const size_t pad = static_cast<size_t>(c.width) - size;
  const bool finite = text.find_first_of("0123456789", from) != std::string::npos;
  if (c.left) {
    text.append(pad, ' ');
  } else if (c.flags.find('0') != std::string_view::npos && finite) {
    const char first = text[from];
    text.insert(from + ((first == '-' || first == '+' || first == ' ') ? 1 : 0), pad, '0');
  } else {
    text.insert(from, pad, ' ');
  }
}

void AppendDouble(std::string &out, const Conversion &c, va_list &args) {
  const size_t from = out.size();
  const bool exponent_form = ExponentForm(c.conversion);
  if (c.length == "L") {
    AppendFormatted(out, c, LongestText(c, true), va_arg(args, long double));
  } else {
    const double value = va_arg(args, double);
    const bool plain = c.flags.empty() && !c.left && c.length.empty() && std::strchr("eEfFgG", c.conversion);
    if (!plain || !AppendShortest(out, c, value)) AppendFormatted(out, c, LongestText(c, false), value);
    if (plain && !exponent_form) Pad(out, from, c);
  }
  if (exponent_form) {
    WidenExponent(out, from);
    Pad(out, from, c);
  }
}

void AppendInteger(std::string &out, const Conversion &c, va_list &args) {
  const bool wide = c.length == "ll" || c.length == "j" || c.length == "q";
  const bool lng = c.length == "l" || c.length == "z" || c.length == "t";
  const long long value = wide ? va_arg(args, long long) : lng ? va_arg(args, long) : va_arg(args, int);
  if ((c.conversion == 'd' || c.conversion == 'i') && c.flags.empty() && !c.left && c.width < 0 && c.precision < 0 &&
      (wide || lng || c.length.empty())) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    return;
  }
  const size_t longest = LongestText(c, false);
  if (wide)
    AppendFormatted(out, c, longest, value);
  else if (lng)
    AppendFormatted(out, c, longest, static_cast<long>(value));
  else
    AppendFormatted(out, c, longest, static_cast<int>(value));
}

void AppendString(std::string &out, const Conversion &c, const char *text) {
  if (text != nullptr && c.flags.empty() && !c.left && c.width < 0 && c.precision < 0) {
    out += text;
    return;
  }
  const size_t length = text == nullptr   ? 6
                        : c.precision < 0 ? std::strlen(text)
                                          : strnlen(text, static_cast<size_t>(c.precision));
  AppendFormatted(out, c, length, text);
}

}  // namespace

std::string kv_FormatC(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::string out;
  out.reserve(48);
  const char *p = format;
  while (*p != '\0') {
    const char *percent = std::strchr(p, '%');
    if (percent == nullptr) {
      out += p;
      break;
    }
    out.append(p, percent);
    p = percent;
    if (p[1] == '%') {
      out += '%';
      p += 2;
      continue;
    }
    const char *start = p++;
    Conversion c;
    if (!ParseConversion(p, args, c)) {
      out.append(start);
      break;
    }
    switch (c.conversion) {
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'f':
      case 'F':
      case 'a':
      case 'A': AppendDouble(out, c, args); break;
      case 's': AppendString(out, c, va_arg(args, const char *)); break;
      case 'c': AppendFormatted(out, c, LongestText(c, false), va_arg(args, int)); break;
      case 'p': AppendFormatted(out, c, LongestText(c, false), va_arg(args, void *)); break;
      default: AppendInteger(out, c, args); break;
    }
  }
  va_end(args);
  return out;
}

std::string kv_FieldInt(int64_t value, int width) { return RightAlign(std::to_string(value), width); }

std::string kv_FieldZeroFilled(int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (value < 0 || static_cast<int>(digits.size()) > width) return Stars(width);
  return std::string(static_cast<size_t>(width) - digits.size(), '0') + digits;
}

std::string kv_FieldLogical(bool value) { return RightAlign(value ? "T" : "F", 12); }

std::string kv_FieldListReal(double value) {
  CLocaleScope c_locale;
  double magnitude = std::fabs(value);
  std::string text;
  if (value == 0.0 || (magnitude >= std::ldexp(1.0, -11) && magnitude < 1.0e6)) {
    text = Format("%.15f", value);
  } else {
    text = Format("%.15E", value);
    WidenExponent(text, 0);
    text[text.find('E')] = 'D';
  }
  return RightAlign(text, 24);
}

std::string kv_FieldHex8(int32_t value) { return Format("%08X", static_cast<uint32_t>(value)); }

std::string kv_FieldGeneral10(double value) { return GeneralField(value, 10, 4); }
std::string kv_FieldGeneral14(double value) { return GeneralField(value, 14, 8); }
std::string kv_FieldGeneral13(double value) { return GeneralField(value, 13, 6); }

}  // namespace kv_support
