// Command words that hide and show the frame's menu bar (menu updates leave a hidden menu bar alone).
#ifndef KORVEX_FRAME_MENU_WORDS_H
#define KORVEX_FRAME_MENU_WORDS_H

inline namespace kv_frame {

// Installs the handlers of MenuHide and MenuShow.
void kv_InstallMenuWords();

}  // namespace kv_frame

#endif
