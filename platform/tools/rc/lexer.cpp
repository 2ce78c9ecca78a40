// Splitting lines into tokens: identifiers, integer constants, strings with C escapes, punctuators.
#include <cctype>

#include "base/cp1252.h"
#include "tokens.h"

namespace rc {

namespace {

// The cast matters for bytes above 127: a negative char passed to isalpha is undefined.
bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the escape after a backslash at line[i]; returns its value and moves i past it. Narrow escapes take up to
// two hex digits, wide ones up to four.
uint32_t readEscape(std::string_view line, size_t &i, bool wide) {
  // The caller must make sure a character follows the backslash; both callers test i + 1 first.
  const char c = line[i++];
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'v': return '\v';
    case 'x': {
      uint32_t v = 0;
      // The digit limit decides where the escape ends: "\x41F" is 0x41 followed by the letter F in
      // a narrow string, but the single unit 0x041F in a wide one.
      for (int n = 0; n < (wide ? 4 : 2) && i < line.size() && hexDigit(line[i]) >= 0; ++n)
        v = v * 16 + static_cast<uint32_t>(hexDigit(line[i++]));
      return v;
    }
    default:
      if (c >= '0' && c <= '7') {
        uint32_t v = static_cast<uint32_t>(c - '0');
        // The first digit is already in v, so at most two more follow: \101 gives 1 * 64 + 0 * 8 +
        // 1 = 65.
        for (int n = 1; n < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++n)
          v = v * 8 + static_cast<uint32_t>(line[i++] - '0');
        return v;
      }
      return static_cast<unsigned char>(c);  // \\ \" \' \? and any other character stand for themselves
  }
}

// A string literal starting at the quote line[i]; "" inside stands for one quote.
Token readString(std::string_view line, size_t &i, bool wide, const Location &where) {
  Token t;
  t.kind = TokenKind::String;
  t.wideString = wide;
  t.where = where;
  const size_t start = ++i;
  for (;;) {
    if (i >= line.size()) throw CompileError(where, "unterminated string");
    const char c = line[i];
    if (c == '"') {
      // A doubled quote has to be tested before the string is closed: "a""b" yields a"b.
      if (i + 1 < line.size() && line[i + 1] == '"') {
        t.wide.push_back(u'"');
        i += 2;
        continue;
      }
      break;
    }
    // A backslash that ends the line has nothing to escape. It is kept as an ordinary character,
    // and the next round reports the unterminated string.
    if (c == '\\' && i + 1 < line.size()) {
      ++i;
      const uint32_t v = readEscape(line, i, wide);
      // A narrow escape names a Windows-1252 byte, so \x80 becomes U+20AC; a wide escape is
      // already the UTF-16 unit.
      t.wide.push_back(wide ? static_cast<char16_t>(v) : wp::cp1252::toUtf16(static_cast<unsigned char>(v)));
      continue;
    }
    // Plain characters are Windows-1252 bytes of the script in both kinds of string, so they are
    // converted even after an L.
    t.wide.push_back(wp::cp1252::toUtf16(static_cast<unsigned char>(c)));
    ++i;
  }
  // raw keeps the spelling between the quotes, with escapes and doubled quotes untouched, while
  // text is the decoded string in Windows-1252.
  t.raw = std::string(line.substr(start, i - start));
  t.text = wp::cp1252::fromUtf16(t.wide);
  ++i;
  return t;
}

// An integer constant: decimal, 0x hex or 0 octal, with U/L suffixes. Anything else number-like is kept as a bad
// number, an error only where it is used.
Token readNumber(std::string_view line, size_t &i, const Location &where) {
  Token t;
  t.kind = TokenKind::Number;
  t.where = where;
  // The whole run of letters, digits, underscores and dots is taken first, so 1.2.3 or 12abc stays
  // one bad token and does not fall apart into several.
  const size_t start = i;
  while (i < line.size() && (isIdentChar(line[i]) || line[i] == '.')) ++i;
  t.text = std::string(line.substr(start, i - start));
  std::string_view s = t.text;
  uint64_t v = 0;
  size_t k = 0;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    k = 2;
    while (k < s.size() && hexDigit(s[k]) >= 0) v = v * 16 + static_cast<uint64_t>(hexDigit(s[k++]));
    // Without this check 0xL would pass as zero with a suffix, since the loop below accepts the L.
    if (k == 2) t.badNumber = true;
  } else if (s[0] == '0') {
    while (k < s.size() && s[k] >= '0' && s[k] <= '7') v = v * 8 + static_cast<uint64_t>(s[k++] - '0');
  } else {
    while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])))
      v = v * 10 + static_cast<uint64_t>(s[k++] - '0');
  }
  // Whatever the digit loops left over must be suffix letters. 10UL passes and is marked long; 08
  // leaves the 8 and 1.5 leaves .5, and both turn bad.
  for (; k < s.size(); ++k) {
    if (s[k] == 'l' || s[k] == 'L') {
      t.isLong = true;
    } else if (s[k] != 'u' && s[k] != 'U') {
      t.badNumber = true;
      break;
    }
  }
  // Values from 2^63 up come out negative: 0xFFFFFFFFFFFFFFFF is stored as -1.
  t.value = static_cast<int64_t>(v);
  return t;
}

// Yields a number token with the byte value, 0 to 255, so 'A' is 65 and can be used in arithmetic.
// Exactly one character or escape fits; 'ab' is reported as unterminated.
Token readCharacter(std::string_view line, size_t &i, const Location &where) {
  Token t;
  t.kind = TokenKind::Number;
  t.where = where;
  const size_t start = i++;
  if (i >= line.size() || line[i] == '\'') throw CompileError(where, "empty character constant");
  if (line[i] == '\\' && i + 1 < line.size()) {
    ++i;
    t.value = static_cast<unsigned char>(readEscape(line, i, false));
  } else {
    t.value = static_cast<unsigned char>(line[i++]);
  }
  if (i >= line.size() || line[i] != '\'') throw CompileError(where, "unterminated character constant");
  ++i;
  t.text = std::string(line.substr(start, i - start));
  return t;
}

constexpr std::string_view kTwoCharPuncts[] = {"<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "##"};
constexpr std::string_view kOneCharPuncts = ",(){}|&+-~!*/%<>^?:#.;=[]";

}  // namespace

// Each branch moves i forward or throws, so the loop ends. Order matters among the tests, because
// several of them accept the same first character.
std::vector<Token> tokenize(std::string_view line, const Location &where) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if ((c == 'L' || c == 'l') && i + 1 < line.size() && line[i + 1] == '"') {
      // Tested ahead of identifiers, or the L would become a name of its own. Stepping over it
      // puts i on the quote, where readString expects it.
      ++i;
      tokens.push_back(readString(line, i, true, where));
    } else if (isIdentStart(c)) {
      Token t;
      t.kind = TokenKind::Identifier;
      t.where = where;
      const size_t start = i;
      while (i < line.size() && isIdentChar(line[i])) ++i;
      t.text = std::string(line.substr(start, i - start));
      tokens.push_back(std::move(t));
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      tokens.push_back(readNumber(line, i, where));
    } else if (c == '"') {
      tokens.push_back(readString(line, i, false, where));
    } else if (c == '\'') {
      tokens.push_back(readCharacter(line, i, where));
    } else {
      Token t;
      t.kind = TokenKind::Punct;
      t.where = where;
      // Pairs are tried before single characters, so << does not become two < tokens. At the end
      // of the line substr returns one character, which matches no pair.
      for (std::string_view p : kTwoCharPuncts)
        if (line.substr(i, 2) == p) t.text = std::string(p);
      if (t.text.empty() && kOneCharPuncts.find(c) != std::string_view::npos) t.text = std::string(1, c);
      if (t.text.empty()) throw CompileError(where, std::string("unexpected character '") + c + "'");
      i += t.text.size();
      tokens.push_back(std::move(t));
    }
  }
  return tokens;
}

}  // namespace rc
