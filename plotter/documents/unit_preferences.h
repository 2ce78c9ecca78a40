// The user's preferences of how values are written and read that routines below the dialogs read: the unit of
// lengths and the day order of all-numeric dates. The preferences, the options dialog and start-up set them; a
// drawing reads them through the routines, which hand them out by value.
#ifndef KORVEX_DOCUMENTS_UNIT_PREFERENCES_H
#define KORVEX_DOCUMENTS_UNIT_PREFERENCES_H

#include <cstdint>

inline namespace kv_documents {

// The user's unit of lengths (LengthUnit, axes/length_units.h); -1 until the preferences or the system's
// measurement setting decide.
extern int32_t g_LengthUnit;
// The preference "DayMonthYear": non-zero puts the day before the month in all-numeric dates.
extern int32_t g_DayMonthYear;

int32_t kv_LengthUnit();
int32_t kv_DayMonthYear();

}  // namespace kv_documents

#endif
