// The note controls of the NOTE dialog: one note shown in them and stored back, the note list, and the controls
// enabled while the document has a note.
#ifndef KORVEX_NOTEDIALOGS_NOTE_FIELDS_H
#define KORVEX_NOTEDIALOGS_NOTE_FIELDS_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_notedialogs {

// Fills the controls from the note; values per point of 3 or more show the Z fields.
void kv_NoteDlgShowNote(HWND dialog, PlotDocument &doc, const NoteRecord &note, int valuesPerPoint);

// Stores the controls into the note with that handle (nothing for 0). An empty caption stays empty and the button
// is neither shown nor hidden.
void kv_NoteDlgStoreNote(HWND dialog, PlotDocument &doc, uint32_t handle, int valuesPerPoint);

// Refills the list: one entry per note of document n, in chain order.
void kv_NoteDlgFillList(HWND dialog, int n);

// Enables (on) or disables the note controls.
void kv_NoteDlgEnable(HWND dialog, bool on, int valuesPerPoint);

// Checks the alignment button of the note's Flags (centred, right, else left).
void kv_NoteDlgCheckAlignment(HWND dialog, int32_t flags);

// Tab stops of the text field every tab_stops average characters (none for 0 or less).
void kv_NoteDlgTabStops(HWND dialog, int32_t tab_stops);

// The colour that stands for Background -1: the copy's plot background, else its window background, else the
// system window colour.
int32_t kv_NoteDefaultBackground(const PlotDocument &scratch);

}  // namespace kv_notedialogs

#endif
