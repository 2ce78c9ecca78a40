/*
 * Releases a document's two DDE string handles and zeroes their slots, so a repeated call does
 * nothing.
 */
#include "dde/topic_handles.h"

#include "dde/dde_names.h"
#include "documents/plot_document.h"

inline namespace kv_dde {

namespace {

void FreeTopic(uint32_t &handle) {
  if (handle == 0) return;
  if (!DdeFreeStringHandle(kv_Dde().Instance, kv_HandleFrom<HSZ>(handle)))
    winport_log("kv_FreeDocumentTopics: string handle %u not freed (DDE error 0x%X)", handle,
                DdeGetLastError(kv_Dde().Instance));
  // Cleared even after a refusal, so the same handle is not tried again.
  handle = 0;
}

}  // namespace

void kv_FreeDocumentTopics(int n) {
  if (n < 1 || n > kMaxDocuments) return;
  FreeTopic(kv_Dde().TopicHandles[n + 2]);
  FreeTopic(kv_Dde().TopicHandles[n + 34]);
}

}  // namespace kv_dde
