#include "support/number_text.h"

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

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

// Pads the exponent after the last 'e' or 'E' of a number text to at least three digits.
void WidenExponent(std::string &text) {
  size_t e = text.find_last_of("eE");
  if (e == std::string::npos || e + 1 >= text.size()) return;
  size_t digits = e + 1;
  if (text[digits] == '+' || text[digits] == '-') ++digits;
  size_t count = text.size() - digits;
  if (count < 3) text.insert(digits, 3 - count, '0');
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

std::string kv_FormatC(const char *format, ...) {
  CLocaleScope c_locale;
  va_list args;
  va_start(args, format);
  std::string out;
  const char *p = format;
  while (*p != '\0') {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      p += 2;
      continue;
    }
    // One conversion: flags, width, precision, length, conversion character.
    const char *start = p++;
    std::string flags;
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) flags += *p++;
    int width = -1;
    if (*p == '*') {
      width = va_arg(args, int);
      if (width < 0) {
        flags += '-';
        width = -width;
      }
      ++p;
    } else if (*p >= '0' && *p <= '9') {
      width = 0;
      while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    }
    int precision = -1;
    if (*p == '.') {
      ++p;
      precision = 0;
      if (*p == '*') {
        precision = va_arg(args, int);
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
      }
    }
    std::string length;
    while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr) length += *p++;
    char conversion = *p;
    if (conversion == '\0') {
      out.append(start);
      break;
    }
    ++p;
    // %e/%E/%g/%G are formatted without their width, which is applied after the exponent is widened.
    bool exponent_form = std::strchr("eEgG", conversion) != nullptr;
    std::string conversion_text = "%" + flags;
    if (width >= 0 && !exponent_form) conversion_text += std::to_string(width);
    if (precision >= 0) conversion_text += "." + std::to_string(precision);
    conversion_text += length;
    conversion_text += conversion;
    std::string piece;
    switch (conversion) {
      case 'e': case 'E': case 'g': case 'G': case 'f': case 'F': case 'a': case 'A':
        if (length == "L")
          piece = Format(conversion_text.c_str(), va_arg(args, long double));
        else
          piece = Format(conversion_text.c_str(), va_arg(args, double));
        break;
      case 's':
        piece = Format(conversion_text.c_str(), va_arg(args, const char *));
        break;
      case 'c':
        piece = Format(conversion_text.c_str(), va_arg(args, int));
        break;
      case 'p':
        piece = Format(conversion_text.c_str(), va_arg(args, void *));
        break;
      default:  // integers
        if (length == "ll" || length == "j" || length == "q")
          piece = Format(conversion_text.c_str(), va_arg(args, long long));
        else if (length == "l" || length == "z" || length == "t")
          piece = Format(conversion_text.c_str(), va_arg(args, long));
        else
          piece = Format(conversion_text.c_str(), va_arg(args, int));
        break;
    }
    if (exponent_form) {
      WidenExponent(piece);
      if (width > static_cast<int>(piece.size())) {
        size_t pad = static_cast<size_t>(width) - piece.size();
        bool finite = piece.find_first_of("0123456789") != std::string::npos;
        if (flags.find('-') != std::string::npos) {
          piece.append(pad, ' ');
        } else if (flags.find('0') != std::string::npos && finite) {
          size_t at = (piece[0] == '-' || piece[0] == '+' || piece[0] == ' ') ? 1 : 0;
          piece.insert(at, pad, '0');
        } else {
          piece.insert(0, pad, ' ');
        }
      }
    }
    out += piece;
  }
  va_end(args);
  return out;
}

std::string kv_FieldInt(int64_t value, int width) {
  return RightAlign(std::to_string(value), width);
}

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
    WidenExponent(text);
    text[text.find('E')] = 'D';
  }
  return RightAlign(text, 24);
}

std::string kv_FieldHex8(int32_t value) { return Format("%08X", static_cast<uint32_t>(value)); }

std::string kv_FieldGeneral10(double value) { return GeneralField(value, 10, 4); }
std::string kv_FieldGeneral14(double value) { return GeneralField(value, 14, 8); }
std::string kv_FieldGeneral13(double value) { return GeneralField(value, 13, 6); }
