// Command words that show, size and arrange the frame and document windows and choose the command's document.
#ifndef KORVEX_MENUCOMMANDS_WINDOW_WORDS_H
#define KORVEX_MENUCOMMANDS_WINDOW_WORDS_H

inline namespace kv_menucommands {

// Installs the handlers of Activate, AppHide..AppShow, AppCaption, DocHide..DocShow, Enable, SetClientRect,
// SetWindowPos, WindowCascade, WindowStyle and WindowTile.
void kv_InstallWindowWords();

}  // namespace kv_menucommands

#endif
