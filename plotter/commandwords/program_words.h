// Command words of the program's behaviour towards the conversation: error reports, bringing the frame forward,
// the conversation's folder, help, the About box and undo snapshots.
#ifndef KORVEX_COMMANDWORDS_PROGRAM_WORDS_H
#define KORVEX_COMMANDWORDS_PROGRAM_WORDS_H

inline namespace kv_commandwords {

// Installs the handlers of About, BringToTopAfterPlot, Directory, ErrorMessages, HelpContents, HelpContext,
// HelpSearch and SaveUndo.
void kv_InstallProgramWords();

}  // namespace kv_commandwords

#endif
