// The far-to-near order of the nodes of a 3D scatter plot.
#ifndef KORVEX_SCATTER4D_DEPTH_ORDER_H
#define KORVEX_SCATTER4D_DEPTH_ORDER_H

#include <cstddef>
#include <cstdint>

// A node (i of data set s, both from 1) with its depth in the view; larger is nearer.
struct DepthEntry {
  double key;
  int32_t i, s;
};

// In-place heap sort by ascending key with strict comparisons: the farthest node first. Entries of equal depth end
// in the order the heap leaves them (of two equal entries, the first ends last), so drawings repeat exactly.
void kv_HeapSortByKey(DepthEntry *order, size_t count);

#endif
