// The lines of a note's text in a document file.
#ifndef KORVEX_FILES_NOTE_TEXT_H
#define KORVEX_FILES_NOTE_TEXT_H

#include <string>
#include <vector>

inline namespace kv_files {

// The text up to its NUL, with each backslash-n taken as a line break, cut at every CR LF: every piece but the
// last ends with the two characters backslash and n.
std::vector<std::string> kv_NoteTextLines(const char *text, size_t size);

}  // namespace kv_files

#endif
