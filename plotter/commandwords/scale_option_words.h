// The command words that set the options of the special scale types (grain size, probability, triangle,
// tripartite) and the second X and Y axes of a document.
#ifndef KORVEX_COMMANDWORDS_SCALE_OPTION_WORDS_H
#define KORVEX_COMMANDWORDS_SCALE_OPTION_WORDS_H

inline namespace kv_commandwords {

// Installs their handlers in the command table.
void kv_InstallScaleOptionWords();

}  // namespace kv_commandwords

#endif
