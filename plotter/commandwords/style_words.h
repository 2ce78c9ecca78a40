// The command words that set colours, lines and symbols of a document's curves, grids and backgrounds.
#ifndef KORVEX_COMMANDWORDS_STYLE_WORDS_H
#define KORVEX_COMMANDWORDS_STYLE_WORDS_H

inline namespace kv_commandwords {

// Installs their handlers in the command table.
void kv_InstallStyleWords();

}  // namespace kv_commandwords

#endif
