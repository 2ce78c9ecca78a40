#include "documents/new_document.h"

#include "documents/data_blocks.h"
#include "documents/document_table.h"

void kv_InitNewDocument(int n, int /*mode*/) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  doc->TimestampedData = 0;
  for (int k = 1; k <= kMaxCurves; ++k) doc->AlarmCurve[k] = 0;
  doc->MinorGridLineWidth = 6;
  doc->NumRefLines = 0;
  doc->NumNotes = 0;
  int result = 0;
  if (doc->XData == nullptr || doc->YData == nullptr) kv_AllocCurveArrays(n, result);
  kv_AllocGridArray(n, result);
  kv_AllocTriangleArrays(n, result);
}
