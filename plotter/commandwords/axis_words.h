// The command words that set how a document's axes are scaled and drawn.
#ifndef KORVEX_COMMANDWORDS_AXIS_WORDS_H
#define KORVEX_COMMANDWORDS_AXIS_WORDS_H

inline namespace kv_commandwords {

// Installs their handlers in the command table.
void kv_InstallAxisWords();

}  // namespace kv_commandwords

#endif
