// The command words that make, change and delete the notes of a document.
#ifndef KORVEX_COMMANDWORDS_NOTE_WORDS_H
#define KORVEX_COMMANDWORDS_NOTE_WORDS_H

inline namespace kv_commandwords {

// Installs their handlers in the command table.
void kv_InstallNoteWords();

}  // namespace kv_commandwords

#endif
