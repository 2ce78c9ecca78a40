// The cached plot bitmap of a document window.
#ifndef KORVEX_PAINTER_PLOT_BITMAP_H
#define KORVEX_PAINTER_PLOT_BITMAP_H

inline namespace kv_painter {

// Deletes the cached plot bitmap of document n (1..32) and clears the size its window keeps (window word 8).
void kv_FreePlotBitmap(int n);

}  // namespace kv_painter

#endif
