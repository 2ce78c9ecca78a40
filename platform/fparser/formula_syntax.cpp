/*
 * Scans a formula once from left to right, returning a syntax code for the first fault, and in a
 * separate function respells a formula for the evaluation engine. Parentheses are balanced in a
 * pass of their own before the token loop, so the loop can pop its stack without testing it. The
 * loop judges a token by the kind of the one before it and by whether the innermost open
 * parenthesis belongs to a function call. No value is computed here.
 */
#include "fparser/formula_syntax.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace wp::fparser {
namespace {

enum class Kind { kStart, kNumber, kVariable, kFunction, kOperator, kOpen, kClose, kComma };

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isNameChar(char c) { return isLetter(c) || isDigit(c); }
bool isOperatorChar(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '<' || c == '>' || c == '=';
}
// A closing parenthesis counts as an operand because it ends a value: the minus in "(1)-2" is then
// binary, not a sign.
bool isOperand(Kind k) { return k == Kind::kNumber || k == Kind::kVariable || k == Kind::kClose; }

SyntaxCode checkParentheses(std::string_view text) {
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    // Stops at the first close without an open, so ")1+2(" fails although its counts balance.
    if (c == ')' && --depth < 0) return kUnmatchedParentheses;
  }
  return depth == 0 ? kParsed : kUnmatchedParentheses;
}

// Length of the number starting at `pos` ("12", "1.5", ".5", "1.5e-3"), or 0 when the characters there are no
// valid number.
size_t numberLength(std::string_view text, size_t pos) {
  size_t end = pos;
  while (end < text.size() && (isDigit(text[end]) || text[end] == '.')) ++end;
  // The exponent is taken only when a digit follows. In "2e+x" the number is just "2", and the "e"
  // is then read as a variable with no operator before it.
  if (end < text.size() && text[end] == 'e') {
    size_t exp = end + 1;
    if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
    if (exp < text.size() && isDigit(text[exp])) {
      end = exp;
      while (end < text.size() && isDigit(text[end])) ++end;
    }
  }
  // The scan accepts any mix of digits and dots, so strtod must consume all of it. For "1.2.3" it
  // stops after "1.2", and a lone "." converts to nothing; both give 0.
  std::string number(text.substr(pos, end - pos));
  char *stop = nullptr;
  std::strtod(number.c_str(), &stop);
  return stop == number.c_str() + number.size() ? end - pos : 0;
}

}  // namespace

SyntaxCode checkFormula(std::string_view text, const std::function<bool(std::string_view)> &isFunction) {
  if (SyntaxCode parens = checkParentheses(text); parens != kParsed) return parens;
  Kind prev = Kind::kStart;
  std::vector<bool> callArguments;  // per open parenthesis: whether it holds a function's arguments
  size_t pos = 0;
  while (pos < text.size()) {
    char c = text[pos];
    if (c == ' ') {
      ++pos;
      continue;
    }
    Kind kind;
    size_t length = 1;
    if (isDigit(c) || c == '.') {
      length = numberLength(text, pos);
      if (length == 0) return kInvalidToken;
      if (prev == Kind::kClose) return kMissingOperatorAfterClose;
      kind = Kind::kNumber;
    } else if (isLetter(c)) {
      while (pos + length < text.size() && isNameChar(text[pos + length])) ++length;
      // The whole run of letters and digits is one name, so "xy" is an invalid token, not a
      // product.
      std::string_view name = text.substr(pos, length);
      if (isFunction(name)) {
        kind = Kind::kFunction;
      } else if (name == "pi" || (length == 1 && std::islower(static_cast<unsigned char>(c)))) {
        kind = Kind::kVariable;
      } else {
        return kInvalidToken;
      }
      if (prev == Kind::kClose) return kMissingOperatorAfterClose;
      if (prev == Kind::kNumber || prev == Kind::kVariable) return kMissingOperatorBeforeVariable;
    } else if (isOperatorChar(c)) {
      if ((c == '<' || c == '>') && pos + 1 < text.size() && text[pos + 1] == '=') length = 2;
      bool sign = c == '+' || c == '-';
      if (!isOperand(prev)) {
        if (prev == Kind::kOpen && !sign) return kInvalidAfterOpen;
        if (!sign || prev == Kind::kFunction) return kMissingOperand;
      }
      kind = Kind::kOperator;
    } else if (c == '(') {
      if (prev == Kind::kClose) return kMissingOperatorAfterClose;
      if (prev == Kind::kNumber || prev == Kind::kVariable) return kMissingOperatorBeforeOpen;
      callArguments.push_back(prev == Kind::kFunction);
      kind = Kind::kOpen;
    } else if (c == ')') {
      // The stack cannot be empty here, because checkParentheses has already refused a close
      // without its open.
      callArguments.pop_back();
      if (prev == Kind::kOpen) return kInvalidAfterOpen;
      if (prev == Kind::kOperator || prev == Kind::kComma || prev == Kind::kFunction) return kInvalidBeforeClose;
      kind = Kind::kClose;
    } else if (c == ',') {
      if (prev == Kind::kOpen) return kInvalidAfterOpen;
      if (!isOperand(prev)) return kMissingOperand;
      // Only the innermost parenthesis counts: "sumA(1,2)" passes, but "sumA((1,2))" is refused at
      // the comma.
      if (callArguments.empty() || !callArguments.back()) return kUnrecognizedSymbol;
      kind = Kind::kComma;
    } else {
      return kUnrecognizedSymbol;
    }
    if (prev == Kind::kFunction && kind != Kind::kOpen) return kMissingOperand;
    prev = kind;
    pos += length;
  }
  if (prev == Kind::kStart || prev == Kind::kOperator || prev == Kind::kFunction || prev == Kind::kComma)
    return kMissingOperand;
  return kParsed;
}

std::string toEngineNotation(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // Leaves the "=" of "<=" and ">=" single, while "x=2" becomes "x==2".
    bool partOfOther = i > 0 && (text[i - 1] == '<' || text[i - 1] == '>');
    if (text[i] == '=' && !partOfOther) out += '=';
  }
  return out;
}

}  // namespace wp::fparser
