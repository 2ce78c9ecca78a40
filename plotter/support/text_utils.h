// Text routines for the program's fixed-length character buffers: a text ends at its first NUL, or, without a
// NUL, at its last non-blank character.
#ifndef KORVEX_SUPPORT_TEXT_UTILS_H
#define KORVEX_SUPPORT_TEXT_UTILS_H

#include <cstddef>
#include <cstdio>

inline namespace kv_support {

int kv_TextLength(const char *text, size_t length);
template <size_t N>
int kv_TextLength(const char (&text)[N]) {
  return kv_TextLength(text, N);
}

// Removes every blank in place (at most 1024 characters taken); the result gets a NUL and blank padding.
void kv_RemoveBlanks(char *text, size_t length);

// out := first's text followed by the whole second buffer (see the rules in the source); blank-padded or cut.
void kv_JoinText(const char *first, size_t first_length, const char *second, size_t second_length, char *out,
                 size_t out_length);

int kv_CountCommas(int length, const char *text);
// Line-break escapes (backslash, n) among the first length characters; a doubled backslash is one unit.
int kv_CountLineBreaks(int length, const char *text);
// 1-based position of the first escape's backslash before position length, stopping at a NUL; 0 when none.
int kv_FindLineBreak(int length, const char *text);

// Removes the leading blanks of a NUL-terminated text in place (nothing for a text without a NUL in length).
void kv_TrimLeadingBlanks(char *text, size_t length);
// Reduces each run of blanks before the text's last non-blank character to one blank, in place: the rest of the
// buffer (its NUL included) moves left and the freed places at its end become blanks.
void kv_SqueezeBlanks(char *text, size_t length);

// Reads up to length characters of a line into the blank-filled buffer; returns the characters stored.
int kv_ReadTextLine(char *buffer, int length, std::FILE *file);

}  // namespace kv_support

#endif
