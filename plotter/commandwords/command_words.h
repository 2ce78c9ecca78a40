// The handlers of the command words, installed into the interpreter's word table.
#ifndef KORVEX_COMMANDWORDS_COMMAND_WORDS_H
#define KORVEX_COMMANDWORDS_COMMAND_WORDS_H

inline namespace kv_commandwords {

// Installs the handlers of every group of words. Called once at start-up.
void kv_InstallCommandWords();

}  // namespace kv_commandwords

#endif
