/*
 * Turns the text of a dialog's edit field into a number, and writes and reads fields that hold
 * lengths. kv_GetDlgItemValue fetches the text and hands it to ReadFieldText, which tries the
 * notations in a fixed order and takes the first that fits. The expression evaluator comes last,
 * since it would take the "/" or "-" of a date for arithmetic. The result of the reading then
 * decides between the value, a silent 0 and a beep with the field selected.
 */
#include "text/dialog_values.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "axes/angle_text.h"
#include "axes/date_text.h"
#include "axes/length_units.h"
#include "documents/document_table.h"
#include "support/number_utils.h"
#include "support/window_utils.h"
#include "text/expression.h"
#include "text/text_variables.h"

inline namespace kv_text {

namespace {

constexpr int kFieldSize = 64;

// The field's text; an empty string for a field that holds none.
std::string FieldText(HWND dialog, int control) {
  char text[kFieldSize] = "";
  GetDlgItemTextA(dialog, control, text, kFieldSize);
  return text;
}

// Evaluates the formula after "=" with the point variables defined; its text variables are first replaced.
bool ReadFormula(const PlotDocument &doc, const std::string &text, double &value, int report) {
  // Drops the leading "=", so "=2*3" is evaluated as "2*3".
  std::string formula = text.substr(1);
  if (formula.find('$') != std::string::npos) {
    char substituted[kFieldSize];
    kv_SubstituteTextVariables(doc, 0, formula.c_str(), substituted, sizeof substituted, false);
    // Takes all 63 characters of the buffer and then cuts the trailing blanks; a buffer of blanks
    // alone leaves an empty formula, which the evaluator answers with status 0.
    formula.assign(substituted, sizeof substituted - 1);
    formula.erase(formula.find_last_not_of(' ') + 1);
  }
  int status = 0;
  kv_EvaluateExpression(&doc, formula.c_str(), value, report, status, true);
  return status == 1;
}

// "0x" and 2, 4, 6 or 8 hexadecimal digits as a signed 32-bit number.
bool ReadHex(const std::string &text, double &value) {
  // Needs a text of more than 3 characters, as ReadFieldText checks, so the subtraction cannot
  // wrap and at least two digits are present.
  const size_t digits = text.size() - 2;
  if (digits % 2 != 0 || digits > 8) return false;
  for (size_t i = 2; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  // The cast through uint32_t keeps the bit pattern: "0xFF" gives 255 and "0xFFFFFFFF" gives -1.
  value = static_cast<int32_t>(static_cast<uint32_t>(std::strtoul(text.c_str() + 2, nullptr, 16)));
  return true;
}

bool HasTimeMark(const std::string &text) {
  for (const char *mark : {":", "am", "AM", "pm", "PM"})
    if (text.find(mark) != std::string::npos) return true;
  return false;
}

// Whether the first "d" ends the text or stands before a blank or a digit 1 to 9.
bool IsAngle(const std::string &text) {
  // "45d 30m" and "45d" pass, while "4*d+1" does not, so the letter d stays usable as a variable
  // there.
  const size_t d = text.find('d');
  if (d == std::string::npos) return false;
  if (d + 1 == text.size()) return true;
  const char next = text[d + 1];
  return next == ' ' || (next >= '1' && next <= '9');
}

// Works on its own copy of the text, in which the user's decimal symbol becomes the "." before
// parsing.
double ReadAngle(std::string text) {
  const char symbol = g_DecimalSymbol[0];
  if (symbol != '\0')
    for (char &c : text)
      if (c == symbol) c = '.';
  return kv_ParseDegMinSec(text.c_str(), static_cast<int>(text.size()));
}

enum class Reading { kRead, kFailed, kMalformedHex };

// The text must not be empty: text[0] and text.size() - 1 are used unchecked, and
// kv_GetDlgItemValue returns early for an empty field.
Reading ReadFieldText(const PlotDocument &doc, const std::string &text, double &value, int report) {
  const int length = static_cast<int>(text.size());
  if (text[0] == '=') return ReadFormula(doc, text, value, report) ? Reading::kRead : Reading::kFailed;
  // True only when the first "%" is also the last character: "12.5%" gives 0.125, while "5%%" goes
  // on to the later readings.
  if (text.find('%') == text.size() - 1) {
    std::string number = text.substr(0, text.size() - 1);
    value = kv_TextToReal(number.data()) * 0.01;
    return Reading::kRead;
  }
  if (text.size() > 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return ReadHex(text, value) ? Reading::kRead : Reading::kMalformedHex;
  // A result of 0 stands for "no date" here and passes the text on. The time and angle readings
  // below are chosen by their marks instead, so a 0 from them counts as read.
  value = kv_ParseDateTime(text.c_str(), length, &doc);
  if (value != 0.0) return Reading::kRead;
  if (HasTimeMark(text)) {
    value = kv_ParseTimePart(text.c_str(), length);
    return Reading::kRead;
  }
  if (IsAngle(text)) {
    value = ReadAngle(text);
    return Reading::kRead;
  }
  int status = 0;
  kv_EvaluateExpression(&doc, text.c_str(), value, report, status);
  return status == 1 ? Reading::kRead : Reading::kFailed;
}

}  // namespace

void kv_GetDlgItemValue(HWND dialog, const PlotDocument &doc, int control, double &value, int report, int &ok) {
  const std::string text = FieldText(dialog, control);
  // Set before reading because a field holding just "=" makes the evaluator return without
  // touching value.
  value = 0.0;
  ok = 1;
  if (text.empty()) return;
  const Reading reading = ReadFieldText(doc, text, value, report);
  if (reading == Reading::kRead) return;
  value = 0.0;
  if (report == 0) {
    ok = reading == Reading::kMalformedHex ? 0 : 1;
    return;
  }
  MessageBeep(0xFFFFFFFF);
  kv_SelectEditText(dialog, control);
  ok = 0;
}

void kv_DateFromDlgText(HWND dialog, const PlotDocument &doc, int control, double &result, int &ok) {
  const std::string text = FieldText(dialog, control);
  result = text.empty() ? 0.0 : kv_ParseDateTime(text.c_str(), static_cast<int>(text.size()), &doc);
  ok = result != 0.0 ? 1 : 0;
}

void kv_SetDlgItemLengthMils(HWND dialog, int control, double thousandths) {
  char text[64];
  kv_FormatLength(thousandths * 0.001, text, 0);
  SetDlgItemTextA(dialog, control, text);
}

// The preset 0 is what the caller gets if the parse stores nothing.
double kv_GetDlgItemLength(HWND dialog, int control) {
  char text[64] = "";
  GetDlgItemTextA(dialog, control, text, sizeof text);
  double thousandths = 0;
  kv_ParseLength(text, thousandths);
  return thousandths;
}

// Halves round away from zero: 12.5 gives 13 and -12.5 gives -13.
int32_t kv_GetDlgItemLengthMils(HWND dialog, int control) {
  return static_cast<int32_t>(std::lround(kv_GetDlgItemLength(dialog, control)));
}

}  // namespace kv_text
