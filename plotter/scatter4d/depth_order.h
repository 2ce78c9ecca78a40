// The far-to-near order of the nodes of a 3D scatter plot.
#ifndef KORVEX_SCATTER4D_DEPTH_ORDER_H
#define KORVEX_SCATTER4D_DEPTH_ORDER_H

#include <cstddef>
#include <cstdint>

inline namespace kv_scatter4d {

// A node (i of data set s, both from 1) with its depth in the view (larger is nearer) and what its drawing needs:
// its device point and palette slot, the slot -1 when it is not drawn.
struct DepthEntry {
  double key;
  int32_t i, s;
  int32_t x, y, slot;
};

// In-place heap sort by ascending key with strict comparisons: the farthest node first. Entries of equal depth end
// in the order the heap leaves them (of two equal entries, the first ends last), so drawings repeat exactly.
void kv_HeapSortByKey(DepthEntry *order, size_t count);

}  // namespace kv_scatter4d

#endif
