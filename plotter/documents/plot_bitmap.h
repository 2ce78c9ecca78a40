// The cached plot bitmap of a document window.
#ifndef KORVEX_DOCUMENTS_PLOT_BITMAP_H
#define KORVEX_DOCUMENTS_PLOT_BITMAP_H

inline namespace kv_documents {

// Deletes the cached plot bitmap of document n (1..32) and clears the size its window keeps (window word 8).
void kv_FreePlotBitmap(int n);

}  // namespace kv_documents

#endif
