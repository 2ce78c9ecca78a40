#include "documents/plot_bitmap.h"

#include "documents/document_table.h"

inline namespace kv_documents {

void kv_FreePlotBitmap(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->Settled.PlotBitmap == 0) return;
  DeleteObject(kv_HandleFrom<HGDIOBJ>(doc->Settled.PlotBitmap));
  doc->Settled.PlotBitmap = 0;
  // The size the bitmap was made for goes with it, so the next paint draws the document again.
  if (IsWindow(g_DocumentWindows[n])) SetWindowLongA(g_DocumentWindows[n], 8, 0);
}

}  // namespace kv_documents
