// Command words of the clipboard paste and of hot links to other programs.
#ifndef KORVEX_COMMANDWORDS_LINK_WORDS_H
#define KORVEX_COMMANDWORDS_LINK_WORDS_H

// Installs the handlers of Paste, PasteLink, InsertLink and RemoveLink.
void kv_InstallLinkWords();

#endif
