#include "frame/refresh.h"

#include "dde/request_replies.h"
#include "documents/document_table.h"
#include "documents/plot_bitmap.h"
#include "frame/document_window.h"
#include "support/window_calls.h"
#include "text/key_notes.h"

inline namespace kv_frame {

namespace {

void RefreshOne(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  // Whatever changed the vector settings or the key switch, the key notes follow them before the next drawing.
  kv_KeepVectorKeyNotes(n);
  HWND window = g_DocumentWindows[n];
  kv_FreePlotBitmap(n);
  if (kv_WindowExists(window)) {
    SetWindowLongA(window, kWordBitmapSize, 0);
    InvalidateRect(window, nullptr, doc->NumCurves <= 0 ? TRUE : FALSE);
    // A hidden window is painted when it is shown. What its paint would find first is found now, for the pictures
    // and replies that read it, and a client's output window is drawn into all the same.
    if (!IsWindowVisible(window)) {
      if (doc->NumCurves >= 1) kv_FindDrawnExtents(n);
      if (doc->OutputWindow != 0) PostMessageA(window, WM_PAINT, 0, 0);
    }
  }
  kv_PostDocumentAdvise(n);
}

}  // namespace

void kv_RefreshDocumentWindow(int n) {
  RefreshOne(n);
  for (int i = 1; i <= kMaxDocuments; ++i) {
    const PlotDocument *doc = kv_Document(i);
    if (i == n || doc == nullptr || !kv_WindowExists(g_DocumentWindows[i]) || doc->OverlayDocument != n) continue;
    RefreshOne(i);
    return;
  }
}

}  // namespace kv_frame
