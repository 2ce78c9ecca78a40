/*
 * Loads the user's regional conventions in layers, each written over the one before: the built-in
 * defaults, then the system's International key, then the program's own key for the decimal symbol
 * and the date separator. A value that cannot be read leaves the layer below standing, so a failed
 * read needs no handling of its own. The results go into the shared regional settings and a few
 * globals, which must be reset before the registry is read over them.
 */
#include "framebase/international_settings.h"

#include <cstdlib>
#include <cstring>

#include <winport.h>

#include "axes/length_units.h"
#include "support/regional_settings.h"
#include "documents/program_settings.h"
#include "support/number_utils.h"

inline namespace kv_framebase {

namespace {

// The value into the field when it is there and fits (with its NUL); false otherwise, the field unchanged.
template <size_t N>
bool Read(HKEY key, const char *name, char (&field)[N]) {
  char value[N] = {};
  DWORD size = N;
  DWORD type = 0;
  // The NUL is looked for because the registry may hold a string stored without one: 16 characters
  // filling a 16-byte field would pass the size check and then be read past the end.
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(value), &size) != ERROR_SUCCESS ||
      type != REG_SZ || std::memchr(value, '\0', N) == nullptr)
    return false;
  std::memcpy(field, value, N);
  return true;
}

// Text that is not a number becomes 0 through atoi; a missing value leaves the number as it was.
void ReadNumber(HKEY key, const char *name, int32_t &number) {
  char text[16] = {};
  if (Read(key, name, text)) number = static_cast<int32_t>(std::atoi(text));
}

void ReadSystemSettings() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  char measure[16] = {};
  // -1 means that no unit has been chosen yet; a unit already set wins over the system's. "0"
  // selects millimetres, any other text inches.
  if (g_LengthUnit == -1 && Read(key, "iMeasure", measure))
    g_LengthUnit = std::strcmp(measure, "0") == 0 ? kLengthMillimeters : kLengthInches;
  RegionalSettings &regional = kv_ChangeRegional();
  Read(key, "sShortDate", regional.DatePicture);
  Read(key, "sTimeFormat", regional.TimePicture);
  Read(key, "sCurrency", regional.CurrencySymbol);
  Read(key, "sDecimal", g_DecimalSymbol);
  Read(key, "sDate", regional.DateSeparator);
  Read(key, "sThousand", regional.ThousandsSeparator);
  ReadNumber(key, "iCurrency", regional.CurrencyPositiveOrder);
  ReadNumber(key, "iNegCurr", regional.CurrencyNegativeOrder);
  // The money separators first take the ordinary ones, so a system without separate money values
  // still gets a matching pair. This has to follow the reads of sDecimal and sThousand.
  std::memcpy(regional.MoneyDecimalSeparator, g_DecimalSymbol, sizeof regional.MoneyDecimalSeparator);
  Read(key, "sMonDecimalSep", regional.MoneyDecimalSeparator);
  std::memcpy(regional.MoneyThousandsSeparator, regional.ThousandsSeparator, sizeof regional.MoneyThousandsSeparator);
  Read(key, "sMonThousandSep", regional.MoneyThousandsSeparator);
  RegCloseKey(key);
}

}  // namespace

void kv_ReadInternationalSettings() {
  kv_ResetRegionalSettings();
  ReadSystemSettings();
  // Copied before the program's key is opened, since the function returns early once that key is
  // found.
  std::memcpy(g_DefaultDateFormat, kv_Regional().DatePicture, sizeof g_DefaultDateFormat);
  std::memcpy(g_DefaultTimeFormat, kv_Regional().TimePicture, sizeof g_DefaultTimeFormat);
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Korvex\\International", 0, KEY_READ, &key) == ERROR_SUCCESS) {
    Read(key, "sDecimal", g_DecimalSymbol);
    Read(key, "sDate", kv_ChangeRegional().DateSeparator);
    RegCloseKey(key);
    return;
  }
  DWORD disposition = 0;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Korvex\\International\\", 0, const_cast<char *>(""),
                      REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
    return;
  RegSetValueExA(key, "sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE *>(g_DecimalSymbol), 2);
  RegSetValueExA(key, "sDate", 0, REG_SZ, reinterpret_cast<const BYTE *>(kv_Regional().DateSeparator), 2);
  RegCloseKey(key);
}

}  // namespace kv_framebase
