// Integer expressions: C's operators for #if lines; | & + - ~ and NOT (in styles) for resource statements.
#pragma once

#include <cstdint>

#include "token_cursor.h"

namespace rc {

struct Value {
  int64_t value = 0;
  bool isLong = false;  // some operand carried an L suffix
};

enum class ExprMode {
  Script,        // statement fields: names left after macro expansion are undefined
  Preprocessor,  // #if/#elif: every C operator; identifiers left read as 0
};

Value evaluate(TokenCursor &cursor, ExprMode mode);

// A style field: terms joined by |, each ORed into the value, or cleared from it when written NOT term.
uint32_t evaluateStyle(TokenCursor &cursor, uint32_t initial);

// True when the next token can start a statement expression.
bool startsExpression(const TokenCursor &cursor);

}  // namespace rc
