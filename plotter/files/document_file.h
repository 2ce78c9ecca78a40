// Saving a document as a document file (.grf), or as the same text in one zlib stream (.grfz).
#ifndef KORVEX_FILES_DOCUMENT_FILE_H
#define KORVEX_FILES_DOCUMENT_FILE_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_files {

// Compresses the file source into the file target at the level (0..9): 0 done, else a code of
// kv_CompressionErrorText. The program's compressor is the utility library's def.
using DocumentCompressor = int (*)(const char *source, const char *target, int level);

// Writes document n. use_known_name > 0 lets it use the document's FileName when it has one; in command mode the
// file is the one named in FileName. result: 1 written, 0 not. compress: the compressed form.
void kv_WriteDocumentFile(HWND owner, int n, int use_known_name, int &result, int compress);

// Writes the document, whichever it is, into the file target: the saving rules are applied to it, then its text
// is written beside the target (compressed with the compressor for the compressed form) and moved over the target
// once complete, so a failure leaves the old file and the document's changed mark as they were. 1 written (the
// changed mark cleared), 0 after a reported failure.
int kv_SaveDocument(HWND owner, PlotDocument &doc, const char *target, bool compress, DocumentCompressor compressor);

}  // namespace kv_files

#endif
