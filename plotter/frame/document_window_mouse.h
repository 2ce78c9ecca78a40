// The mouse in a document window: the status read-out and corner handles as it moves, pans and drags with the left
// button, the dialogs of a double-click. Each returns true when it handled the message (result 0) and false when
// the window's default processing should have it.
#ifndef KORVEX_FRAME_DOCUMENT_WINDOW_MOUSE_H
#define KORVEX_FRAME_DOCUMENT_WINDOW_MOUSE_H

#include <winport.h>

inline namespace kv_frame {

bool kv_DocumentMouseMove(HWND window);
bool kv_DocumentLeftDown(HWND window);
bool kv_DocumentLeftUp(HWND window);
bool kv_DocumentDoubleClick(HWND window);

}  // namespace kv_frame

#endif
