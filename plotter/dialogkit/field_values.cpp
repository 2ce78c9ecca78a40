#include "dialogkit/field_values.h"

#include "axes/length_units.h"
#include "support/number_utils.h"

namespace {

constexpr int kFieldSize = 64;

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
