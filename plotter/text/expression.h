// Formulas typed where a number is expected: the rewriting of the user's notation into the expression parser's,
// the parser's variables from program state, and the texts of its errors.
#ifndef KORVEX_TEXT_EXPRESSION_H
#define KORVEX_TEXT_EXPRESSION_H

#include <cstddef>

#include "documents/plot_document.h"

inline namespace kv_text {

constexpr int kUserConstants = 10;

// The user constants A, B, C, D, F, G, H, I, J, K in that order: the variables a, b, c, d, f, g, h, i, j, k of
// every formula (a constant that is 0 leaves its letter undefined).
void kv_SetUserConstants(const double (&constants)[kUserConstants]);

// One use of the expression parser: opens its context on the calling thread, letters the "sum(" calls of what it
// prepares from A, and closes the context when it goes. Holds no state beyond its own life.
class ExpressionSession {
 public:
  ExpressionSession();
  ~ExpressionSession();
  ExpressionSession(const ExpressionSession &) = delete;
  ExpressionSession &operator=(const ExpressionSession &) = delete;

  // Whether the parser context opened.
  bool Open() const { return open_; }
  // Rewrites the NUL-terminated formula in text (a buffer of size characters) into the parser's notation; its "$"
  // text variables are left as they are (kv_EvaluateExpression replaces them before it rewrites). status 0
  // leaves text unchanged: a malformed "if(", too many "sum(" in this session, or a text that does not fit.
  void Prepare(char *text, size_t size, int &status);

 private:
  bool open_;
  int sums_ = 0;  // "sum(" calls lettered so far
};

// Evaluates the formula (at most 255 characters are used), its "$" text variables first replaced by the values of
// the record doc (left as they are when doc is nullptr). status 1 on success; on failure status 0 and value 0
// (except for an empty text, which leaves value alone), with a message box over the frame when showErrors is set.
// With pointVariables, as the number readers of fields and commands ask, the variables r, x, y and z are defined
// (all 0).
void kv_EvaluateExpression(const PlotDocument *doc, const char *text, double &value, int showErrors, int &status,
                           bool pointVariables = false);

// Whether the text goes to the expression library rather than being read as a plain number: after lower-casing, it
// holds "pi", a "$" variable, or one of "*/+-^><=()" after an optional leading "-".
bool kv_IsExpressionText(const char *text);

// The message of an evaluation error code; returns its length.
double kv_MathErrorText(int code, char *text, size_t size);
// The message of a parse result code.
void kv_SyntaxErrorText(int code, char *text, size_t size);

}  // namespace kv_text

#endif
