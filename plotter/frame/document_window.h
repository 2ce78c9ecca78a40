// The document window (class KORVEXDOC): one MDI child for each document, painted through its cached bitmap.
#ifndef KORVEX_FRAME_DOCUMENT_WINDOW_H
#define KORVEX_FRAME_DOCUMENT_WINDOW_H

#include <winport.h>

#include "framebase/document_windows.h"

inline namespace kv_frame {

LRESULT CALLBACK kv_KorvexDocWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// What a paint of document n finds before drawing: the curves shown and, unless known, the extents.
void kv_FindDrawnExtents(int n);

// The save prompt of a closing document window: 1 the window may close, 0 it stays.
int kv_ConfirmCloseDocument(HWND window);

// EnumChildWindows callback: drops the cached bitmap of each document window whose document is not `keep`.
BOOL CALLBACK kv_DropOtherBitmapsEnumProc(HWND window, LPARAM keep);

}  // namespace kv_frame

#endif
