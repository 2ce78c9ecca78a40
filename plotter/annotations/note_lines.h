// The lines of a note's text as they are laid out and drawn.
#ifndef KORVEX_ANNOTATIONS_NOTE_LINES_H
#define KORVEX_ANNOTATIONS_NOTE_LINES_H

#include <functional>

#include "annotations/note_layout.h"

inline namespace kv_annotations {

// Measures (draw 0) or draws (draw 1) the lines of the note's text in the Note font and colour. The text ends at its
// first NUL (without one, at its last non-blank) and breaks at each CR, the character after it skipped; each line
// has its text variables put in. A line stands at pen + (shift.x, -shift.y) with the horizontal alignment mode;
// then pen moves down (a vertical note: right) by the line's height, by one Note line for an empty line. visit
// gets the pen where each line that is not empty stood, and the line's size.
void kv_NoteLines(const NoteOutput &out, const NoteRecord &note, POINT &pen, POINT shift, int mode, int draw,
                  const std::function<void(POINT, SIZE)> &visit);

}  // namespace kv_annotations

#endif
