// The command words of one-dimensional documents ("stat_") and of the statistics report's options.
#ifndef KORVEX_COMMANDWORDS_STAT_WORDS_H
#define KORVEX_COMMANDWORDS_STAT_WORDS_H

inline namespace kv_commandwords {

// Installs their handlers in the command table.
void kv_InstallStatWords();
// The words that add groups, values and reference lines (installed by kv_InstallStatWords).
void kv_InstallStatGroupWords();

}  // namespace kv_commandwords

#endif
