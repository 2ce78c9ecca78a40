// The program's date, time, number and currency symbols, with their start-up values; the start-up configuration
// replaces them from the Windows regional settings. The decimal symbol is g_DecimalSymbol
// (documents/number_utils.h).
#ifndef KORVEX_AXES_REGIONAL_SETTINGS_H
#define KORVEX_AXES_REGIONAL_SETTINGS_H

#include <cstddef>
#include <cstdint>

extern char g_DatePicture[32];  // the program's date picture, NUL-terminated
extern char g_TimePicture[32];  // the time picture in force, NUL-terminated
extern char g_DateSeparator[2];
extern char g_ThousandsSeparator[2];
extern char g_CurrencySymbol[16];
extern int32_t g_CurrencyPositiveOrder;  // Windows order of symbol and amount, 0..3
extern int32_t g_CurrencyNegativeOrder;  // Windows order of symbol, sign and amount, 0..15
extern char g_MoneyDecimalSeparator[2];
extern char g_MoneyThousandsSeparator[2];
extern int32_t g_SecondsDecimals;  // decimals of seconds of kv_FormatTimePart; negative: trailing zeros go

// Puts every setting above and g_DecimalSymbol back to its start-up value.
void kv_ResetRegionalSettings();

// Puts a time picture in force for its lifetime and restores the previous one.
class TimePictureScope {
 public:
  // The picture ends at its first NUL or after length characters; one of 32 characters without a NUL stays
  // without one.
  TimePictureScope(const char *picture, size_t length);
  ~TimePictureScope();
  TimePictureScope(const TimePictureScope &) = delete;
  TimePictureScope &operator=(const TimePictureScope &) = delete;

 private:
  char saved_[sizeof g_TimePicture];
};

#endif
