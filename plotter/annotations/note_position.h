// The stored position of a note that was dragged to a new rectangle.
#ifndef KORVEX_ANNOTATIONS_NOTE_POSITION_H
#define KORVEX_ANNOTATIONS_NOTE_POSITION_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_annotations {

// Stores in the note of document n the position whose anchor point lands where the anchor of the moved rectangle
// now is: plot fractions (character steps beyond the plot) or data values; the window's next drawing lays the note
// out there and the painter moves its push button. A data value whose coordinate lies left of or above the window
// stays as it was; so does the whole position when the plot has no size to divide by. On a 3D view a data-space note
// keeps its depth and moves through the projection the window's last drawing stored; without one it stays.
void kv_PositionNoteWindow(int n, NoteRecord &note, const RECT &moved);

// Places a new note in plot space at the corner of the plot the legend leaves most free: of the top-left, top-right,
// bottom-left and bottom-right corners, the first whose quarter of the plot shares the least area with the legend the
// document's window last drew, anchored at that corner so that the note grows into the plot. Without a legend the
// note stays at the top-left corner.
void kv_PlaceNewNote(const PlotDocument &doc, NoteRecord &note);

}  // namespace kv_annotations

#endif
