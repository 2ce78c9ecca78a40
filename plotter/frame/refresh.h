// Drawing a document again after a change: its cached bitmap is dropped, its window invalidated, and the DDE
// clients with advise links on its topic are told that its picture and changed curves are new.
#ifndef KORVEX_FRAME_REFRESH_H
#define KORVEX_FRAME_REFRESH_H

inline namespace kv_frame {

// Refreshes document n and, once, the lowest-numbered other document that draws n on top of itself.
void kv_RefreshDocumentWindow(int n);

}  // namespace kv_frame

#endif
