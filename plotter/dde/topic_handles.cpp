#include "dde/topic_handles.h"

#include "documents/plot_document.h"

DWORD g_DdeInstance = 0;
uint32_t g_DdeTopicHandles[67] = {};

namespace {

void FreeTopic(uint32_t &handle) {
  if (handle == 0) return;
  if (!DdeFreeStringHandle(g_DdeInstance, kv_HandleFrom<HSZ>(handle)))
    winport_log("kv_FreeDocumentTopics: string handle %u not freed (DDE error 0x%X)", handle,
                DdeGetLastError(g_DdeInstance));
  handle = 0;
}

}  // namespace

void kv_FreeDocumentTopics(int n) {
  if (n < 1 || n > kMaxDocuments) return;
  FreeTopic(g_DdeTopicHandles[n + 2]);
  FreeTopic(g_DdeTopicHandles[n + 34]);
}
