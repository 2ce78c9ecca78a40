#include "frame/refresh.h"

#include "dde/dde_names.h"
#include "dde/topic_handles.h"
#include "documents/document_table.h"
#include "drawing/plot_bitmap.h"
#include "frame/document_window.h"
#include "support/frame_state.h"
#include "support/window_calls.h"

namespace {

void Advise(uint32_t topic, uint32_t item) {
  if (item != 0) DdePostAdvise(g_DdeInstance, kv_HandleFrom<HSZ>(topic), kv_HandleFrom<HSZ>(item));
}

void RefreshOne(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  HWND window = g_DocumentWindows[n];
  kv_FreePlotBitmap(n);
  if (kv_WindowExists(window)) {
    SetWindowLongA(window, kWordBitmapSize, 0);
    InvalidateRect(window, nullptr, doc->NumCurves <= 0 ? TRUE : FALSE);
    if (g_FrameWindow == nullptr || !IsWindowVisible(g_FrameWindow)) PostMessageA(window, WM_PAINT, 0, 0);
  }
  const uint32_t topic = g_DdeTopicHandles[n + 34];
  if (topic == 0 || g_DdeInstance == 0) return;
  Advise(topic, g_DdeItemHandles[kItemPicture]);
  Advise(topic, g_DdeItemHandles[kItemBitmap]);
  for (int c = 1; c <= doc->NumCurves && c <= kMaxCurves; ++c) {
    if (doc->AdviseCurveChanged[c] == 0) continue;
    doc->AdviseCurveChanged[c] = 0;
    Advise(topic, g_DdeCurveItems[c]);
  }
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
