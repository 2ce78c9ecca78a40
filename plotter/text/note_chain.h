// Walking, appending to and removing from a document's note chain, and the note's push button.
#ifndef KORVEX_TEXT_NOTE_CHAIN_H
#define KORVEX_TEXT_NOTE_CHAIN_H

#include <cstdint>
#include <functional>

#include "documents/plot_document.h"

inline namespace kv_text {

constexpr int kNoteButtonId = 4392;

// The procedure every note button is subclassed with (the frame's, set at start-up), and the button class's own,
// to which it passes what it leaves.
extern WNDPROC g_NoteSubclassRoutine;
extern WNDPROC g_NoteButtonProc;
// The note whose menu was opened last; the frame's note commands act on it and clear it. 0 none.
extern uint32_t g_MenuNote;

// Calls visit with each note of the document and its handle, in chain order; a const record's notes are const.
void kv_ForEachNote(PlotDocument &doc, const std::function<void(NoteRecord &, uint32_t)> &visit);
void kv_ForEachNote(const PlotDocument &doc, const std::function<void(const NoteRecord &, uint32_t)> &visit);

// A note as a new one stands: zero-filled but for TabStops 8, Background -1 and ButtonText "Note"; at the plot's
// top-left corner, in no chain.
NoteRecord kv_NewNoteRecord();

// Whether the note stands for the colour key of a curve of an XY document (it is linked to one of its curves): the
// drawing draws the key in its place from the curve's vector settings, never the note's own text.
bool kv_IsCurveKeyNote(const PlotDocument &doc, const NoteRecord &note);

// Appends a zero-filled note to document n's chain (TabStops 8, Background -1, ButtonText "Note") with its hidden
// push button "Note" in the document's window when the document has one. Returns the new note count, with the
// note's memory handle in handle, or 0 when the note cannot be allocated (nothing appended).
int kv_AddNote(int n, uint32_t &handle, int &count);

// Unlinks the note from the document's chain, renumbers the notes after it and frees it; its windows are destroyed
// when destroy_windows is set.
void kv_RemoveNote(PlotDocument &doc, uint32_t handle, bool destroy_windows);

// Deletes one note of document n: its pop-up and button are destroyed, the notes after it renumbered, its record
// freed. The interpreter's current note is forgotten when it is this one.
void kv_DeleteNote(int n, uint32_t handle);

// The handle of note number k of document n (1 = the first of the chain); 0 when there is no such note.
uint32_t kv_FindNote(int n, int k);

// The note record of a chain handle, or nullptr. The block stays locked; the chain's blocks are movable only in name.
NoteRecord *kv_NoteAt(uint32_t handle);

// Sizes the note's push button to its caption (ButtonText up to its NUL, three average characters more) and
// captions it.
void kv_SizeNoteButton(const NoteRecord &note);

// Shows or hides the note's push button.
void kv_ShowNoteButton(const NoteRecord &note, bool show);

}  // namespace kv_text

#endif
