// The colour keys of an XY document's vector curves as its document file keeps them: notes linked to their curves.
#ifndef KORVEX_FILES_SAVED_KEY_NOTES_H
#define KORVEX_FILES_SAVED_KEY_NOTES_H

#include <vector>

#include "documents/plot_document.h"

inline namespace kv_files {

// The keys the document shows (none for a document other than XY), measured on the screen as its window shows them.
std::vector<NoteRecord> kv_SavedKeyNotes(const PlotDocument &doc);

}  // namespace kv_files

#endif
