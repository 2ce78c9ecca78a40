/*
 * Moves reals, lengths and whole numbers between variables and edit controls, reals and lengths
 * through 64-byte text buffers. The plain getters return what the converters make of the text,
 * while the kv_Read functions check it and report a bad field through Refuse. They set the output
 * to 0 before refusing, so a caller must test the result before using the value.
 */
#include "dialogkit/field_values.h"

#include <cstring>

#include "axes/length_units.h"
#include "dialogs/dialog_controls.h"
#include "support/number_utils.h"

inline namespace kv_dialogkit {

namespace {

constexpr int kFieldSize = 64;

// False after the field was refused.
bool Refuse(HWND dialog, int edit) {
  kv_RejectIllegalNumber(dialog, WM_COMMAND, IDOK, edit);
  return false;
}

}  // namespace

void kv_SetRealField(HWND dialog, int edit, double value) {
  char text[kFieldSize];
  kv_FormatReal(value, 7, text, sizeof text);
  SetDlgItemTextA(dialog, edit, text);
}

double kv_RealField(HWND dialog, int edit) {
  char text[kFieldSize] = "";
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  return kv_TextToReal(text);
}

void kv_SetLengthField(HWND dialog, int edit, double thousandths) {
  char text[kFieldSize];
  kv_FormatLengthMilsRounded(thousandths, text, 0);
  SetDlgItemTextA(dialog, edit, text);
}

double kv_LengthField(HWND dialog, int edit) {
  char text[kFieldSize] = "";
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  if (text[0] == '\0') return 0;
  double thousandths = 0;
  kv_ParseLength(text, thousandths);
  return thousandths;
}

bool kv_ReadRealField(HWND dialog, int edit, double &value) {
  char text[kFieldSize] = "";
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  value = kv_TextToReal(text);  // the decimal symbol is made "." in place
  size_t length = 0;
  kv_LeadingNumber(text, length);
  // The number must reach the end of the text, trailing blanks aside: 12.5 followed by blanks
  // passes, 12x does not.
  if (text[0] == '\0' || (length > 0 && std::strspn(text + length, " ") == std::strlen(text + length))) return true;
  value = 0;
  return Refuse(dialog, edit);
}

bool kv_ReadLengthField(HWND dialog, int edit, double &thousandths) {
  char text[kFieldSize] = "";
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  thousandths = 0;
  if (text[0] == '\0') return true;
  kv_ParseLength(text, thousandths);
  // The length reader gives 0 for what it cannot read: a length begins with a number, and gives 0 only when that does.
  size_t length = 0;
  const double leading = kv_LeadingNumber(text, length);
  // A text that starts with 5 but converts to 0 is refused, while one that starts with 0 is a true
  // zero length.
  if (length > 0 && (thousandths != 0 || leading == 0)) return true;
  thousandths = 0;
  return Refuse(dialog, edit);
}

bool kv_ReadIntField(HWND dialog, int edit, int32_t &value) {
  BOOL read = FALSE;
  value = static_cast<int32_t>(GetDlgItemInt(dialog, edit, &read, TRUE));
  // GetDlgItemInt reports failure for an empty edit as well as for a bad one, so the text length
  // tells them apart.
  if (read || GetWindowTextLengthA(GetDlgItem(dialog, edit)) == 0) return true;
  value = 0;
  return Refuse(dialog, edit);
}

}  // namespace kv_dialogkit
