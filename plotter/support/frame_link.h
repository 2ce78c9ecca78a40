// The frame window as the folders below the frame reach it. They never hold the window: the frame connects it
// here at start-up (kv_ConnectSubsystems), and they ask for what they need of it. Unconnected (before the frame
// exists, and in tests without one) there is no frame: messages go nowhere, it is not shown and nothing holds it
// disabled.
#ifndef KORVEX_SUPPORT_FRAME_LINK_H
#define KORVEX_SUPPORT_FRAME_LINK_H

#include <winport.h>

inline namespace kv_support {

// Connects the frame: the requests below act on the window *frame holds at each call (nullptr while there is none),
// and layout places the frame's children again. kv_ConnectFrame(nullptr, nullptr) disconnects it.
void kv_ConnectFrame(HWND const *frame, void (*layout)());

// The frame's answer to the message; 0 without a frame.
LRESULT kv_SendToFrame(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
// Posts the message to the frame; false without a frame.
bool kv_PostToFrame(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
// Carries out the frame's menu command id (WM_COMMAND), now or, with later, once the running message is done.
void kv_RunFrameCommand(int id, bool later = false);
// The frame window is visible.
bool kv_FrameShown();
// There is a frame window and it is hidden: a box over it would be seen by nobody.
bool kv_FrameHidden();
// The program runs headless (set once at start-up): nothing it shows is seen by anybody.
void kv_MarkHeadless();
// Nobody sees the program: it runs headless, or its frame window is hidden (before the frame exists: it was started
// hidden). Its boxes then go to the error log and its questions are answered No, as in command mode.
bool kv_NobodySees();
// No modal dialog or box holds the frame window disabled.
bool kv_FrameEnabled();
void kv_EnableFrameWindow(bool on);
// Shows the frame normally again when it is minimised.
void kv_RestoreFrame();
// Makes the frame the foreground window, on top.
void kv_BringFrameForward();
// Places the frame's toolbar, MDI client and status bar again.
void kv_LayoutFrame();

// The window a box or a dialog goes over when its caller has none of its own: the frame window, which owns every
// box and dialog of the program, whichever window is active (nullptr without a frame).
HWND kv_ActiveOwner();

}  // namespace kv_support

#endif
