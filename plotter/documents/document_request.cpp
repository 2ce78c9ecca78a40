#include "documents/document_request.h"

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/string_ids.h"
#include "support/frame_windows.h"
#include "support/messages.h"
#include "support/window_calls.h"
#include "support/frame_link.h"

inline namespace kv_documents {

HWND (*g_CreateDocumentWindowRoutine)(int n) = nullptr;

namespace {

// Makes the X and Y blocks of document n anew when their sizes differ from those asked for or it has none; false
// when they cannot be had, and then the document keeps the sizes it had: a later request for it starts from
// those, not from sizes no block could be had for.
bool FitBlocks(int n, PlotDocument &doc, int curve_capacity, int curve_points) {
  const bool arrays = doc.XData != nullptr && doc.YData != nullptr;
  if (doc.CurveCapacity == curve_capacity && doc.CurvePoints == curve_points && arrays) return true;
  const int32_t capacity = doc.CurveCapacity, points = doc.CurvePoints;
  doc.CurveCapacity = curve_capacity;
  doc.CurvePoints = curve_points;
  int result = 0;
  kv_AllocCurveArrays(n, result);
  if (result == 0) return true;
  doc.CurveCapacity = capacity;
  doc.CurvePoints = points;
  return false;
}

int ReuseEmpty(int n, PlotDocument &doc, int curve_capacity, int curve_points) {
  if (!FitBlocks(n, doc, curve_capacity, curve_points)) return 0;
  doc.DocumentKind = kKindXY;
  doc.Changed = 0;
  return n;
}

}  // namespace

void kv_ReportNoDocumentSlot() {
  if (!kv_FrameHidden()) {
    kv_ShowStringMessage(kv_ActiveOwner(), kStrTooManyDocuments);
    return;
  }
  char text[256];
  kv_LoadStringText(kStrTooManyDocuments, text, sizeof text);
  kv_LogMessage(text);
}

int kv_GetOrCreateDocument(int current, int curve_capacity, int curve_points) {
  PlotDocument *doc = kv_Document(current);
  if (doc != nullptr && doc->NumCurves < 1) return ReuseEmpty(current, *doc, curve_capacity, curve_points);

  kv_RestoreFrame();
  const int n = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  if (n == 0) kv_ReportNoDocumentSlot();
  if (n < 1) return 0;
  if (!FitBlocks(n, *g_DocTable[n], curve_capacity, curve_points)) {
    winport_log("Document %d cannot get blocks of %d curves of %d points", n, curve_capacity, curve_points);
    return 0;
  }
  g_DocTable[n]->Changed = 0;
  if (!kv_WindowExists(g_DocumentWindows[n])) {
    if (g_CreateDocumentWindowRoutine != nullptr)
      g_DocumentWindows[n] = g_CreateDocumentWindowRoutine(n);
    else
      winport_log("Document %d is made without a window: no document window routine is registered", n);
  }
  return n | 0x10000;
}

void kv_CloseNewDocument(int n) {
  const HWND window = n >= 1 && n <= kMaxDocuments ? g_DocumentWindows[n] : nullptr;
  if (g_MdiClient != nullptr && kv_WindowExists(window)) {
    SendMessageA(g_MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    return;
  }
  kv_DestroyWindowIfAlive(window);
  if (n >= 1 && n <= kMaxDocuments) g_DocumentWindows[n] = nullptr;
  kv_OpenDocumentSlot(kSlotCloseAlways, n);
}

}  // namespace kv_documents
