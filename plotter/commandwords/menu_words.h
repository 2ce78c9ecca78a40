// Command words that hide and show the frame's menu bar.
#ifndef KORVEX_COMMANDWORDS_MENU_WORDS_H
#define KORVEX_COMMANDWORDS_MENU_WORDS_H

#include <winport.h>

inline namespace kv_commandwords {

// The frame's current menu bar (0 while it is hidden), which the frame registers at start-up; menu updates leave
// a hidden menu bar alone.
extern HMENU *g_FrameMenuBar;

// Installs the handlers of MenuHide and MenuShow.
void kv_InstallMenuWords();

}  // namespace kv_commandwords

#endif
