/*
 * Turns the result codes of parsing and of execution into the messages that kv_EvaluateExpression
 * reports. Both functions search their own constant table through lookup and copy the text, cut to
 * the buffer's size.
 */
#include "text/expression.h"

#include <cstdio>

inline namespace kv_text {

namespace {

struct CodeText {
  int code;
  const char *text;
};

// Code 4 has no entry and gets the general text. Code 1 means success, and kv_EvaluateExpression
// does not ask for its text.
const CodeText kSyntaxTexts[] = {
    {1, "No error. How did you get here?"},
    {2, "Syntax error: unmatched parentheses."},
    {3, "Syntax error: unrecognized symbol."},
    {5, "Syntax error: invalid token. Check your spelling."},
    {6, "Syntax error: missing operator before open parenthesis."},
    {7, "Syntax error: missing operator after close parenthesis."},
    {8, "Syntax error: invalid operator or character after open parenthesis."},
    {9, "Syntax error: invalid operator or character before close parenthesis."},
    {10, "Syntax error: missing operator before variable. For example \"5x\" rather than \"5*x\""},
    {11,
     "Syntax error: missing operand after operator. For example \"x/\" is missing the divisor, or a function "
     "(e.g. sin) is not immediately followed by an open parenthesis."},
};

const CodeText kMathTexts[] = {
    {-1, "Function not parsed correctly"},
    {0x81, "Invalid argument"},
    {0x82, "Denormalized operand error"},
    {0x83, "Divide by zero error"},
    {0x84, "Overflow error"},
    {0x85, "Underflow error"},
    {0x86, "Inexact result (precision) error"},
    {0x87, "Unemulated instruction error"},
    {0x88, "Square root of a negative number error"},
    {0x8A, "NDP stack overflow error"},
    {0x8B, "NDP stack underflow error"},
    {0x8C, "SIGFPE signal raised (software)"},
    {0x8D, "Integer overflow error"},
    {0xF0, "Too few parameters"},
    {0xF1, "Too many parameters"},
};

// The table size is deduced from the array, so entries can be added without changing a count.
template <size_t N>
const char *lookup(const CodeText (&table)[N], int code, const char *otherwise) {
  for (const CodeText &entry : table)
    if (entry.code == code) return entry.text;
  return otherwise;
}

}  // namespace

// snprintf returns the uncut length, hence the comparison: "Overflow error" has 14 characters, but
// a buffer of 10 gives 9. size must be at least 1.
double kv_MathErrorText(int code, char *text, size_t size) {
  int length = std::snprintf(text, size, "%s", lookup(kMathTexts, code, "Unknown error"));
  return length < static_cast<int>(size) ? length : static_cast<double>(size - 1);
}

// The longest text, for code 11, fits the 200 characters that kv_EvaluateExpression provides; a
// longer entry would be cut there.
void kv_SyntaxErrorText(int code, char *text, size_t size) {
  std::snprintf(text, size, "%s", lookup(kSyntaxTexts, code, "Syntax error: Unknown error, please contact developer."));
}

}  // namespace kv_text
