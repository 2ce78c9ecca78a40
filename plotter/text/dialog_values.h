// Numbers, dates, times and angles read back from the edit fields of option dialogs.
#ifndef KORVEX_TEXT_DIALOG_VALUES_H
#define KORVEX_TEXT_DIALOG_VALUES_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_text {

// Reads the field (at most 63 characters): empty gives 0; "=" and a formula (text variables of the record doc
// replaced first); a number and "%" (a hundredth of it); "0x" and 2, 4, 6 or 8 hexadecimal digits (a signed 32-bit
// value); a date with an optional time of day (day order of the document's date picture); a time of day in
// hours; degrees, minutes and seconds ("45d 30m 10s"); else a number or formula. ok is 1 when the field was read.
// On failure with report set the program beeps, the field gets the focus with its whole text selected, and ok is
// 0 (the formula evaluator shows its own message); without report the value is 0 and ok 1, except after a
// malformed hexadecimal text (0 with ok 0).
void kv_GetDlgItemValue(HWND dialog, const PlotDocument &doc, int control, double &value, int report, int &ok);

// Reads the field (at most 63 characters) as a date with an optional time of day in the day order of the date
// picture of the document; ok is 1 when it gives a serial day number above 0, else result and ok are 0.
void kv_DateFromDlgText(HWND dialog, const PlotDocument &doc, int control, double &result, int &ok);

// A length field of thousandths of an inch: shown in the user's unit, read back in thousandths, or rounded to whole
// thousandths (an empty or unreadable field gives 0).
void kv_SetDlgItemLengthMils(HWND dialog, int control, double thousandths);
double kv_GetDlgItemLength(HWND dialog, int control);
int32_t kv_GetDlgItemLengthMils(HWND dialog, int control);

}  // namespace kv_text

#endif
