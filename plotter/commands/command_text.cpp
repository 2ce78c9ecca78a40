/*
 * Turns a received command text into the shared buffer g_CommandText and checks its nesting.
 * kv_MakeWorkingCopy must run first, since kv_CheckBrackets reads that buffer up to the end it
 * returned. Both flip a flag at each double quote, so quoted spaces survive and quoted brackets go
 * uncounted.
 */
#include "commands/command_text.h"

#include <cstring>

inline namespace kv_commands {

char g_CommandText[kCommandTextSize];

namespace {

// How far the last working copy reached; the rest of the buffer holds blanks already.
int32_t used = kCommandTextSize;

}  // namespace

char kv_LowerAnsi(char c) {
  const auto u = static_cast<unsigned char>(c);
  // The cast keeps codes from 0x80 up positive where char is signed; 0xD7 is the multiplication
  // sign, which has no lower case.
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 0x20);
  if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 0x10);
  if (u == 0x9F) return static_cast<char>(0xFF);
  return c;
}

int32_t kv_MakeWorkingCopy(const char *text, int32_t length) {
  g_CommandText[0] = '\0';
  if (used > 1) std::memset(g_CommandText + 1, ' ', static_cast<size_t>(used - 1));
  bool quoted = false;
  int32_t out = 0;
  int32_t stretch = -1;  // where the last "[" stands in the working copy while its word is not lower-cased yet
  for (int32_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (c == ' ' && !quoted) continue;
    if (c == '[') stretch = out;
    if (c == '(' && stretch >= 0) {
      // Lower-casing waits for the parenthesis, so [File Open("A B") is stored as [fileopen("A B")
      // with its argument untouched.
      for (int32_t k = stretch; k < out; ++k) g_CommandText[k] = kv_LowerAnsi(g_CommandText[k]);
      stretch = -1;
    }
    g_CommandText[out++] = c;
    if (c == '\0') break;
  }
  used = out > 1 ? out : 1;
  return out > 0 && g_CommandText[out - 1] == '\0' ? out - 1 : -1;
}

const char *kv_CheckBrackets(int32_t end) {
  bool quoted = false;
  int brackets = 0, parentheses = 0;
  for (int32_t i = 0; i < end; ++i) {
    const char c = g_CommandText[i];
    if (c == '"') quoted = !quoted;
    if (quoted || c == '"') continue;
    if (c == '[') {
      if (brackets != 0) return "Unmatched brackets";
      ++brackets;
    } else if (c == ']') {
      --brackets;
      // The text [a(1] stops here, one parenthesis still open.
      if (parentheses != 0) return "Unmatched parentheses";
    } else if (c == '(') {
      ++parentheses;
    } else if (c == ')') {
      --parentheses;
    }
  }
  return nullptr;
}

}  // namespace kv_commands
