// Sorting the nodes of a document's point block and merging nodes that lie on the same X and Y, so that the
// nodes of a scattered document can be triangulated.
#ifndef KORVEX_DOCUMENTS_OVERLAYING_NODES_H
#define KORVEX_DOCUMENTS_OVERLAYING_NODES_H

inline namespace kv_documents {

// Sorts `count` nodes of `values_per_node` (3 or 4) doubles in place, ascending by X and then by Y (a heap sort:
// nodes of equal X and Y keep no particular order). Shows "Sorting %d nodes" in the status bar.
void kv_SortNodes(int count, int values_per_node, double *nodes);

// Document 1..32: sorts its first NumNodes nodes (4 values a node for kind 8, else 3) and sets NumUniqueNodes to
// NumNodes. For kinds 4 and 8 every run of nodes with exactly equal X and Y then becomes its first node carrying
// the largest Z of the run, the nodes left close up at the start of the block, NumNodes and NumUniqueNodes both
// hold their count, and every point label loses its node number. Fewer than two nodes: nothing happens. When the
// working blocks cannot be had the nodes stay sorted and unmerged.
void kv_CheckOverlayingNodes(int document);

}  // namespace kv_documents

#endif
