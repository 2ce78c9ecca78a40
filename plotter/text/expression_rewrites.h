// The rewriting steps that turn the user's formula notation into the expression parser's. Each works on a text
// without its terminator and returns false when the formula is malformed or would outgrow `limit` characters.
#ifndef KORVEX_TEXT_EXPRESSION_REWRITES_H
#define KORVEX_TEXT_EXPRESSION_REWRITES_H

#include <cstddef>
#include <string>

inline namespace kv_text {

namespace kv_expr {

// Index of the ")" that closes the "(" at open (nesting counted), or npos.
size_t closingParenthesis(const std::string &text, size_t open);

void lowerCase(std::string &text);
void removeBlanks(std::string &text);
void replaceDoubleMinus(std::string &text);
void dropAssignments(std::string &text);
void decimalComma(std::string &text);
void powerStars(std::string &text);
void curveLetters(std::string &text);
void foldSigns(std::string &text);
bool expandConditionals(std::string &text, size_t limit);
void dropRedundantParentheses(std::string &text);
bool letterSums(std::string &text, int &count);
void removeRow(std::string &text);
bool exponents(std::string &text, size_t limit);
// The first "pi" after a digit or "." becomes "*pi".
void multiplyPi(std::string &text);

}  // namespace kv_expr

}  // namespace kv_text

#endif
