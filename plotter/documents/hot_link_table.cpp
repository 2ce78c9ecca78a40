/*
 * Holds the program's one link table, created on first use, and closes the gap when an entry is
 * removed.
 */
#include "documents/hot_link_table.h"

#include <algorithm>

inline namespace kv_documents {

HotLinkTable &kv_HotLinks() {
  static HotLinkTable table;
  return table;
}

void kv_RemoveHotLink(int i) {
  HotLinkTable &t = kv_HotLinks();
  if (i < 1 || i > t.Count) return;
  std::copy(t.Links + i + 1, t.Links + t.Count + 1, t.Links + i);
  t.Links[t.Count] = HotLink{};
  --t.Count;
}

}  // namespace kv_documents
