// The user's preferences of how values are written and read that routines below the dialogs read: the unit of
// lengths and the day order of all-numeric dates. The preferences, the options dialog and start-up set them; a
// drawing reads them through the routines, which hand them out by value.
#ifndef KORVEX_DOCUMENTS_UNIT_PREFERENCES_H
#define KORVEX_DOCUMENTS_UNIT_PREFERENCES_H

#include <cstdint>

#include "support/support_reads.h"

inline namespace kv_documents {

// The user's unit of lengths (LengthUnit, axes/length_units.h); -1 until the preferences or the system's
// measurement setting decide.
extern int32_t g_LengthUnit;
// The preference "DayMonthYear": non-zero puts the day before the month in all-numeric dates.
extern int32_t g_DayMonthYear;

// The unit of lengths and the day order in force on the calling thread: those of a UnitPreferencesInForce living on
// it, else the program's.
int32_t kv_LengthUnit();
int32_t kv_DayMonthYear();

// How values are written, as the program has them when it is made: the unit, the day order and the decimal symbol.
struct UnitPreferences {
  int32_t LengthUnit = g_LengthUnit;
  int32_t DayMonthYear = g_DayMonthYear;
  char DecimalSymbol = kv_DecimalSymbol();
};

// While it lives, kv_LengthUnit, kv_DayMonthYear and kv_DecimalSymbol on the thread that made it give those of
// `preferences`, which outlive it: a print drawn beside the message loop writes by them as its job began while the
// loop may change the program's.
class UnitPreferencesInForce {
 public:
  explicit UnitPreferencesInForce(const UnitPreferences &preferences);
  ~UnitPreferencesInForce();
  UnitPreferencesInForce(const UnitPreferencesInForce &) = delete;
  UnitPreferencesInForce &operator=(const UnitPreferencesInForce &) = delete;

 private:
  const UnitPreferences *before_;
  DecimalSymbolInForce decimal_;
};

}  // namespace kv_documents

#endif
