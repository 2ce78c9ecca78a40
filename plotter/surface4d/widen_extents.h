// Settling a document's data extents before it is drawn or written: the extents are computed, and an extent whose
// low and high are equal is widened by the rules of its scale.
#ifndef KORVEX_SURFACE4D_WIDEN_EXTENTS_H
#define KORVEX_SURFACE4D_WIDEN_EXTENTS_H

inline namespace kv_surface4d {

// Computes the extents of document `document` and widens the equal X,
// Y and (independent axes) second Y extents. ExtentsState becomes -1 when an extent was widened, else 1 when it
// was 0. Document 0, or a number without a document, does nothing.
void kv_WidenEqualExtents(int document);

}  // namespace kv_surface4d

#endif
