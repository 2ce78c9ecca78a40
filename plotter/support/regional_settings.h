// The program's date, time, number and currency symbols, with their start-up values; the start-up configuration
// replaces them from the Windows regional settings. The decimal symbol is g_DecimalSymbol
// (support/number_utils.h).
#ifndef KORVEX_SUPPORT_REGIONAL_SETTINGS_H
#define KORVEX_SUPPORT_REGIONAL_SETTINGS_H

#include <cstddef>
#include <cstdint>

inline namespace kv_support {

struct RegionalSettings {
  char DatePicture[32] = "M/d/yy";      // the program's date picture, NUL-terminated
  char TimePicture[32] = "h:mm:ss tt";  // the time picture in force, NUL-terminated
  char DateSeparator[2] = "/";
  char ThousandsSeparator[2] = ",";
  char CurrencySymbol[16] = "$";
  int32_t CurrencyPositiveOrder = 0;  // Windows order of symbol and amount, 0..3
  int32_t CurrencyNegativeOrder = 0;  // Windows order of symbol, sign and amount, 0..15
  char MoneyDecimalSeparator[2] = ".";
  char MoneyThousandsSeparator[2] = ",";
  int32_t SecondsDecimals = 0;  // decimals of seconds of kv_FormatTimePart; negative: trailing zeros go
};

// The settings in force, to read.
const RegionalSettings &kv_Regional();
// The settings in force, to change: start-up, the options dialogs and the clock the dialogs' value text puts in
// force (text/value_text.h); never a drawing.
RegionalSettings &kv_ChangeRegional();

// Puts every setting above and g_DecimalSymbol back to its start-up value.
void kv_ResetRegionalSettings();

}  // namespace kv_support

#endif
