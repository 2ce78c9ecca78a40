// Line breaks of the document's fixed-length texts.
#ifndef KORVEX_FILES_LINE_BREAKS_H
#define KORVEX_FILES_LINE_BREAKS_H

#include <cstddef>

inline namespace kv_files {

// In place, replaces each CR LF or lone LF of the text by the two characters backslash and n (flag 1) or by one
// blank (flag 0). A text of at most one character without its trailing blanks is left alone. The text keeps its field: a longer result is cut at the field's end; a NUL-terminated text
// stays NUL-terminated when there is room, a blank-padded one is padded again.
void kv_ConvertLineBreaks(char *text, size_t size, int flag);
template <size_t N>
void kv_ConvertLineBreaks(char (&text)[N], int flag) {
  kv_ConvertLineBreaks(text, N, flag);
}

// As kv_ConvertLineBreaks with flag 1, but a text of one line break alone gets the escape as well: for texts that
// become lines of a file, where a line break would end the line early.
void kv_EscapeEveryLineBreak(char *text, size_t size);

}  // namespace kv_files

#endif
