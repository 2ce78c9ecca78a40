#include "commands/argument_readers.h"

#include <charconv>
#include <cstring>
#include <string>

#include "commands/active_document.h"
#include "commands/cell_tokens.h"
#include "documents/document_table.h"
#include "text/number_or_date.h"
#include "text/expression.h"

inline namespace kv_commands {

namespace {

constexpr int kSkipBlanksBelow = 256;
constexpr size_t kTokenLimit = 128;
constexpr size_t kExpressionSize = 128;

// The text's end L (from 1): the place of its first NUL minus 1.
int32_t TextEnd(const char *text, size_t size) {
  const void *nul = std::memchr(text, '\0', size);
  return nul ? static_cast<int32_t>(static_cast<const char *>(nul) - text) : static_cast<int32_t>(size);
}

// The last non-blank character's position (from 1); 0 when there is none.
int32_t LastNonBlank(const char *text, size_t size) {
  for (size_t i = size; i > 0; --i)
    if (text[i - 1] != ' ' && text[i - 1] != '\0') return static_cast<int32_t>(i);
  return 0;
}

// The scan both readers share. Returns true with the token [first, last) (positions from 1, last exclusive) and
// the position after the token and its terminator; false when the status is already known (0).
struct Token {
  int32_t first = 0;
  int32_t last = 0;
  int32_t next = 0;
};

// Skips blanks and finds an empty argument; status 0 when one is found or the text is used up.
bool SkipToValue(const char *text, int32_t end, int32_t &position, int32_t &status) {
  status = 0;
  if (position < 1 || position > end) return false;
  while (position <= end && position < kSkipBlanksBelow && text[position - 1] == ' ') ++position;
  return position <= end;
}

bool ScanToken(const char *text, int32_t end, int32_t &position, int32_t &status, Token &token) {
  int32_t separator = 0, paren = 0;
  for (int32_t p = position; p <= end && (separator == 0 || paren == 0); ++p) {
    const char c = text[p - 1];
    if (separator == 0 && (c == ',' || c == ' ')) separator = p;
    if (paren == 0 && c == ')') paren = p;
  }
  if (separator == position || paren == position) {
    ++position;
    status = 0;
    return false;
  }
  int32_t stop = end + 1;
  if (separator != 0) stop = separator;
  if (paren != 0 && paren < stop) stop = paren;
  token.first = position;
  token.last = stop;
  token.next = stop <= end ? stop + 1 : end + 1;
  return token.last > token.first;
}

bool ReadHex(const char *digits, size_t count, int32_t &value) {
  if (count != 2 && count != 4 && count != 6 && count != 8) return false;
  uint32_t number = 0;
  for (size_t i = 0; i < count; ++i) {
    const int d = kv_HexDigitValue(digits[i]);
    if (d < 0) return false;
    number = number << 4 | static_cast<uint32_t>(d);
  }
  value = static_cast<int32_t>(number);
  return true;
}

bool ReadDecimal(const char *first, const char *last, int32_t &value) {
  if (first < last && *first == '+') ++first;
  if (first == last || *first == '+') return false;
  int32_t v = 0;
  auto [end, error] = std::from_chars(first, last, v);
  if (error != std::errc() || end != last) return false;
  value = v;
  return true;
}

// The "=" argument: the expression runs to a comma or blank outside parentheses, a ")" that closes more than it
// opened, or the text's end, and holds at most 128 characters.
void ReadExpression(const char *text, int32_t end, int32_t &position, double &value, int32_t &status) {
  char expression[kExpressionSize + 1] = {};
  size_t length = 0;
  int depth = 0;
  int32_t p = position + 1;
  for (; p <= end && length < kExpressionSize; ++p) {
    const char c = text[p - 1];
    if (depth == 0 && (c == ',' || c == ' ')) break;
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) break;
    expression[length++] = c;
  }
  position = p <= end ? p + 1 : end + 1;
  double v = 0.0;
  int ok = 0;
  kv_EvaluateExpression(kv_Document(g_ActiveDocument), expression, v, 0, ok, true);
  if (ok != 1) {
    status = -1;
    return;
  }
  value = v;
  status = 1;
}

}  // namespace

void kv_ReadIntArgument(const char *text, size_t size, int32_t &position, int32_t &value, int32_t &status) {
  // A text without a NUL ends at its last non-blank; one whose NUL comes first is empty (what follows that NUL is
  // left over from earlier texts).
  const int32_t end = std::memchr(text, '\0', size) != nullptr ? TextEnd(text, size) : LastNonBlank(text, size);
  if (!SkipToValue(text, end, position, status)) return;
  Token token;
  if (!ScanToken(text, end, position, status, token)) return;
  const char *first = text + token.first - 1;
  const size_t length = static_cast<size_t>(token.last - token.first);
  int32_t v = 0;
  bool read = false;
  if (length >= 4 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X'))
    read = ReadHex(first + 2, length - 2, v);
  else
    read = ReadDecimal(first, first + (length < kTokenLimit ? length : kTokenLimit), v);
  if (!read) {
    status = -1;
    return;
  }
  value = v;
  position = token.next;
  status = 1;
}

void kv_ReadRealArgument(const char *text, size_t size, int32_t &position, double &value, int32_t &status) {
  const int32_t end = TextEnd(text, size);
  if (!SkipToValue(text, end, position, status)) return;
  if (text[position - 1] == '=') {
    ReadExpression(text, end, position, value, status);
    return;
  }
  Token token;
  if (!ScanToken(text, end, position, status, token)) return;
  size_t length = static_cast<size_t>(token.last - token.first);
  if (length > kTokenLimit) length = kTokenLimit;
  const std::string number(text + token.first - 1, length);
  double v = 0.0;
  if (!kv_ReadNumberOrDate(kv_Document(g_ActiveDocument), number.c_str(), v)) {
    status = -1;
    return;
  }
  value = v;
  position = token.next;
  status = 1;
}

}  // namespace kv_commands
