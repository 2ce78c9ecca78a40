// Saving the active document as a document file (.grf), or as the same text in one zlib stream (.grfz).
#ifndef KORVEX_FILES_DOCUMENT_FILE_H
#define KORVEX_FILES_DOCUMENT_FILE_H

#include <winport.h>

// Writes the active document. use_known_name > 0 lets it use the document's FileName when it has one; in
// command mode the file is the one named in g_FileName. result: 1 written, 0 not. compress: the compressed form.
// The file is written beside its target and moved over it only once complete (and compressed), so a failure
// leaves the old file and the document's changed mark as they were.
void kv_WriteDocumentFile(HWND owner, int use_known_name, int &result, int compress);

#endif
