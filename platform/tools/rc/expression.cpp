/*
 * Evaluates integer expressions straight from the token cursor by precedence climbing, without
 * building a tree. evaluate() runs a whole expression, while evaluateStyle() drives the same
 * Evaluator one term at a time so that NOT can clear bits. The mode decides which operators exist
 * and what a leftover name means. Evaluation stops in front of the first token that cannot
 * continue the expression and leaves it for the caller. Arithmetic is 64-bit and wraps, and the
 * long mark spreads from either operand to the result.
 */
#include "expression.h"

#include <string>

namespace rc {

namespace {

// Binding strength of a binary operator, 0 when the token is none (or not allowed in statements).
int precedence(const Token &t, ExprMode mode) {
  if (t.kind != TokenKind::Punct) return 0;
  const std::string &p = t.text;
  if (p == "|") return 3;
  if (p == "&") return 5;
  if (p == "+" || p == "-") return 9;
  // The operators below exist only on #if lines. In a script they count as no operator, so they
  // end the expression.
  if (mode == ExprMode::Script) return 0;
  if (p == "||") return 1;
  if (p == "&&") return 2;
  if (p == "^") return 4;
  if (p == "==" || p == "!=") return 6;
  if (p == "<" || p == ">" || p == "<=" || p == ">=") return 7;
  if (p == "<<" || p == ">>") return 8;
  if (p == "*" || p == "/" || p == "%") return 10;
  return 0;
}

// Deepest recursion of the evaluator (a parenthesis takes two levels, a unary operator or ?: branch one): far
// beyond real expressions (C asks for 63 parentheses), and a bound on the stack used.
constexpr int kMaxNesting = 512;

class Evaluator {
 public:
  Evaluator(TokenCursor &cursor, ExprMode mode) : c_(cursor), mode_(mode) {}

  Value conditional() {
    const Nesting nesting(*this);
    Value v = binary(1);
    if (mode_ == ExprMode::Preprocessor && c_.acceptPunct("?")) {
      // Recursing for both branches groups chains to the right: a ? b : c ? d : e reads as a ? b :
      // (c ? d : e).
      const Value a = conditional();
      c_.expectPunct(":");
      const Value b = conditional();
      return v.value ? a : b;
    }
    return v;
  }

  Value binary(int minPrecedence) {
    Value left = unary();
    for (;;) {
      const Token &op = c_.peek();
      const int p = precedence(op, mode_);
      if (p == 0 || p < minPrecedence) return left;
      c_.next();
      // Asking for p + 1 makes equal operators group to the left: in 10 - 4 - 3 the right side
      // stops at the second minus, giving 6 and then 3. In 1 + 2 * 3 the stronger * is taken into
      // the right side first.
      const Value right = binary(p + 1);
      left = apply(op, left, right);
    }
  }

  Value unary() {
    const Nesting nesting(*this);
    const Token &t = c_.peek();
    if (t.kind == TokenKind::Punct) {
      const std::string op = t.text;
      if (op == "-" || op == "~" || op == "+" || (op == "!" && mode_ == ExprMode::Preprocessor)) {
        c_.next();
        Value v = unary();
        // Negating as unsigned lets the smallest int64_t wrap to itself; a signed negation would
        // overflow.
        if (op == "-") v.value = static_cast<int64_t>(0 - static_cast<uint64_t>(v.value));
        if (op == "~") v.value = ~v.value;
        if (op == "!") v.value = !v.value;
        return v;
      }
      if (op == "(") {
        c_.next();
        const Value v = conditional();
        c_.expectPunct(")");
        return v;
      }
    }
    if (t.kind == TokenKind::Number) {
      if (t.badNumber) TokenCursor::failAt(t, "invalid integer constant '" + t.text + "'");
      c_.next();
      return Value{t.value, t.isLong};
    }
    if (t.kind == TokenKind::Identifier) {
      if (mode_ == ExprMode::Preprocessor) {
        c_.next();
        return Value{};
      }
      TokenCursor::failAt(t, "undefined name '" + t.text + "'");
    }
    TokenCursor::failAt(t, "expected a number before " + TokenCursor::describe(t));
  }

 private:
  // Counts one level of recursion for its lifetime; throws past kMaxNesting.
  class Nesting {
   public:
    explicit Nesting(Evaluator &e) : e_(e) {
      if (++e_.depth_ > kMaxNesting) {
        // A constructor that throws gets no destructor call, so the count is taken back here.
        --e_.depth_;
        TokenCursor::failAt(e_.c_.peek(),
                            "expression nested more than " + std::to_string(kMaxNesting) + " levels deep");
      }
    }
    ~Nesting() { --e_.depth_; }
    Nesting(const Nesting &) = delete;
    Nesting &operator=(const Nesting &) = delete;

   private:
    Evaluator &e_;
  };

  static Value apply(const Token &op, Value a, Value b) {
    const std::string &p = op.text;
    const int64_t x = a.value, y = b.value;
    const uint64_t ux = static_cast<uint64_t>(x), uy = static_cast<uint64_t>(y);  // wrapping arithmetic
    // Comparisons and logical operators arrive as bool and become 0 or 1.
    const auto result = [&](auto v) { return Value{static_cast<int64_t>(v), a.isLong || b.isLong}; };
    if ((p == "/" || p == "%") && y == 0) TokenCursor::failAt(op, "division by zero");
    if (p == "|") return result(x | y);
    if (p == "&") return result(x & y);
    if (p == "^") return result(x ^ y);
    if (p == "+") return result(ux + uy);
    if (p == "-") return result(ux - uy);
    if (p == "*") return result(ux * uy);
    // The one quotient that does not fit, the smallest value over -1, wraps like the other operators.
    if (p == "/") return y == -1 ? result(0 - ux) : result(x / y);
    // Any remainder by -1 is 0. Answering it directly avoids the overflow of the smallest value %
    // -1.
    if (p == "%") return y == -1 ? result(0) : result(x % y);
    // Only the low six bits of the count are used, because shifting by 64 or more is undefined in
    // C++: 1 << 65 gives 2.
    if (p == "<<") return result(ux << (y & 63));
    if (p == ">>") return result(x >> (y & 63));
    if (p == "==") return result(x == y);
    if (p == "!=") return result(x != y);
    if (p == "<") return result(x < y);
    if (p == ">") return result(x > y);
    if (p == "<=") return result(x <= y);
    if (p == ">=") return result(x >= y);
    if (p == "&&") return result(x && y);
    return result(x || y);  // "||", the last operator precedence() admits
  }

  TokenCursor &c_;
  ExprMode mode_;
  int depth_ = 0;
};

}  // namespace

Value evaluate(TokenCursor &cursor, ExprMode mode) { return Evaluator(cursor, mode).conditional(); }

// Starts from the caller's initial bits and applies the terms from left to right. With initial
// 0x12, "NOT 0x10 | 1" first leaves 0x02 and then gives 0x03.
uint32_t evaluateStyle(TokenCursor &cursor, uint32_t initial) {
  Evaluator e(cursor, ExprMode::Script);
  uint32_t style = initial;
  do {
    // After NOT only a single operand is read, so a combined mask needs parentheses. Other terms
    // start at strength 5, above that of |, which leaves each | to the loop while & and + stay
    // inside the term.
    if (cursor.acceptKeyword("NOT"))
      style &= ~static_cast<uint32_t>(e.unary().value);
    else
      style |= static_cast<uint32_t>(e.binary(5).value);
  } while (cursor.acceptPunct("|"));
  return style;
}

// Only peeks, so the cursor stays put. Identifiers give false, and that includes NOT.
bool startsExpression(const TokenCursor &cursor) {
  const Token &t = cursor.peek();
  return t.kind == TokenKind::Number || cursor.isPunct("(") || cursor.isPunct("-") || cursor.isPunct("~") ||
         cursor.isPunct("+");
}

}  // namespace rc
