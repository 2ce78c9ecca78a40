#include "axes/regional_settings.h"

#include <cstring>

#include "axes/fixed_text.h"
#include "support/number_utils.h"

char g_DatePicture[32] = "M/d/yy";
char g_TimePicture[32] = "h:mm:ss tt";
char g_DateSeparator[2] = "/";
char g_ThousandsSeparator[2] = ",";
char g_CurrencySymbol[16] = "$";
int32_t g_CurrencyPositiveOrder = 0;
int32_t g_CurrencyNegativeOrder = 0;
char g_MoneyDecimalSeparator[2] = ".";
char g_MoneyThousandsSeparator[2] = ",";
int32_t g_SecondsDecimals = 0;

namespace {

template <size_t N>
void Set(char (&text)[N], const char *value) {
  std::memset(text, 0, N);
  kv_PutText(value, text, N);
}

}  // namespace

void kv_ResetRegionalSettings() {
  Set(g_DatePicture, "M/d/yy");
  Set(g_TimePicture, "h:mm:ss tt");
  Set(g_DateSeparator, "/");
  Set(g_ThousandsSeparator, ",");
  Set(g_CurrencySymbol, "$");
  g_CurrencyPositiveOrder = 0;
  g_CurrencyNegativeOrder = 0;
  Set(g_MoneyDecimalSeparator, ".");
  Set(g_MoneyThousandsSeparator, ",");
  g_SecondsDecimals = 0;
  Set(g_DecimalSymbol, ".");
}

TimePictureScope::TimePictureScope(const char *picture, size_t length) {
  std::memcpy(saved_, g_TimePicture, sizeof saved_);
  size_t n = strnlen(picture, length < sizeof g_TimePicture ? length : sizeof g_TimePicture);
  std::memset(g_TimePicture, 0, sizeof g_TimePicture);
  std::memcpy(g_TimePicture, picture, n);
}

TimePictureScope::~TimePictureScope() { std::memcpy(g_TimePicture, saved_, sizeof saved_); }
