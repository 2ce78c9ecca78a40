// Tokens of resource scripts and of the preprocessor lines of included headers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace rc {

enum class TokenKind { Identifier, Number, String, Punct, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;         // identifier or punctuator spelling, a number's spelling, a string's bytes
  std::u16string wide;      // strings: the text in UTF-16 (narrow strings read as Windows-1252)
  std::string raw;          // strings: the characters between the quotes as written (file names)
  bool wideString = false;  // L"..."
  int64_t value = 0;        // numbers and character constants
  bool isLong = false;      // an L suffix: a DWORD in RCDATA
  bool badNumber = false;   // a number-like token that is no integer constant (a float in a header)
  Location where;
};

// Splits one logical line (comments already removed) into tokens. Throws CompileError for an unterminated string
// or a character no token starts with.
std::vector<Token> tokenize(std::string_view line, const Location &where);

}  // namespace rc
