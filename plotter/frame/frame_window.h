// The MDI frame window: its creation, its private messages, closing and the dispatch of its commands.
#ifndef KORVEX_FRAME_FRAME_WINDOW_H
#define KORVEX_FRAME_FRAME_WINDOW_H

#include <winport.h>

inline namespace kv_frame {

// Private messages of the frame.
constexpr UINT kFrameStartDde = WM_USER + 1;         // start the DDE server: result 0, or -1 when it did not start
constexpr UINT kFrameNewDocument = WM_USER + 3;      // wParam 1 reuse the active document; lParam the kind
constexpr UINT kFrameRedrawDocument = WM_USER + 11;  // wParam the document
constexpr UINT kFrameStop = WM_USER + 12;            // a stop signal: the program ends in order, asking nobody

LRESULT CALLBACK kv_FrameWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_frame

#endif
