// Drawing a laid-out note: its fill, frame, text and leader.
#ifndef KORVEX_ANNOTATIONS_NOTE_DRAWING_H
#define KORVEX_ANNOTATIONS_NOTE_DRAWING_H

#include "annotations/note_layout.h"

inline namespace kv_annotations {

// Draws the note in the box its layout gave it. Button-activated and hidden notes, and data-space notes outside the
// axes, are not drawn. Leaves the stock black pen and the null brush selected after a leader.
void kv_DrawNote(const NoteOutput &out, const NoteRecord &note, const RECT &box);

// Draws every note of the chain that has text and a box of this drawing's layout (kv_LayoutNotes), in chain order,
// but the notes that stand for curves' colour keys.
void kv_DrawNotes(const NoteOutput &out);

// The fill of an opaque note or label: its own colour when set, else the plot's, else the window's background.
COLORREF kv_AnnotationBackground(const PlotDocument &doc, int32_t own);

}  // namespace kv_annotations

#endif
