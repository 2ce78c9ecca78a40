/*
 * Keeps the regional settings in a function-local static, built on first use. A reset assigns a
 * fresh default object and restores the decimal symbol, which is stored separately.
 */
#include "support/regional_settings.h"

#include <cstdio>

#include "support/number_utils.h"

inline namespace kv_support {

namespace {

template <size_t N>
void Set(char (&text)[N], const char *value) {
  std::snprintf(text, N, "%s", value);
}

}  // namespace

RegionalSettings &kv_ChangeRegional() {
  static RegionalSettings settings;
  return settings;
}

const RegionalSettings &kv_Regional() { return kv_ChangeRegional(); }

void kv_ResetRegionalSettings() {
  kv_ChangeRegional() = RegionalSettings{};
  Set(g_DecimalSymbol, ".");
}

}  // namespace kv_support
