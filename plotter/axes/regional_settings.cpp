/*
 * Owns the program's single settings object and hands it out for reading or changing.
 */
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

RegionalSettings &kv_ChangeRegional() {
  // Created on the first call, so it is ready even for code that runs during static
  // initialization.
  static RegionalSettings settings;
  return settings;
}

const RegionalSettings &kv_Regional() { return kv_ChangeRegional(); }

void kv_ResetRegionalSettings() {
  kv_ChangeRegional() = RegionalSettings{};
  Set(g_DecimalSymbol, ".");
}

}  // namespace kv_axes
