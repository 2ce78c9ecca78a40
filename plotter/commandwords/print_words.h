// Command words of the page set-up, the borders of multiple-plot prints and painting into another window.
#ifndef KORVEX_COMMANDWORDS_PRINT_WORDS_H
#define KORVEX_COMMANDWORDS_PRINT_WORDS_H

inline namespace kv_commandwords {

// Installs the handlers of FilePrint (its four forms), FilePrintMultiple, FilePageSetup, SetOutputWindow and
// SetPrintBorder.
void kv_InstallPrintWords();

}  // namespace kv_commandwords

#endif
