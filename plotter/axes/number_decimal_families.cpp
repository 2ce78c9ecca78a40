// The default, scientific and powers-of-ten families of the number formatter.
#include <algorithm>
#include <cmath>

#include "axes/number_families.h"
#include "axes/number_format.h"
#include "axes/number_rules.h"
#include "support/regional_settings.h"
#include "support/number_text.h"
#include "support/number_utils.h"

inline namespace kv_axes {

namespace {

constexpr double kPi = 3.141592653589793;

// Significant digits of the general form and field width of the fixed form: the code's, more where the step needs
// them so that neighbour ticks read apart (four digits stay the user's choice).
int Digits(const NumberRequest &r) {
  if (r.code == kFormatFourDigits) return 4;
  if (r.code == kFormatSixteenDigits) return 16;
  return std::max(7, kv_StepDigits(r.a, r.step));
}

// Mantissa decimals of the E-notation families; powers of ten with a step are not limited to 7.
int MantissaDecimals(const NumberRequest &r, bool limit_with_step) {
  if (r.decimals > 0) return r.decimals;
  if (r.a == 0.0) return 4;
  double digits = r.step == 0.0 ? std::log10(r.a) : std::log10(r.a) - std::log10(r.step);
  if (std::isnan(digits)) digits = 0.0;
  int n = static_cast<int>(std::clamp(std::trunc(digits), -1000.0, 1000.0));
  if (r.step > 0.0) n = std::max(n, kv_StepDigits(r.a, r.step) - 1);  // through the step's last digit
  n = std::max(n, 4);
  // Seven decimals, or as many as tell ticks a step apart.
  if (r.step == 0.0 || limit_with_step) n = std::min(n, std::max(7, kv_StepDigits(r.a, r.step) - 1));
  return n;
}

// m x 10^e written with e a multiple of 3; the exponent as "%+04d" or "%d".
std::string EngineeringText(double value, const std::string &text, int n, const char *exponent_format) {
  int e = kv_ExponentOf(text);
  int remainder = e % 3;
  if (remainder == 0) return text;
  double m = value / std::pow(10.0, e);
  if (remainder == -1 || remainder == 2) {
    e -= 2;
    m *= 100.0;
  } else {
    e -= 1;
    m *= 10.0;
  }
  return kv_FormatC("%.*f", n, m) + "E" + kv_FormatC(exponent_format, e);
}

// The value in E notation with n mantissa decimals (0 when the value is below the step over zero_ratio), its
// exponent a multiple of 3 under the engineering code, tidied, trimmed and with the decimal symbol.
std::string ENotation(const NumberRequest &r, double zero_ratio, int n, int engineering_code,
                      const char *exponent_format) {
  bool zero = r.step / zero_ratio > r.a;
  double value = zero ? 0.0 : r.value;
  std::string text = kv_FormatC("%.*E", n, value);
  kv_DropSignOfZero(text);
  if (r.code == engineering_code && !zero) text = EngineeringText(value, text, n, exponent_format);
  kv_TidyExponent(text);
  if (r.decimals <= 0) kv_TrimMantissa(text);
  kv_ApplyDecimalSymbol(text, r.context->decimal_symbol);
  return text;
}

}  // namespace

int kv_StepDigits(double a, double step) {
  if (!(a > 0.0) || !(step > 0.0) || !std::isfinite(a) || !std::isfinite(step)) return 0;
  const double unit = std::floor(std::log10(step));
  double mantissa = step / std::pow(10.0, unit);
  const bool half = std::fabs(mantissa - std::round(mantissa)) > 1e-6;
  return static_cast<int>(std::clamp(std::floor(std::log10(a)) - unit + 1 + (half ? 1 : 0), 0.0, 15.0));
}

std::string kv_DefaultFamily(const NumberRequest &r) {
  double x = r.value;
  double a = r.a;
  if (r.code == kFormatPiMultiples) {
    x /= kPi;
    a /= kPi;
  }
  std::string text;
  if (r.step / 10000.0 > a) {
    text = r.decimals > 0 ? "0." + std::string(static_cast<size_t>(r.decimals), '0') : "0";
    kv_ApplyDecimalSymbol(text, r.context->decimal_symbol);
    return text;
  }
  if (r.code == kFormatPercent) {
    x *= 100.0;
    a *= 100.0;
  }
  int digits = Digits(r);
  if (r.decimals < 0 || a >= 1e7 || a < 0.00001) {
    text = kv_FormatC("%.*G", digits, x);
  } else {
    text = kv_FormatC("%*.*f", digits, r.decimals, x);
    text.erase(0, text.find_first_not_of(' '));
  }
  kv_DropSignOfZero(text);
  kv_TidyExponent(text);
  kv_ApplyDecimalSymbol(text, r.context->decimal_symbol);
  if (r.separators != 0 && text.find('E') == std::string::npos)
    kv_GroupThousands(text, kv_Regional().ThousandsSeparator[0], r.context->decimal_symbol);
  if (r.code == kFormatPercent) text += "%";
  if (r.code == kFormatPiMultiples) text += "{\\sp}";
  kv_ApplyZeroRule(text);
  return text;
}

std::string kv_ScientificFamily(const NumberRequest &r) {
  std::string text = ENotation(r, 100000.0, MantissaDecimals(r, true), kFormatEngineeringPlain, "%+04d");
  kv_ApplyZeroRule(text);
  return text;
}

std::string kv_PowersFamily(const NumberRequest &r) {
  std::string text = ENotation(r, 10000.0, MantissaDecimals(r, false), kFormatEngineering, "%d");
  size_t e = text.find('E');
  std::string exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
  text = text.substr(0, e) + "x10{\\u" + exponent + "}";
  if (r.code == kFormatPowersNoUnit) {
    if (text.compare(0, 2, "1x") == 0)
      text.erase(0, 2);
    else if (text.compare(0, 3, "-1x") == 0)
      text.erase(1, 2);
  }
  return text;
}

}  // namespace kv_axes
