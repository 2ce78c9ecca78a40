// The document that new data go into: the command's document while it is empty, else a new document with a window.
#ifndef KORVEX_DOCUMENTS_DOCUMENT_REQUEST_H
#define KORVEX_DOCUMENTS_DOCUMENT_REQUEST_H

#include <winport.h>

inline namespace kv_documents {

// Makes the window of document n (1..32) and returns it, or nullptr when it cannot. The frame registers it at
// start-up; until then documents are made without windows, and each such document is logged.
extern HWND (*g_CreateDocumentWindowRoutine)(int n);

// The document to fill: its number in the low 16 bits and 1 in the high 16 bits when a new document was opened.
// Its X and Y blocks are made anew when their sizes differ from curve_capacity curves of curve_points points or it
// has none (0 when that fails). Document `current` (the one the command works on) is reused when it holds no
// curves, and it becomes an XY document. Otherwise a minimised frame is restored and a free or empty slot is taken,
// its window made when it has none.
// No slot free: "Too many document windows are already open..." (string 133) and 0. Both cases mark the document
// unchanged.
int kv_GetOrCreateDocument(int current, int curve_capacity, int curve_points);

// Says that no document slot is free: in a box over the frame, or, while the frame is hidden, in the error log
// (nobody sees a box there, and its loop would turn away the other clients served meanwhile).
void kv_ReportNoDocumentSlot();

// Closes a document that kv_GetOrCreateDocument opened: its MDI window is destroyed through the MDI client, which
// releases the document; a document without such a window is released here.
void kv_CloseNewDocument(int n);

}  // namespace kv_documents

#endif
