// The documents of hidden plots. A client's picture call plots hidden, takes its picture and closes the document on
// the same conversation; a conversation that ends without that close (its close came after the client's time-out
// and was dropped, or its client ended) leaves no document behind: the server closes it.
#ifndef KORVEX_DDE_HIDDEN_PLOTS_H
#define KORVEX_DDE_HIDDEN_PLOTS_H

#include <cstdint>

inline namespace kv_dde {

// The hidden plot poked on the conversation made document n.
void kv_KeepHiddenPlot(uint32_t conversation, int n);
// Document n (every document with `all`) is closed or emptied: no hidden plot is in it any longer.
void kv_ForgetHiddenPlots(int n, bool all);
// The conversation has ended: the documents of its hidden plots are left, for kv_CloseLeftHiddenPlots to close.
void kv_LeaveHiddenPlotsOf(uint32_t conversation);
// Closes the documents of hidden plots whose conversation has ended, unless a transaction is served or a command
// waits in the loop (they are closed once that has ended).
void kv_CloseLeftHiddenPlots();

// Closes document n's window, if it has one, as a client's close does: without a save prompt.
void kv_CloseWithoutPrompt(int n);

}  // namespace kv_dde

#endif
