// The notes that stand for the colour keys of an XY document's vector curves: ordinary notes of the document linked
// to their curve, which the commands, dialogs and readers keep in step with the vector settings. A drawing writes the
// key's text in the note's place from the settings each time, and never edits the notes.
#ifndef KORVEX_TEXT_KEY_NOTES_H
#define KORVEX_TEXT_KEY_NOTES_H

#include "documents/plot_document.h"

inline namespace kv_text {

// Whether curve c has vectors: an angle curve and a magnitude curve of the document.
bool kv_HasVectors(const PlotDocument &doc, int c);

// Whether the document shows a colour key for curve c: the key is on, and c is a vector curve that is shown and
// supplies no other curve's values.
bool kv_ShowsVectorKey(const PlotDocument &doc, int c);

// Brings the key notes of XY document n in step with its vector settings: a note linked to a curve that lost its
// vectors is deleted, and each curve that shows a key and has no linked note gets one (at a new note's place).
// Notes of curves whose key is switched off or hidden stay, drawn as nothing until it shows again.
void kv_KeepVectorKeyNotes(int n);

}  // namespace kv_text

#endif
