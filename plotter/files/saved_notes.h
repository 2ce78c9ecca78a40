// The notes of a document as its files keep them: the notes of its chain, and the colour keys of an XY document's
// vector curves as notes linked to their curves.
#ifndef KORVEX_FILES_SAVED_NOTES_H
#define KORVEX_FILES_SAVED_NOTES_H

#include <vector>

#include "documents/plot_document.h"

inline namespace kv_files {

// The notes in chain order, a colour key in the place of the first note linked to its curve (with the key's text),
// the other keys after them. The keys are measured on the screen, as the document window shows them.
std::vector<NoteRecord> kv_SavedNotes(const PlotDocument &doc);

}  // namespace kv_files

#endif
