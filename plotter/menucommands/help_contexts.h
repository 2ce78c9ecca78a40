// Help contexts of the frame's commands and window parts, opened instead of the command while context-help mode is
// on.
#ifndef KORVEX_MENUCOMMANDS_HELP_CONTEXTS_H
#define KORVEX_MENUCOMMANDS_HELP_CONTEXTS_H

#include <winport.h>

inline namespace kv_menucommands {

// The help context of a frame command for a document of the kind and scale type; 0 when it has none.
int kv_CommandHelpContext(int id, int kind, int scale);
// The help context of a system command (wParam of WM_SYSCOMMAND); 0 none.
int kv_SystemCommandHelpContext(WPARAM command);
// The help context of a part of the frame by its hit-test code; 0 none.
int kv_FramePartHelpContext(int hit, bool maximised);

// Leaves help mode and opens the context's help, or, for context 0, says that no help is available.
void kv_ShowCommandHelp(HWND frame, int context);

}  // namespace kv_menucommands

#endif
