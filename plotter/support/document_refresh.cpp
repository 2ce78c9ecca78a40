/*
 * Forwards a redraw request to the registered routine, or logs the request and returns while the
 * pointer is still null.
 */
#include "support/document_refresh.h"

#include <winport.h>

inline namespace kv_support {

void (*g_RefreshDocumentRoutine)(int document) = nullptr;

void kv_RefreshDocument(int document) {
  if (g_RefreshDocumentRoutine == nullptr) {
    winport_log("Document %d is not redrawn: no document painter is registered", document);
    return;
  }
  g_RefreshDocumentRoutine(document);
}

}  // namespace kv_support
