// The families of the number formatter; each returns the text of one value (kv_FormatNumberFor blank-pads it).
#ifndef KORVEX_AXES_NUMBER_FAMILIES_H
#define KORVEX_AXES_NUMBER_FAMILIES_H

#include <cstdint>
#include <string>

inline namespace kv_axes {

// What the formatter takes from the record it formats for.
struct NumberFormatContext {
  char date_format[32];  // date picture; NUL first: the program's picture
  char time_format[32];  // time picture; NUL first: none
  int32_t hex_digits;
  int32_t hex_prefix;
  bool split_date_time;  // a date and its time of day on two lines
  char decimal_symbol;
};

// Arguments of one call: a is |value|, or 0 when the value is that small next to the step.
struct NumberRequest {
  double value;
  double a;
  double step;  // magnitude of the step
  int code;
  int separators;
  int decimals;
  const NumberFormatContext *context;
};

// Significant digits that tell values of size a a step apart: through the step's last digit (one more for a step of
// 1.5 or 2.5 times a power of ten), at most the 15 a double keeps; 0 without a step.
int kv_StepDigits(double a, double step);

std::string kv_DefaultFamily(const NumberRequest &r);
std::string kv_ScientificFamily(const NumberRequest &r);
std::string kv_PowersFamily(const NumberRequest &r);
std::string kv_FractionFamily(const NumberRequest &r);
std::string kv_PiFractionFamily(const NumberRequest &r);
std::string kv_CurrencyFamily(const NumberRequest &r);
std::string kv_HexFamily(const NumberRequest &r);
std::string kv_TimeOfDayFamily(const NumberRequest &r);
std::string kv_DateFamily(const NumberRequest &r);
std::string kv_MonthFamily(const NumberRequest &r);
std::string kv_WeekdayFamily(const NumberRequest &r);
std::string kv_DegreesMinutesFamily(const NumberRequest &r);
std::string kv_DegreesSecondsFamily(const NumberRequest &r);
std::string kv_ElapsedFamily(const NumberRequest &r);

}  // namespace kv_axes

#endif
