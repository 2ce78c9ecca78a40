// What a routine that may not change them (a drawing) reads of the documents folder's program-wide state: by value,
// or const.
#ifndef KORVEX_DOCUMENTS_DOCUMENT_READS_H
#define KORVEX_DOCUMENTS_DOCUMENT_READS_H

#include <winport.h>

#include "documents/program_settings.h"

inline namespace kv_documents {

// The window of document n (g_DocumentWindows); nullptr outside 1..kMaxDocuments.
HWND kv_DocumentWindow(int n);
// The program-wide settings (g_ProgramSettings).
const ProgramSettings &kv_ProgramSettings();

}  // namespace kv_documents

#endif
