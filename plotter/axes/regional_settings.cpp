#include "axes/regional_settings.h"

#include <cstring>

#include "axes/fixed_text.h"
#include "support/number_utils.h"

inline namespace kv_axes {

namespace {

template <size_t N>
void Set(char (&text)[N], const char *value) {
  std::memset(text, 0, N);
  kv_PutText(value, text, N);
}

}  // namespace

RegionalSettings &kv_Regional() {
  static RegionalSettings settings;
  return settings;
}

void kv_ResetRegionalSettings() {
  kv_Regional() = RegionalSettings{};
  Set(g_DecimalSymbol, ".");
}

TimePictureScope::TimePictureScope(const char *picture, size_t length) {
  char(&time)[sizeof saved_] = kv_Regional().TimePicture;
  std::memcpy(saved_, time, sizeof saved_);
  size_t n = strnlen(picture, length < sizeof time ? length : sizeof time);
  std::memset(time, 0, sizeof time);
  std::memcpy(time, picture, n);
}

TimePictureScope::~TimePictureScope() { std::memcpy(kv_Regional().TimePicture, saved_, sizeof saved_); }

}  // namespace kv_axes
