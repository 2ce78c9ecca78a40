#include "dde/topic_handles.h"

uint32_t g_DdeTopicHandles[67] = {};

// The DDE layer is not in place yet; no string handle has been created, so marking the entries absent suffices.
void kv_FreeDocumentTopics(int n) {
  if (n < 1 || n > 32) return;
  g_DdeTopicHandles[n + 2] = 0;
  g_DdeTopicHandles[n + 34] = 0;
}
