// The settings keyword section of a document file.
#ifndef KORVEX_FILES_SETTINGS_KEYWORDS_H
#define KORVEX_FILES_SETTINGS_KEYWORDS_H

#include "documents/plot_document.h"
#include "files/document_unit.h"

inline namespace kv_files {

// Writes the keyword section of the document, in its fixed order, ending with the line "Stop"; file_name is the
// document file's name (picture paths in its folder are written without the folder). Returns 0, or the I/O status
// of the first line that could not be written (nothing after it is written).
int kv_WriteSettingsKeywords(DocumentUnit &unit, const PlotDocument &doc, const char *file_name);

}  // namespace kv_files

#endif
