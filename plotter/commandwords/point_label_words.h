// The command words that make and delete the point labels of a document and set their leader lines.
#ifndef KORVEX_COMMANDWORDS_POINT_LABEL_WORDS_H
#define KORVEX_COMMANDWORDS_POINT_LABEL_WORDS_H

inline namespace kv_commandwords {

// Installs their handlers in the command table.
void kv_InstallPointLabelWords();

}  // namespace kv_commandwords

#endif
