// Command words of the document's view: its caption, its fixed size, its redraw, its menus and the status bar.
#ifndef KORVEX_COMMANDWORDS_VIEW_WORDS_H
#define KORVEX_COMMANDWORDS_VIEW_WORDS_H

inline namespace kv_commandwords {

// Installs the handlers of Caption, ClearEditFlag, DebugMode, MenuUpdates, PostponeRedraw, Repaint, ShowCaption,
// Size, ViewRedraw and ViewStatusBar.
void kv_InstallViewWords();

}  // namespace kv_commandwords

#endif
