// The command word of the document's background image.
#ifndef KORVEX_COMMANDWORDS_BACKGROUND_WORDS_H
#define KORVEX_COMMANDWORDS_BACKGROUND_WORDS_H

inline namespace kv_commandwords {

// Installs the handler of SetBackgroundImage.
void kv_InstallBackgroundWords();

}  // namespace kv_commandwords

#endif
