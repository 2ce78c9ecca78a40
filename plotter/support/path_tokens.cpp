/*
 * Expands path tokens inside a fixed-length name buffer. The text is copied out, the substitutes
 * come from the program setup, and the buffer is rewritten only after a match, so the setup must
 * be handed down first.
 */
#include "support/path_tokens.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <winport.h>

#include "support/program_setup.h"
#include "support/text_utils.h"

inline namespace kv_support {

namespace {

bool ReplaceFirst(std::string &text, const std::string &token, const std::string &substitute) {
  size_t at = text.find(token);
  if (at == std::string::npos) return false;
  text.replace(at, token.size(), substitute);
  return true;
}

}  // namespace

void kv_ExpandPathTokens(char *name, size_t length) {
  if (length == 0) return;
  char drive[_MAX_DRIVE];
  char dir[_MAX_DIR];
  _splitpath(kv_Setup().ModulePath, drive, dir, nullptr, nullptr);
  std::string text(name, static_cast<size_t>(kv_TextLength(name, length)));
  bool changed = ReplaceFirst(text, "|KORVEXDRIVE|", drive);
  // The |= still runs each replacement after an earlier one has matched.
  changed |= ReplaceFirst(text, "|KORVEXPATH|", std::string(drive) + dir);
  changed |= ReplaceFirst(
      text, "|KORVEXDOCS|",
      std::string(kv_Setup().UserDocumentsFolder, static_cast<size_t>(kv_TextLength(kv_Setup().UserDocumentsFolder))));
  // Without a token the buffer keeps its bytes, whatever follows the text included.
  if (!changed) return;
  // The name keeps its NUL: a result longer than the buffer is cut, never left unterminated.
  size_t kept = std::min(text.size(), length - 1);
  std::memset(name, ' ', length);
  std::memcpy(name, text.data(), kept);
  name[kept] = '\0';
}

}  // namespace kv_support
