/*
 * Replaces the "$" variables of a text by values of a document, then each "$=(...)" group by the
 * result of its formula. Both public overloads lead to Substitute, which works on a string copy,
 * calls replaceVariables and then evaluateGroups, and writes the result padded with blanks. The
 * order matters because a group that still holds a "$" is not evaluated. An unreadable argument
 * list ends the work early but keeps what was already replaced. kv_TextHasAxisVariable stands
 * apart and only searches a text for names that depend on an axis.
 */
#include "text/text_variables.h"

#include "documents/document_table.h"
#include "support/number_utils.h"
#include "text/expression_rewrites.h"
#include "text/expression.h"
#include "text/variable_values.h"

#include <winport.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

inline namespace kv_text {

namespace {

using namespace kv_vars;

constexpr size_t kWorkLimit = 1023;
constexpr size_t kValueLimit = 511;

// Fills exactly size bytes: a longer text is cut, a shorter one padded with blanks. No terminator
// is written, so callers must read the result by its length.
void writeOut(const std::string &text, char *out, size_t size) {
  size_t n = std::min(text.size(), size);
  std::memcpy(out, text.data(), n);
  std::memset(out + n, ' ', size - n);
}

// Leading blanks, an optional sign, then digits up to the first other character; 0 without digits.
int readInteger(const std::string &text) {
  // More lenient than readItem: what follows the digits is ignored, so "2x" reads as 2 and "abc"
  // as 0.
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  int sign = 1;
  if (text[i] == '+' || text[i] == '-') sign = text[i++] == '-' ? -1 : 1;
  long long value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 1000000000)
    value = value * 10 + (text[i++] - '0');
  return static_cast<int>(sign * value);
}

std::string trimmed(const std::string &text) {
  size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// One item of a list: the whole item must be a number (an integer where integral is set).
std::optional<double> readItem(const std::string &item, bool integral) {
  std::string t = trimmed(item);
  if (t.empty()) return std::nullopt;
  char *end = nullptr;
  double v = integral ? static_cast<double>(std::strtol(t.c_str(), &end, 10)) : std::strtod(t.c_str(), &end);
  // The number must reach the end of the trimmed item, which refuses "2x", and "1.5" where an
  // integer is wanted. The finite test refuses "inf" and overflowing numbers such as "1e999".
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Whether the variable at `at` stands inside (or after) the first expression group.
bool inExpressionGroup(const std::string &work, size_t at) {
  size_t group = work.find("$=(");
  if (group == std::string::npos || group >= at) return false;
  int depth = 1;
  // The scan starts on the group's own "(", with depth already 1. Its ")" therefore leaves depth
  // at 1, and a variable behind the group counts as inside: "$=(1+1) to $YMAX" writes 50 instead
  // of 50.00.
  for (size_t i = group + 2; i < at; ++i) {
    if (work[i] == '(') ++depth;
    if (work[i] == ')' && --depth == 0) return false;
  }
  return true;
}

// kNone leaves what follows the name as plain text, while kUnreadable ends the substitution of the
// whole text.
enum class ListResult { kNone, kRead, kUnreadable };

// Names 1 to 26: "(k)" or "(k, n1 .. n4)". Sets the curve and numbers, and the length of the list with its
// parentheses.
ListResult readCurveList(const std::string &work, size_t after, VariableCall &call, size_t &span) {
  if (after >= work.size() || work[after] != '(') return ListResult::kNone;
  size_t close = work.find(')', after + 1);
  if (close == std::string::npos) return ListResult::kNone;
  std::string list = work.substr(after + 1, close - after - 1);
  // The span covers both parentheses, so the caller replaces the list along with the name: for
  // "$YMAX(2)" after is 5, close is 7 and the span is 3.
  span = close + 1 - after;
  size_t commas = std::count(list.begin(), list.end(), ',');
  // A lone curve number is read leniently, but with a comma present each item must be a full
  // number. "(1,2,4)" gives k = 1, args 2 and 4, and count 2, since the curve is not counted.
  if (commas == 0) {
    call.k = readInteger(list);
    return ListResult::kRead;
  }
  if (commas > 4) return ListResult::kUnreadable;
  size_t start = 0;
  for (size_t item = 0; item <= commas; ++item) {
    size_t end = item == commas ? list.size() : list.find(',', start);
    std::optional<double> v = readItem(list.substr(start, end - start), item == 0);
    if (!v) return ListResult::kUnreadable;
    if (item == 0)
      call.k = static_cast<int>(*v);
    else
      call.args[item - 1] = *v;
    start = end + 1;
  }
  call.count = static_cast<int>(commas);
  return ListResult::kRead;
}

// Names 27, 28 and 30 to 36: "(k, p)", else curve 1, point 1.
void readPointList(const std::string &work, size_t after, VariableCall &call, size_t &span) {
  call.k = call.p = 1;
  if (after >= work.size() || work[after] != '(') return;
  size_t comma = work.find(',', after + 1), close = work.find(')', after + 1);
  // Without a comma before the ")" this is no point list. The span stays 0 and the parenthesis
  // remains in the text behind the value of curve 1, point 1.
  if (comma == std::string::npos || close == std::string::npos || comma > close) return;
  call.k = readInteger(work.substr(after + 1, comma - after - 1));
  call.p = readInteger(work.substr(comma + 1, close - comma - 1));
  // One bad number resets both, so "(0,3)" means curve 1, point 1; the list is still removed from
  // the text.
  if (call.k < 1 || call.p < 1) call.k = call.p = 1;
  span = close + 1 - after;
}

// Whether a longer name of the table begins at `at` (so "$X" leaves a "$XMAX" that was left as written alone).
bool longerNameAt(const std::string &work, size_t at, int name) {
  size_t length = std::strlen(kVariableNames[name]);
  for (int other = 1; other <= kVariableCount; ++other) {
    const char *n = kVariableNames[other];
    if (std::strlen(n) > length && work.compare(at, std::strlen(n), n) == 0) return true;
  }
  return false;
}

void cut(std::string &text, size_t limit) {
  if (text.size() > limit) text.resize(limit);
}

// Replaces every variable; false when an argument list could not be read (the substitution ends there).
bool replaceVariables(const PlotDocument &doc, std::string &work, int curve, int k0, bool splitDateTime) {
  bool threeOrFour = kv_HoldsZValues(doc.DocumentKind);
  for (int name = 1; name <= kVariableCount; ++name) {
    // Leaving the loop skips the rest of the table, so names that need Z values must stay at its
    // end, from kVZMin on.
    if (name >= kVZMin && !threeOrFour) break;
    const std::string variable = kVariableNames[name];
    size_t from = 0, at;
    while ((at = work.find(variable, from)) != std::string::npos) {
      if (longerNameAt(work, at, name)) {
        from = at + 1;
        continue;
      }
      // The call starts with the caller's curve, point 1 and no numbers; a list read below
      // overrides these. Values take the expression form for curve -1 or in a group, so that the
      // formula can be parsed.
      VariableCall call{name, k0, 1, 0, {}, curve == -1 || inExpressionGroup(work, at), splitDateTime};
      size_t after = at + variable.size(), span = 0;
      if (name <= kXYMax) {
        if (readCurveList(work, after, call, span) == ListResult::kUnreadable) return false;
      } else if (name != kNC) {
        readPointList(work, after, call, span);
      }
      // From kMean on, curve 0 does not stand for all curves but is taken as curve 1.
      if (name >= kMean && call.k == 0) call.k = 1;
      // Gives up this name only, with its later occurrences: "$XMAX(101) and $XMAX" stays as
      // written, and the loop goes on with the next name.
      if (call.k < 0 || call.k > 100) break;
      std::string value = valueText(doc, call);
      cut(value, kValueLimit);
      work.replace(at, variable.size() + span, value);
      from = at + value.size();  // a value that holds the name is not replaced again
      // After the cut, from may lie past the end of the text; find then returns npos and the loop
      // ends.
      cut(work, kWorkLimit);
    }
  }
  return true;
}

// Replaces every "$=(" ... ")" group by the value of its formula.
void evaluateGroups(std::string &work) {
  size_t group;
  while ((group = work.find("$=(")) != std::string::npos) {
    size_t close = kv_expr::closingParenthesis(work, group + 2);
    if (close == std::string::npos) return;
    std::string formula = work.substr(group + 3, close - group - 3);
    // A "$" left in the formula is a variable that was not replaced. This group and the ones after
    // it stay as written.
    if (formula.find('$') != std::string::npos) return;
    ExpressionSession session;
    if (!session.Open()) return;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%s", formula.c_str());
    int prepared = 0;
    // A formula of 512 characters or more was cut by snprintf. It is not prepared, so prepared
    // stays 0 and it is treated as a syntax error.
    if (formula.size() < sizeof buffer) session.Prepare(buffer, sizeof buffer, prepared);
    if (!prepared) {
      // A failed preparation replaces the whole text, whereas a failed parse or a math error below
      // replaces only its group.
      work = "<Syntax error>";
      return;
    }
    if (buffer[0] == '\0') return;
    std::string value;
    SetModeDeg();
    if (ParseFunction(buffer) != 1) {
      value = "<Syntax error>";
    } else {
      double result = 0;
      int error = 0;
      ExecuteFunction(&result, &error);
      char text[128];
      if (error != 0) {
        kv_MathErrorText(error, text, sizeof text);
        value = std::string("<") + text + ">";
      } else {
        kv_FormatReal(result, 0, text, sizeof text);
        value = text;
      }
    }
    work.replace(group, close + 1 - group, value);
    cut(work, kWorkLimit);
  }
}

void Substitute(const PlotDocument *doc, int curve, const char *textIn, char *textOut, size_t outSize,
                bool splitDateTime) {
  std::string work(textIn);
  size_t last = work.find_last_not_of(' ');
  if (last == std::string::npos) {
    writeOut(" ", textOut, outSize);
    return;
  }
  // Such texts skip the work limit; only the size of the output cuts them.
  if (work.find('$') == std::string::npos || doc == nullptr) {
    writeOut(work, textOut, outSize);
    return;
  }
  // Trailing blanks would use up the work limit, and writeOut pads with blanks anyway.
  work.resize(last + 1);
  cut(work, kWorkLimit);
  int k0 = std::max(curve, 0);
  bool complete = replaceVariables(*doc, work, curve, k0, splitDateTime);
  // With curve -1 the caller gets the formula text with its variables filled in, not its value:
  // "$XMAX*2" becomes "4.25*2".
  if (complete && curve >= 0) evaluateGroups(work);
  writeOut(work, textOut, outSize);
}

}  // namespace

void kv_SubstituteTextVariables(int document, int curve, const char *textIn, char *textOut, size_t outSize) {
  Substitute(kv_Document(document), curve, textIn, textOut, outSize, false);
}

void kv_SubstituteTextVariables(const PlotDocument &doc, int curve, const char *textIn, char *textOut, size_t outSize,
                                bool splitDateTime) {
  Substitute(&doc, curve, textIn, textOut, outSize, splitDateTime);
}

int kv_TextHasAxisVariable(int axis, const char *text, int length) {
  // The text need not be terminated within length, and a negative length counts as 0.
  std::string t(text, strnlen(text, static_cast<size_t>(std::max(length, 0))));
  auto has = [&](std::initializer_list<const char *> names) {
    return std::any_of(names.begin(), names.end(), [&](const char *n) { return t.find(n) != std::string::npos; });
  };
  // A text that begins with a well-formed point list: digits or commas from the fourth character up to ")".
  auto pointList = [&]() {
    // Index 3 is the first character after "$X(" or "$Y(", provided the text starts with it. In "a
    // $X(1,2)" it is the "X", which is no digit, so the result is 0. A blank or a sign in the list
    // fails as well.
    size_t close = t.find(')', 3);
    if (close == std::string::npos) return 0;
    for (size_t i = 3; i < close; ++i)
      if (!std::isdigit(static_cast<unsigned char>(t[i])) && t[i] != ',') return 0;
    return 1;
  };
  if (axis == 0) return has({"$XMIN", "$XMAX", "$XRANGE", "$XYMIN", "$XYMAX"}) ? 1 : 0;
  // Checked before the axis is told apart, so a "$X(" also settles the answer for axis 2, whatever
  // names follow it.
  if (has({"$X("})) return pointList();
  if (axis == 1) return has({"$YMIN", "$YMAX", "$YRANGE", "$YFIRST", "$YLAST"}) ? 1 : 0;
  if (has({"$Y("})) return pointList();
  return has({"$ZMIN", "$ZMAX", "$ZRANGE"}) ? 1 : 0;
}

}  // namespace kv_text
