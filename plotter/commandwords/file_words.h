// Command words of the File menu without dialog boxes: new documents, closing, quitting, the curve arrays, the
// document's file name and the file type.
#ifndef KORVEX_COMMANDWORDS_FILE_WORDS_H
#define KORVEX_COMMANDWORDS_FILE_WORDS_H

inline namespace kv_commandwords {

// Installs the handlers of FileArrays, FileClose, FileExit, the four FileNew words, FileNewEx, FileType and
// SetFileName.
void kv_InstallFileWords();

}  // namespace kv_commandwords

#endif
