// The currency and hexadecimal families of the number formatter.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "axes/number_families.h"
#include "axes/number_format.h"
#include "axes/number_rules.h"
#include "support/regional_settings.h"
#include "support/number_text.h"

inline namespace kv_axes {

namespace {

// Windows currency orders: the amount n and the symbol s; "-" is the minus sign.
const char *const kPositiveForms[4] = {"sn", "ns", "s n", "n s"};
const char *const kNegativeForms[16] = {"(sn)", "-sn",  "s-n",  "sn-",  "(ns)", "-ns",  "n-s",   "ns-",
                                        "-n s", "-s n", "n s-", "s n-", "s -n", "n- s", "(s n)", "(n s)"};

std::string Join(const char *form, const std::string &number) {
  std::string out;
  for (const char *c = form; *c != '\0'; ++c) {
    if (*c == 'n')
      out += number;
    else if (*c == 's')
      out += kv_Regional().CurrencySymbol;
    else
      out += *c;
  }
  return out;
}

}  // namespace

std::string kv_CurrencyFamily(const NumberRequest &r) {
  std::string number;
  if (r.a >= 1000000000.0) {
    number = kv_FormatC("%.*G", std::max(4, kv_StepDigits(r.a, r.step)), r.a);  // as many digits as the step needs
    kv_TidyExponent(number);
  } else {
    // Cents, or whole amounts, unless the step needs more places: a step of a tenth of a cent shows three.
    const int places = std::max(r.code == kFormatCurrency2 ? 2 : 0, kv_StepDigits(1.0, r.step) - 1);
    number = kv_FormatC("%.*f", places, r.a);
  }
  const RegionalSettings &regional = kv_Regional();
  char decimal = '.';
  if (r.code == kFormatCurrency2 && regional.MoneyDecimalSeparator[0] != '.' &&
      regional.MoneyDecimalSeparator[0] != '\0') {
    decimal = regional.MoneyDecimalSeparator[0];
    kv_ApplyDecimalSymbol(number, decimal);
  }
  if (r.separators != 0 && number.find('E') == std::string::npos)
    kv_GroupThousands(number, regional.MoneyThousandsSeparator[0], decimal);
  // An amount that shows as zero takes the positive form, as a plain number drops its sign.
  std::string signed_number = r.value < 0.0 ? "-" + number : number;
  kv_DropSignOfZero(signed_number);
  if (signed_number[0] != '-') {
    int order = regional.CurrencyPositiveOrder;
    return Join(kPositiveForms[order >= 0 && order <= 3 ? order : 0], number);
  }
  int order = regional.CurrencyNegativeOrder;
  return Join(kNegativeForms[order >= 0 && order <= 15 ? order : 0], number);
}

std::string kv_HexFamily(const NumberRequest &r) {
  int32_t whole = static_cast<int32_t>(std::trunc(r.value));
  bool fits_byte = whole >= -128 && whole <= 127;
  bool fits_word = whole >= -32768 && whole <= 32767;
  int digits = 8;
  if (r.context->hex_digits == 1)
    digits = fits_byte ? 2 : (fits_word ? 4 : 8);
  else if (r.context->hex_digits == 2)
    digits = fits_word ? 4 : 8;
  uint32_t bits = static_cast<uint32_t>(whole);
  if (digits < 8) bits &= (1u << (4 * digits)) - 1u;
  const char *prefix = r.context->hex_prefix == 1 ? "$" : (r.context->hex_prefix == 2 ? "" : "0x");
  return kv_FormatC("%s%0*X", prefix, digits, bits);
}

}  // namespace kv_axes
