// The subclass of the frame's MDI client: the empty area behind the document windows clears the status text, the
// hot toolbar button and an abandoned pan, hands the wheel to the frame, opens the Window pop-up on a right click,
// answers help mode on its scroll bars and shows the program's cursor.
#ifndef KORVEX_FRAME_MDI_CLIENT_H
#define KORVEX_FRAME_MDI_CLIENT_H

#include <winport.h>

inline namespace kv_frame {

extern WNDPROC g_MdiClientOldProc;

// Subclasses the MDI client.
void kv_SubclassMdiClient(HWND client);
LRESULT CALLBACK kv_MdiClientSubclassProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_frame

#endif
