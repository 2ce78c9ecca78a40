// The formula notation of the expression parser: its syntax check, which names the fault with one of the parser's
// syntax codes, and its translation into the notation of the evaluation engine.
#ifndef WINPORT_FPARSER_FORMULA_SYNTAX_H
#define WINPORT_FPARSER_FORMULA_SYNTAX_H

#include <functional>
#include <string>
#include <string_view>

namespace wp::fparser {

enum SyntaxCode {
  kParsed = 1,
  kUnmatchedParentheses = 2,
  kUnrecognizedSymbol = 3,
  kUnknownSyntaxError = 4,
  kInvalidToken = 5,
  kMissingOperatorBeforeOpen = 6,
  kMissingOperatorAfterClose = 7,
  kInvalidAfterOpen = 8,
  kInvalidBeforeClose = 9,
  kMissingOperatorBeforeVariable = 10,
  kMissingOperand = 11,
};

// Checks `text` against the notation; `isFunction` tells which names are functions. Returns kParsed or the code of
// the first fault found, unmatched parentheses first.
SyntaxCode checkFormula(std::string_view text, const std::function<bool(std::string_view)> &isFunction);

// The engine's spelling of a checked formula: a lone "=" comparison becomes "==".
std::string toEngineNotation(std::string_view text);

}  // namespace wp::fparser

#endif
