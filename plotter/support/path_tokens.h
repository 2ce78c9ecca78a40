// Path tokens of file names in macros and command arguments: |KORVEXDRIVE| (the program's drive), |KORVEXPATH|
// (the program's folder) and |KORVEXDOCS| (the user's documents folder).
#ifndef KORVEX_SUPPORT_PATH_TOKENS_H
#define KORVEX_SUPPORT_PATH_TOKENS_H

#include <cstddef>

inline namespace kv_support {

// Replaces the first occurrence of each token, in that order, in the name's text. A name that changes is written
// back NUL-terminated (cut to length - 1 characters) and blank-padded.
void kv_ExpandPathTokens(char *name, size_t length);

}  // namespace kv_support

#endif
