// Formulas wherever the user may type a number: the program's side of the expression library.
#ifndef KORVEX_TEXT_EXPRESSION_H
#define KORVEX_TEXT_EXPRESSION_H

// Evaluates the expression (NUL-terminated within its first 256 characters) into value; status 1 on success, 0 on
// failure. A plain number (no operator, no "pi") is read directly; anything else needs the expression library.
// An empty text leaves value untouched; every other failure sets it to 0 and, with show_errors, reports it in a
// message box over the frame window.
void kv_EvaluateExpression(const char *text, double &value, int show_errors, int &status);

// Opens a parser context of the expression library; non-zero when it is ready.
int kv_InitExpressionParser();

// Whether the text would go to the expression library rather than be read as a plain number.
bool kv_IsExpressionText(const char *text);

#endif
