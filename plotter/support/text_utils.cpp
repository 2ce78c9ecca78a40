/*
 * Measures, compacts, joins, scans and reads text in character buffers whose length is passed in.
 * Routines that need the text's end look for the NUL only within that length, because strlen could
 * run past a buffer that has none. The routines share no state, and they change the caller's
 * buffer directly or fill a separate one.
 */
#include "support/text_utils.h"

#include <algorithm>
#include <cstring>
#include <string>

inline namespace kv_support {

// Blanks before a NUL count, while trailing blanks of a buffer without one do not: "ab" and two
// blanks filling 4 places give 2, but "ab", a blank and a NUL give 3.
int kv_TextLength(const char *text, size_t length) {
  const void *nul = std::memchr(text, '\0', length);
  if (nul != nullptr) return static_cast<int>(static_cast<const char *>(nul) - text);
  size_t end = length;
  while (end > 0 && text[end - 1] == ' ') --end;
  return static_cast<int>(end);
}

void kv_RemoveBlanks(char *text, size_t length) {
  size_t count = std::min<size_t>(static_cast<size_t>(kv_TextLength(text, length)), 1024);
  std::string kept;
  for (size_t i = 0; i < count; ++i)
    if (text[i] != ' ') kept += text[i];
  std::memset(text, ' ', length);
  size_t n = std::min(kept.size(), length);
  std::memcpy(text, kept.data(), n);
  // A full buffer without blanks leaves no room for a NUL; its text then ends with the buffer.
  if (n < length) text[n] = '\0';
}

void kv_JoinText(const char *first, size_t first_length, const char *second, size_t second_length, char *out,
                 size_t out_length) {
  const void *first_nul = std::memchr(first, '\0', first_length);
  size_t first_text = first_nul ? static_cast<size_t>(static_cast<const char *>(first_nul) - first) : first_length;
  bool second_has_nul = std::memchr(second, '\0', second_length) != nullptr;
  std::string joined;
  // The second buffer goes in whole, its NUL and padding included, but only if it has a NUL.
  // Without one the first buffer is copied whole, or a single NUL if the first text is empty too.
  if (first_text > 0 && second_has_nul)
    joined.assign(first, first_text).append(second, second_length);
  else if (first_text > 0)
    joined.assign(first, first_length);
  else if (second_has_nul)
    joined.assign(second, second_length);
  else
    joined.assign(1, '\0');
  std::memset(out, ' ', out_length);
  std::memcpy(out, joined.data(), std::min(joined.size(), out_length));
}

int kv_CountCommas(int length, const char *text) {
  // A negative length would put the end of the counted range before its start.
  if (length < 1) return 0;
  return static_cast<int>(std::count(text, text + length, ','));
}

int kv_CountLineBreaks(int length, const char *text) {
  int count = 0;
  for (int i = 0; i + 1 < length; ++i) {
    if (text[i] != '\\') continue;
    if (text[i + 1] == 'n') ++count;
    // In backslash, backslash, n the first two are passed over together, so the n stands alone and
    // is not counted.
    ++i;  // a doubled backslash or an escape is one unit
  }
  return count;
}

int kv_FindLineBreak(int length, const char *text) {
  if (length < 2) return 0;
  for (int i = 0; i + 1 < length && text[i] != '\0'; ++i) {
    if (text[i] != '\\') continue;
    // An escape at text[4] gives 5, which leaves 0 free to mean none.
    if (text[i + 1] == 'n') return i + 1;
    ++i;
  }
  return 0;
}

int kv_ReadTextLine(char *buffer, int length, std::FILE *file) {
  std::memset(buffer, ' ', static_cast<size_t>(std::max(length, 0)));
  int stored = 0;
  // When the buffer fills up first, the rest of the line stays in the file for the next call.
  while (stored < length) {
    int c = std::fgetc(file);
    if (c == EOF || c == '\n') break;
    // CR LF and a lone CR both end the line; any other character after the CR belongs to the next
    // line and is put back.
    if (c == '\r') {
      int next = std::fgetc(file);
      if (next != '\n' && next != EOF) std::ungetc(next, file);
      break;
    }
    buffer[stored++] = static_cast<char>(c);
  }
  return stored;
}

void kv_TrimLeadingBlanks(char *text, size_t length) {
  const char *end = static_cast<const char *>(std::memchr(text, '\0', length));
  if (end == nullptr) return;
  size_t first = 0;
  while (text + first < end && text[first] == ' ') ++first;
  if (first == 0) return;
  // The extra 1 takes the NUL along: two blanks and "ab" move 4 - 2 + 1 = 3 bytes.
  std::memmove(text, text + first, static_cast<size_t>(end - text) - first + 1);
}

void kv_SqueezeBlanks(char *text, size_t length) {
  const char *nul = static_cast<const char *>(std::memchr(text, '\0', length));
  size_t last = nul != nullptr ? static_cast<size_t>(nul - text) : length;
  while (last > 0 && text[last - 1] == ' ') --last;
  size_t out = 0;
  for (size_t i = 0; i < last; ++i) {
    // Comparing with the last character kept, not the last one read, leaves one blank of each run,
    // also at the start.
    if (text[i] == ' ' && out > 0 && text[out - 1] == ' ') continue;
    text[out++] = text[i];
  }
  // The rest (trailing blanks, the NUL and what follows it) moves left; the freed places at the end are blanks.
  const size_t removed = last - out;
  // For "a", two blanks, "b" and a NUL in 6 places, last is 4 and out is 3: two bytes move left by
  // one and the last place becomes a blank.
  std::memmove(text + out, text + last, length - last);
  std::memset(text + length - removed, ' ', removed);
}

}  // namespace kv_support
