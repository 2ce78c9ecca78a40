// The command word that saves the command's document: FileSaveAs.
#ifndef KORVEX_COMMANDWORDS_SAVE_WORDS_H
#define KORVEX_COMMANDWORDS_SAVE_WORDS_H

inline namespace kv_commandwords {

void kv_InstallSaveWords();

}  // namespace kv_commandwords

#endif
