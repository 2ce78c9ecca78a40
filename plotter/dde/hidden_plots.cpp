/*
 * Remembers which conversation plotted which hidden document and closes the documents left behind.
 * Closing takes two steps: the end of a conversation only sets its entries to 0, and
 * kv_CloseLeftHiddenPlots closes those documents later, when no transaction or held loop is in the
 * way.
 */
#include "dde/hidden_plots.h"

#include <algorithm>
#include <vector>

#include <winport.h>

#include "dde/dde_names.h"
#include "documents/document_table.h"
#include "preferences/preference_values.h"
#include "support/loop_hold.h"
#include "support/window_calls.h"

inline namespace kv_dde {

namespace {

struct HiddenPlot {
  uint32_t conversation;  // 0 once the conversation has ended
  int document;
};

std::vector<HiddenPlot> g_HiddenPlots;
bool g_Closing = false;

}  // namespace

void kv_KeepHiddenPlot(uint32_t conversation, int n) { g_HiddenPlots.push_back({conversation, n}); }

void kv_ForgetHiddenPlots(int n, bool all) {
  std::erase_if(g_HiddenPlots, [&](const HiddenPlot &plot) { return all || plot.document == n; });
}

void kv_LeaveHiddenPlotsOf(uint32_t conversation) {
  for (HiddenPlot &plot : g_HiddenPlots)
    if (plot.conversation == conversation) plot.conversation = 0;
}

void kv_CloseLeftHiddenPlots() {
  // g_Closing turns away a call that arrives while a window is still handling the WM_CLOSE sent
  // below.
  if (g_Closing || kv_Dde().Busy != 0 || kv_LoopHeld()) return;
  g_Closing = true;
  // A close ends the conversations bound to the document, which may leave further documents.
  for (;;) {
    // The search starts afresh each time, because a close may change the list and make iterators
    // into it invalid.
    const auto left = std::find_if(g_HiddenPlots.begin(), g_HiddenPlots.end(),
                                   [](const HiddenPlot &plot) { return plot.conversation == 0; });
    if (left == g_HiddenPlots.end()) break;
    const int n = left->document;
    // The entry goes before the close, so a document without a window is not found again for ever.
    g_HiddenPlots.erase(left);
    winport_log("DDE: the conversation of the hidden plot in document %d ended without closing it; it is closed", n);
    kv_CloseWithoutPrompt(n);
  }
  g_Closing = false;
}

void kv_CloseWithoutPrompt(int n) {
  HWND window = n >= 1 && n <= kMaxDocuments && kv_Document(n) != nullptr ? g_DocumentWindows[n] : nullptr;
  if (!kv_WindowExists(window)) return;
  const int prompt = g_Preferences.SavePrompt;
  g_Preferences.SavePrompt = 0;
  // SendMessageA returns after the window has handled the close, so the user's setting can be put
  // back right after it.
  SendMessageA(window, WM_CLOSE, 0, 0);
  g_Preferences.SavePrompt = prompt;
}

}  // namespace kv_dde
