// The command words that put custom labels on the axes of a document.
#ifndef KORVEX_COMMANDWORDS_LABEL_WORDS_H
#define KORVEX_COMMANDWORDS_LABEL_WORDS_H

inline namespace kv_commandwords {

// Installs their handlers in the command table.
void kv_InstallLabelWords();

}  // namespace kv_commandwords

#endif
