// The Paste command's body: the clipboard's table (its HTML table when it holds one) into new curves.
#ifndef KORVEX_DDE_PASTE_DATA_H
#define KORVEX_DDE_PASTE_DATA_H

#include <winport.h>

inline namespace kv_dde {

// Pastes the clipboard's table into new curves of the active document, which the caller has made an XY document,
// and takes the clipboard's link source. 1 when at least one curve was added, else 0 after its message (window
// owns the boxes). A pasted copy of one of the document's own curves is named "Copy of ..."; a document whose first
// curves these are is named "ClipboardData".
int kv_PasteData(HWND window);

}  // namespace kv_dde

#endif
