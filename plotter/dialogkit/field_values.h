// Numbers and lengths in the edit fields of option dialogs.
#ifndef KORVEX_DIALOGKIT_FIELD_VALUES_H
#define KORVEX_DIALOGKIT_FIELD_VALUES_H

#include <cstdint>

#include <winport.h>

inline namespace kv_dialogkit {

void kv_SetRealField(HWND dialog, int edit, double value);  // kv_FormatReal, 7 significant digits
double kv_RealField(HWND dialog, int edit);                 // kv_TextToReal
// A length in thousandths of an inch, shown in the user's unit rounded to its step, and read back from the text with
// its unit suffix; an empty edit 0.
void kv_SetLengthField(HWND dialog, int edit, double thousandths);
double kv_LengthField(HWND dialog, int edit);

// The checked readers of OK and Apply: an empty field gives 0; a field that holds no number (no length, no whole
// number) shows "Illegal number!" over the dialog, is selected again, and gives false (kv_RejectIllegalNumber).
bool kv_ReadRealField(HWND dialog, int edit, double &value);
bool kv_ReadLengthField(HWND dialog, int edit, double &thousandths);
bool kv_ReadIntField(HWND dialog, int edit, int32_t &value);  // signed

}  // namespace kv_dialogkit

#endif
