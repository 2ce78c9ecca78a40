#include "documents/unit_preferences.h"

inline namespace kv_documents {

int32_t g_LengthUnit = -1;
int32_t g_DayMonthYear = 0;

int32_t kv_LengthUnit() { return g_LengthUnit; }
int32_t kv_DayMonthYear() { return g_DayMonthYear; }

}  // namespace kv_documents
