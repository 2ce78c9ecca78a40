// The command words that set the texts around a plot (titles, axis labels, legends, curve labels), the document
// fonts, the direction of the tick numbers and the legend's settings.
#ifndef KORVEX_COMMANDWORDS_TITLE_WORDS_H
#define KORVEX_COMMANDWORDS_TITLE_WORDS_H

inline namespace kv_commandwords {

// Installs their handlers in the command table.
void kv_InstallTitleWords();

}  // namespace kv_commandwords

#endif
