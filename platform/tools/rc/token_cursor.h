// Walking a token list: look-ahead, keywords (case-insensitive, as the resource compiler reads them), errors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tokens.h"

namespace rc {

class TokenCursor {
 public:
  // endWhere is where an unexpected end of input is reported.
  TokenCursor(const std::vector<Token> &tokens, const Location &endWhere);

  const Token &peek(size_t ahead = 0) const;
  const Token &next();
  bool atEnd() const { return pos_ >= tokens_.size(); }

  bool isPunct(std::string_view p, size_t ahead = 0) const;
  // An identifier spelled as the upper-case keyword, in any case.
  bool isKeyword(std::string_view keyword, size_t ahead = 0) const;
  bool acceptPunct(std::string_view p);
  bool acceptKeyword(std::string_view keyword);
  void expectPunct(std::string_view p);

  // BEGIN or '{', END or '}'.
  bool isBegin() const { return isKeyword("BEGIN") || isPunct("{"); }
  bool isEnd() const { return isKeyword("END") || isPunct("}"); }
  // Consumes BEGIN or '{' and returns its location, for the error of a block that is never closed.
  Location expectBegin();
  // True and consumed at END or '}'; throws at the end of input ("block opened at ... is not closed").
  bool acceptEnd(const Location &opened);

  [[noreturn]] void fail(const std::string &message) const;
  [[noreturn]] static void failAt(const Token &token, const std::string &message);
  // How a token reads in messages: 'text', a string, or "end of file".
  static std::string describe(const Token &token);

 private:
  const std::vector<Token> &tokens_;
  size_t pos_ = 0;
  Token end_;
};

std::string upper(std::string_view text);

}  // namespace rc
