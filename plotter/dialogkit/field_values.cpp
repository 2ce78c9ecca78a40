#include "dialogkit/field_values.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "axes/date_pictures.h"
#include "axes/date_text.h"
#include "dialogs/dialog_controls.h"
#include "support/window_utils.h"
#include "support/number_utils.h"

namespace {

bool IsDateCode(int32_t code) { return code == 6 || code == 13; }

}  // namespace

std::string kv_FieldValueText(double value, int32_t code) {
  char text[64] = "";
  if (IsDateCode(code)) {
    const char picture[] = "M/d/yyyy";
    kv_FormatDateValue(static_cast<int32_t>(std::floor(value + 0.5)), text, sizeof text, picture, sizeof picture);
  } else {
    kv_FormatReal(value, 12, text, sizeof text);
  }
  return text;
}

bool kv_ReadFieldValue(HWND dialog, int id, double &value, bool report) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  const size_t start = std::strspn(text, " ");
  bool ok = true;
  if (text[start] == '\0') {
    value = 0;
  } else if (std::strchr(text, '/') != nullptr) {
    value = kv_ParseDateTime(text, static_cast<int>(std::strlen(text)), 1);
    ok = value > 0;
  } else {
    for (char *c = text; *c != '\0'; ++c)
      if (*c == g_DecimalSymbol[0]) *c = '.';
    char *end = nullptr;
    value = std::strtod(text + start, &end);
    end += std::strspn(end, " ");
    ok = *end == '\0' && std::isfinite(value);
  }
  if (ok) return true;
  value = 0;
  if (report) {
    MessageBeep(0xFFFFFFFF);
    kv_SelectEditText(dialog, id);
  }
  return false;
}

double kv_ReadFieldDate(HWND dialog, int id) {
  char text[64] = "";
  if (GetDlgItemTextA(dialog, id, text, sizeof text) == 0) return 0;
  const double value = kv_ParseDateTime(text, static_cast<int>(std::strlen(text)), 1);
  return value > 0 ? value : 0;
}
