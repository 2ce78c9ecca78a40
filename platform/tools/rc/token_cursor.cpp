/*
 * Steps through a token list that it refers to but does not own, so the list has to outlive the
 * cursor. A parser looks ahead without moving, consumes a token when it matches, and uses the
 * expecting calls where a token is mandatory. Past the list stands an End token with the location
 * given at construction, so look-ahead needs no bounds check and errors at the end still have a
 * place to point to.
 */
#include "token_cursor.h"

namespace rc {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char &c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

TokenCursor::TokenCursor(const std::vector<Token> &tokens, const Location &endWhere) : tokens_(tokens) {
  end_.where = endWhere;
}

const Token &TokenCursor::peek(size_t ahead) const {
  return pos_ + ahead < tokens_.size() ? tokens_[pos_ + ahead] : end_;
}

const Token &TokenCursor::next() {
  const Token &t = peek();
  // At the end the position stays put, so repeated calls keep returning the End token.
  if (!atEnd()) ++pos_;
  return t;
}

bool TokenCursor::isPunct(std::string_view p, size_t ahead) const {
  const Token &t = peek(ahead);
  return t.kind == TokenKind::Punct && t.text == p;
}

bool TokenCursor::isKeyword(std::string_view keyword, size_t ahead) const {
  const Token &t = peek(ahead);
  // The token is upper-cased but the keyword is not; one passed in lower case would not match.
  return t.kind == TokenKind::Identifier && upper(t.text) == keyword;
}

bool TokenCursor::acceptPunct(std::string_view p) {
  if (!isPunct(p)) return false;
  ++pos_;
  return true;
}

bool TokenCursor::acceptKeyword(std::string_view keyword) {
  if (!isKeyword(keyword)) return false;
  ++pos_;
  return true;
}

void TokenCursor::expectPunct(std::string_view p) {
  if (!acceptPunct(p)) fail("expected '" + std::string(p) + "' before " + describe(peek()));
}

Location TokenCursor::expectBegin() {
  if (!isBegin()) fail("expected BEGIN before " + describe(peek()));
  return next().where;
}

bool TokenCursor::acceptEnd(const Location &opened) {
  // Tested before isEnd(), so a loop waiting for END stops at the end of input, with the error
  // placed at the block's opening.
  if (atEnd()) throw CompileError(opened, "block opened here is not closed with END");
  if (!isEnd()) return false;
  ++pos_;
  return true;
}

void TokenCursor::fail(const std::string &message) const { failAt(peek(), message); }

void TokenCursor::failAt(const Token &token, const std::string &message) { throw CompileError(token.where, message); }

std::string TokenCursor::describe(const Token &token) {
  switch (token.kind) {
    case TokenKind::End: return "end of file";
    case TokenKind::String: return "\"" + token.text + "\"";
    default: return "'" + token.text + "'";
  }
}

}  // namespace rc
