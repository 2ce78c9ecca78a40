#include "documents/hot_link_table.h"

#include <algorithm>

HotLink g_HotLinks[kMaxHotLinks + 1];
int g_HotLinkCount = 0;

void kv_RemoveHotLink(int i) {
  if (i < 1 || i > g_HotLinkCount) return;
  std::copy(g_HotLinks + i + 1, g_HotLinks + g_HotLinkCount + 1, g_HotLinks + i);
  g_HotLinks[g_HotLinkCount] = HotLink{};
  --g_HotLinkCount;
}
