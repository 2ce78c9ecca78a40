// The command word of the document's background image.
#ifndef KORVEX_COMMANDWORDS_BACKGROUND_WORDS_H
#define KORVEX_COMMANDWORDS_BACKGROUND_WORDS_H

// Installs the handler of SetBackgroundImage.
void kv_InstallBackgroundWords();

#endif
