#include "dde/document_caption.h"

#include <cstdio>
#include <cstring>

#include <winport.h>

#include "dde/topic_handles.h"
#include "documents/document_table.h"
#include "support/window_calls.h"

namespace {

bool Temporary(const char *name, size_t length) {
  return name[0] == '~' && length >= 3 && std::strcmp(name + length - 3, "TMP") == 0;
}

bool CaptionTaken(int n, const char *caption) {
  for (int k = 1; k <= kMaxDocuments; ++k) {
    const PlotDocument *other = kv_Document(k);
    if (k != n && other != nullptr && kv_WindowExists(g_DocumentWindows[k]) &&
        strncmp(other->FileTitle, caption, sizeof other->FileTitle) == 0)
      return true;
  }
  return false;
}

uint32_t Topic(const char *name) {
  const uint32_t handle = HandleToUlong(DdeCreateStringHandleA(g_DdeInstance, name, 0));
  if (handle == 0 && g_DdeInstance != 0)
    winport_log("kv_SetDocumentCaption: no topic handle for \"%s\" (DDE error 0x%X)", name,
                DdeGetLastError(g_DdeInstance));
  return handle;
}

}  // namespace

void kv_SetDocumentCaption(int n, const char *name) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  kv_FreeDocumentTopics(n);
  char caption[sizeof doc->FileTitle];
  const size_t length = strnlen(name, sizeof caption - 1);
  if (length == 0 || doc->NumCurves < 1 || Temporary(name, length)) {
    std::snprintf(caption, sizeof caption, "Plot%d", n);
  } else {
    std::memcpy(caption, name, length);
    caption[length] = '\0';
    for (int counter = 2; CaptionTaken(n, caption) && counter <= kMaxDocuments + 1; ++counter)
      std::snprintf(caption, sizeof caption, "%.*s %d", static_cast<int>(sizeof caption - 5), name, counter);
  }
  std::memcpy(doc->FileTitle, caption, sizeof caption);
  if (g_DdeInstance != 0) {
    char number[16];
    std::snprintf(number, sizeof number, "Doc<%d>", n);
    g_DdeTopicHandles[n + 2] = Topic(doc->FileTitle);
    g_DdeTopicHandles[n + 34] = Topic(number);
  }
  doc->CaptionTick = static_cast<int32_t>(GetTickCount());
  if (kv_WindowExists(g_DocumentWindows[n])) SetWindowTextA(g_DocumentWindows[n], doc->FileTitle);
}
