// The notes a settings file brings: appended to the document's chain, then the chain cleaned of duplicates and of
// older automatic notes of the same curve.
#ifndef KORVEX_FILES_SETTINGS_NOTES_H
#define KORVEX_FILES_SETTINGS_NOTES_H

#include <vector>

#include "documents/plot_document.h"

inline namespace kv_files {

// Appends the notes to document n (reading stops when one cannot be allocated), shows the buttons of button notes
// that are not hidden, and cleans the chain.
void kv_AddSettingsNotes(int n, const std::vector<NoteRecord> &notes);

}  // namespace kv_files

#endif
