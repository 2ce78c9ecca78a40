/*
 * Keeps the active document's number in step with opening and closing.
 */
#include "commands/active_document.h"

#include "documents/document_request.h"

inline namespace kv_commands {

int g_ActiveDocument = 0;

int kv_GetOrCreateActiveDocument(int curve_capacity, int curve_points) {
  const int got = kv_GetOrCreateDocument(g_ActiveDocument, curve_capacity, curve_points);
  // A nonzero high word marks a newly opened document, whose number is the low word.
  if (got >> 16 != 0) g_ActiveDocument = got & 0xFFFF;
  return got;
}

void kv_CloseNewActiveDocument(int n) {
  kv_CloseNewDocument(n);
  if (g_ActiveDocument == n) g_ActiveDocument = 0;
}

}  // namespace kv_commands
