/*
 * Puts a document's nodes in X, Y order and, for kinds that get triangulated, merges those at the
 * same place. kv_CheckOverlayingNodes sorts first because the merge compares neighbours only, then
 * marks the duplicates, closes the gaps and updates the counts and labels. Nodes are numbered from
 * 1 in both methods, through a small helper that turns a number into an address.
 */
#include "documents/overlaying_nodes.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "documents/block_records.h"
#include "documents/document_table.h"
#include "support/status_bar.h"

inline namespace kv_documents {

namespace {

bool Before(const double *a, const double *b) { return a[0] < b[0] || (a[0] == b[0] && a[1] < b[1]); }

}  // namespace

void kv_SortNodes(int count, int values_per_node, double *nodes) {
  char status[80];
  std::snprintf(status, sizeof status, "Sorting %d nodes", count);
  kv_ShowStatusMessage(status);
  if (count < 2 || nodes == nullptr) return;
  const size_t k = static_cast<size_t>(values_per_node);
  const size_t bytes = k * sizeof(double);
  auto node = [&](int i) { return nodes + static_cast<size_t>(i - 1) * k; };
  // Room for one node, so values_per_node must not exceed 4.
  double saved[4];
  int l = count / 2 + 1;
  int r = count;
  for (;;) {
    // While l is above 1 the heap is being built from the middle down. After that the largest node
    // goes to the end r, r shrinks, and the node it displaced is sifted down from the top.
    if (l > 1) {
      --l;
      std::memcpy(saved, node(l), bytes);
    } else {
      std::memcpy(saved, node(r), bytes);
      std::memcpy(node(r), node(1), bytes);
      if (--r == 1) {
        std::memcpy(node(1), saved, bytes);
        return;
      }
    }
    int i = l;
    // 64 bits, because doubling a position of 2^30 or more would overflow an int.
    long long j = 2LL * l;
    while (j <= r) {
      if (j < r && Before(node(static_cast<int>(j)), node(static_cast<int>(j + 1)))) ++j;
      if (Before(saved, node(static_cast<int>(j)))) {
        std::memcpy(node(i), node(static_cast<int>(j)), bytes);
        i = static_cast<int>(j);
        j *= 2;
      } else {
        j = r + 1;
      }
    }
    std::memcpy(node(i), saved, bytes);
  }
}

void kv_CheckOverlayingNodes(int document) {
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr || doc->NumNodes <= 1 || doc->PointData == nullptr) return;
  const int kind = doc->DocumentKind;
  const size_t k = kv_ValuesPerNode(kind);
  const int count = doc->NumNodes;
  kv_SortNodes(count, static_cast<int>(k), doc->PointData);
  doc->NumUniqueNodes = count;
  if (!kv_KindTraits(kind).triangulated) return;

  kv_ShowStatusMessage("Checking for overlaying nodes");
  double *nodes = doc->PointData;
  auto node = [&](int i) { return nodes + static_cast<size_t>(i - 1) * k; };
  std::vector<char> dropped;
  try {
    dropped.assign(static_cast<size_t>(count) + 1, 0);
  } catch (const std::bad_alloc &) {
    kv_ShowStatusMessage("");
    return;
  }
  int unique = count;
  int i = 1;
  // With nodes (1,1,5), (1,1,9), (2,0,3), node 2 is marked, node 1 takes Z 9 and unique drops from
  // 3 to 2; the closing-up then moves node 3 to place 2.
  while (i < count) {
    double kept_z = node(i)[2];
    int j = i + 1;
    while (j <= count && node(j)[0] == node(i)[0] && node(j)[1] == node(i)[1]) {
      dropped[static_cast<size_t>(j)] = 1;
      --unique;
      if (node(j)[2] > kept_z) kept_z = node(j)[2];
      ++j;
    }
    if (j > i + 1) {
      node(i)[2] = kept_z;
      i = j;
    } else {
      ++i;
    }
  }
  // Closing up in place keeps the order: each kept node moves to a place at or before its own.
  int to = 1;
  for (int from = 1; from <= count; ++from) {
    if (dropped[static_cast<size_t>(from)] != 0) continue;
    if (to != from) std::memmove(node(to), node(from), k * sizeof(double));
    ++to;
  }
  doc->NumUniqueNodes = unique;
  doc->NumNodes = unique;
  // Sorting and merging have changed the node numbers, so a label's old number could name a
  // different node.
  if (doc->NumPointLabels > 0 && doc->LabelData != nullptr)
    for (int n = 1; n <= doc->NumPointLabels; ++n) doc->LabelData[n - 1].Point = 0;
  kv_ShowStatusMessage("");
}

}  // namespace kv_documents
