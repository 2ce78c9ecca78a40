// Command words that hide and show the frame's menu bar (menu updates leave a hidden menu bar alone).
#ifndef KORVEX_MENUCOMMANDS_MENU_WORDS_H
#define KORVEX_MENUCOMMANDS_MENU_WORDS_H

inline namespace kv_menucommands {

// Installs the handlers of MenuHide and MenuShow.
void kv_InstallMenuWords();

}  // namespace kv_menucommands

#endif
