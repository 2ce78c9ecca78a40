// The command words that set tick marks, grid lines, number formats and the date and time pictures of a document.
#ifndef KORVEX_COMMANDWORDS_TICK_WORDS_H
#define KORVEX_COMMANDWORDS_TICK_WORDS_H

inline namespace kv_commandwords {

// Installs their handlers in the command table.
void kv_InstallTickWords();

}  // namespace kv_commandwords

#endif
