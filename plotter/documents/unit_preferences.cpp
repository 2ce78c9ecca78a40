/*
 * Hands out the unit of lengths and the day order, preferring the set in force on the calling
 * thread to the program's globals.
 */
#include "documents/unit_preferences.h"

inline namespace kv_documents {

int32_t g_LengthUnit = -1;
int32_t g_DayMonthYear = 0;

namespace {

thread_local const UnitPreferences *t_PreferencesInForce = nullptr;

}  // namespace

int32_t kv_LengthUnit() { return t_PreferencesInForce != nullptr ? t_PreferencesInForce->LengthUnit : g_LengthUnit; }

int32_t kv_DayMonthYear() {
  return t_PreferencesInForce != nullptr ? t_PreferencesInForce->DayMonthYear : g_DayMonthYear;
}

UnitPreferencesInForce::UnitPreferencesInForce(const UnitPreferences &preferences)
    : before_(t_PreferencesInForce), decimal_(preferences.DecimalSymbol) {
  t_PreferencesInForce = &preferences;
}

// Restoring the earlier pointer lets these objects nest, provided they end in reverse order on
// their own thread.
UnitPreferencesInForce::~UnitPreferencesInForce() { t_PreferencesInForce = before_; }

}  // namespace kv_documents
