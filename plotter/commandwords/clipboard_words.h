// Command words of the clipboard (copies and paste) and of hot links to other programs.
#ifndef KORVEX_COMMANDWORDS_CLIPBOARD_WORDS_H
#define KORVEX_COMMANDWORDS_CLIPBOARD_WORDS_H

inline namespace kv_commandwords {

// Installs the handlers of CopyPicture, CopyText, Paste, PasteLink, InsertLink and RemoveLink.
void kv_InstallClipboardWords();

}  // namespace kv_commandwords

#endif
