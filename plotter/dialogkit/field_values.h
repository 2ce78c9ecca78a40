// Numbers and dates in the edit fields of the shared dialogs. These three calls stand where the dialog value text
// goes (kv_FormatValueByCode, kv_GetDlgItemValue, kv_DateFromDlgText); until it is in the tree they show plain
// numbers with 12 significant digits and dates as M/d/yyyy, and read numbers and dates.
#ifndef KORVEX_DIALOGKIT_FIELD_VALUES_H
#define KORVEX_DIALOGKIT_FIELD_VALUES_H

#include <cstdint>
#include <string>

#include <winport.h>

// The text of a value in a field of an axis of the number format code.
std::string kv_FieldValueText(double value, int32_t code);

// Reads the field; false when its text is no value: with report, after a beep and the field selected again.
bool kv_ReadFieldValue(HWND dialog, int id, double &value, bool report);

// The field read as a date and time (serial day number); 0 when it is empty or no date.
double kv_ReadFieldDate(HWND dialog, int id);

#endif
