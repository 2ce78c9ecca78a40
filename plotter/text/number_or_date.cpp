/*
 * Picks a reading by the characters in the text: "/" tries a date, ":" a time of day, and anything
 * else goes to the expression evaluator. A text with "/" that gives no date is tried as an
 * expression too, since it may be a division. The lenient reader falls back to 0 and can show a
 * message, while the strict one returns false and leaves value alone.
 */
#include "text/number_or_date.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "axes/date_text.h"
#include "support/messages.h"
#include "text/expression.h"

inline namespace kv_text {

namespace {

int Length(const char *text) { return static_cast<int>(std::strlen(text)); }

// A whole text that is one decimal number in the C notation, with an optional leading "+".
bool ReadPlainNumber(const char *text, double &value) {
  const char *first = text;
  const char *last = text + std::strlen(text);
  // std::from_chars takes no leading "+", so one is skipped here and a second one is refused
  // below.
  if (first < last && *first == '+') ++first;
  if (first == last || *first == '+') return false;
  double v = 0.0;
  auto [end, error] = std::from_chars(first, last, v);
  // The end test refuses trailing text such as "12x", and isfinite refuses "inf" and "nan", which
  // from_chars would read.
  if (error != std::errc() || end != last || !std::isfinite(v)) return false;
  value = v;
  return true;
}

void ShowParseMessage(HWND owner, const char *format, const char *text, const char *caption) {
  char message[512];
  std::snprintf(message, sizeof message, format, text);
  kv_ReportMessage(owner, message, caption);
}

}  // namespace

void kv_ParseNumberOrDate(HWND owner, const PlotDocument *doc, const char *text, double &value, int report, int &ok) {
  ok = 1;
  if (text[0] == '\0') {
    value = 0.0;
    return;
  }
  int status = 0;
  if (std::strchr(text, '/') != nullptr) {
    value = kv_ParseDateTime(text, Length(text), doc);
    // A result of 0 counts as no date.
    if (value != 0.0) return;
    kv_EvaluateExpression(doc, text, value, report, status);
    if (status == 1) return;
    value = 0.0;
    if (report != 0) {
      ShowParseMessage(owner, "Unrecognized date or date/time: %s", text, g_AppTitle);
      ok = 0;
    }
    return;
  }
  if (std::strchr(text, ':') != nullptr) {
    value = kv_ParseTimePart(text, Length(text));
    // No message comes from this branch: ok stays 1 whatever the time parser returns.
    return;
  }
  kv_EvaluateExpression(doc, text, value, report, status);
  if (status == 1) return;
  value = 0.0;
  if (report == 0) return;
  ShowParseMessage(owner, "Error getting number from %s.", text, "Parse error");
  ok = 0;  // the caller abandons its command rather than going on with 0
}

bool kv_ReadNumberOrDate(const PlotDocument *doc, const char *text, double &value) {
  if (text[0] == '\0') return false;
  // Plain numbers are settled first and do not reach the evaluator.
  if (ReadPlainNumber(text, value)) return true;
  double v = 0.0;
  int status = 0;
  if (std::strchr(text, '/') != nullptr) {
    v = kv_ParseDateTime(text, Length(text), doc);
    if (v == 0.0) kv_EvaluateExpression(doc, text, v, 0, status);
    // Status separates a true zero from a failure: "0/5" evaluates to 0 with status 1 and is
    // accepted.
    if (v == 0.0 && status != 1) return false;
  } else if (std::strchr(text, ':') != nullptr) {
    // found tells midnight, which is also 0, from a text that holds no time.
    bool found = false;
    v = kv_ParseTimePart(text, Length(text), found);
    if (!found) return false;
  } else {
    if (!kv_IsExpressionText(text)) return false;
    kv_EvaluateExpression(doc, text, v, 0, status);
    if (status != 1) return false;
  }
  value = v;
  return true;
}

}  // namespace kv_text
