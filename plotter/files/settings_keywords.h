// The settings keyword section of a document file.
#ifndef KORVEX_FILES_SETTINGS_KEYWORDS_H
#define KORVEX_FILES_SETTINGS_KEYWORDS_H

#include "files/document_unit.h"

// Writes the keyword section of the active document, in its fixed order, ending with the line "Stop". Returns 0,
// or the I/O status of the first line that could not be written (nothing after it is written).
int kv_WriteSettingsKeywords(DocumentUnit &unit);

#endif
