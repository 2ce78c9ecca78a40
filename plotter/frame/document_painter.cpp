/*
 * Logs the active document's number and reports failure without drawing anything.
 */
#include "frame/document_painter.h"

#include "documents/document_table.h"

bool kv_PaintDocument(HDC, HDC, const RECT &) {
  winport_log("Document %d is not drawn: the document painter is not built", g_ActiveDocument);
  return false;
}
