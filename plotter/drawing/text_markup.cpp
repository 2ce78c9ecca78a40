/*
 * Turns raw markup into a prepared buffer and decodes the group codes found in it. Preparation
 * copies the text into fixed storage, then rewrites it in place: escaped line breaks first, link
 * constructs second. Each rewrite keeps the length or shortens it, so the buffer cannot overflow
 * after the initial length check. Reading a group code is independent of that buffer and keeps no
 * state.
 */
#include "drawing/text_markup.h"

#include <cstring>
#include <string_view>

#include "support/text_utils.h"

inline namespace kv_drawing {

namespace {

// Removes count characters at pos of out.Text.
void Erase(PreparedText &out, int pos, int count) {
  // The extra 1 carries the terminating NUL along; memmove is needed because the two ranges
  // overlap.
  std::memmove(out.Text + pos, out.Text + pos + count, out.Length - pos - count + 1);
  out.Length -= count;
}

int Find(const PreparedText &out, std::string_view what, int from) {
  std::string_view text(out.Text, out.Length);
  const size_t at = text.find(what, from);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// "[run=" TARGET "]" TEXT "[/run]" becomes "{\l" TEXT "}"; the first construct without its ends stops the work.
void ConvertLinks(PreparedText &out) {
  int from = 0;
  for (;;) {
    const int start = Find(out, "[run=", from);
    if (start < 0) return;
    const int close = Find(out, "]", start + 5);
    if (close < 0) return;
    const int end = Find(out, "[/run]", close + 1);
    if (end < 0) return;
    // No bound check is needed: a conversion uses up at least 12 characters ("[run=", "]" and
    // "[/run]"), so 1024 characters give at most 85 links, and Links has 94 entries.
    MarkupLink &link = out.Links[out.LinkCount++];
    link.Offset = start;
    const int targetLength = std::min(close - (start + 5), kLinkTargetSize - 1);
    std::memcpy(link.Target, out.Text + start + 5, targetLength);
    link.Target[targetLength] = '\0';
    // The tail is shortened before the head, because removing the head first would shift the
    // position held in end.
    Erase(out, end + 1, 5);  // "[/run]" -> "}"
    out.Text[end] = '}';
    const int head = close + 1 - start;  // "[run=" TARGET "]" -> "{\l"
    Erase(out, start + 3, head - 3);
    std::memcpy(out.Text + start, "{\\l", 3);
    // Searching resumes at the new group, so a construct inside its text is converted too, and the
    // offsets in Links keep rising.
    from = start;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int kv_PrepareFormattedText(const char *text, size_t size, PreparedText &out) {
  out.Length = 0;
  out.LinkCount = 0;
  const int length = kv_TextLength(text, size);
  // The limit is tested before the copy, which keeps the text and its NUL within out.Text. After a
  // 0 return out.Text has not been written.
  if (length <= 0 || length > kMaxFormattedText) return 0;
  std::memcpy(out.Text, text, length);
  out.Text[length] = '\0';
  out.Length = length;
  // A run of backslashes before n ends as one backslash and n.
  for (int at = Find(out, "\\\\n", 0); at >= 0; at = Find(out, "\\\\n", at > 0 ? at - 1 : 0)) Erase(out, at + 1, 1);
  // The escape and CR LF are both two characters long, so the replacement moves nothing.
  for (int at = Find(out, "\\n", 0); at >= 0; at = Find(out, "\\n", at + 2)) std::memcpy(out.Text + at, "\r\n", 2);
  ConvertLinks(out);
  return 1;
}

GroupOpening kv_ReadGroupOpening(const char *text, int length) {
  if (length < 1) return {kNoStyle, -1, 0};
  switch (text[0]) {
    case 'd': return {kSubscript, -1, 1};
    case 'u': return {kSuperscript, -1, 1};
    case 's': return {kSymbolFont, -1, 1};
    case '_': return {kUnderline, -1, 1};
    case 'b': return {kBold, -1, 1};
    case 'i': return {kItalic, -1, 1};
    case '2': return {kDoubleSize, -1, 1};
    case 'o': return {kOverline, -1, 1};
    case 'l': return {kLinkGroup, -1, 1};
    case 'h': return {kHalfSize, -1, 1};
    case 'q': return {kRadical, -1, 1};
    case '.': return {kDotAccent, -1, 1};
    case ':': return {kDoubleDotAccent, -1, 1};
    case 'w':
      if (length >= 2 && text[1] >= '1' && text[1] <= '3') return {kWingdings1 + (text[1] - '1'), -1, 2};
      return {kNoStyle, -1, 1};
    case 'c': {
      // The letter and six digits must all be present; otherwise just the letter is taken and the
      // rest stays text. Colour 0 is a valid value, hence -1 for none.
      if (length < 7) return {kColour, -1, 1};
      long value = 0;
      for (int i = 1; i <= 6; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return {kColour, -1, 1};
        value = value * 16 + digit;
      }
      return {kColour, value, 7};
    }
    default: return {kNoStyle, -1, 1};
  }
}

}  // namespace kv_drawing
