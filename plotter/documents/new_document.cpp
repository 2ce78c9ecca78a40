#include "documents/new_document.h"

#include <cstring>
#include <initializer_list>

#include "documents/data_blocks.h"
#include "documents/document_table.h"

void kv_InitNewDocument(int n, int mode) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  doc->ExtentsState = 0;
  doc->DeferMinMaxCheck = 0;
  if (mode < 1) {
    for (char *text : {doc->Title1, doc->Title2, doc->Title3, doc->Title4, doc->XAxis, doc->X2Axis})
      std::memset(text, ' ', sizeof doc->Title1);
    for (int k = 1; k <= 8; ++k) std::memset(doc->YAxis[k], ' ', sizeof doc->YAxis[k]);
  }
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
