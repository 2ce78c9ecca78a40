// "Multiple Plots": the documents printed together on one page, their arrangement, spacing and border lines.
#ifndef KORVEX_PRINTCOMMANDS_MULTIPLE_PRINT_DIALOG_H
#define KORVEX_PRINTCOMMANDS_MULTIPLE_PRINT_DIALOG_H

#include <winport.h>

inline namespace kv_printcommands {

// Opens the dialog over the owner. OK sets MultiPrintCount (and the remembered list) to the chosen entries;
// Cancel leaves the current document alone to print. 1 after OK, 0 after Cancel.
INT_PTR kv_MultiplePrintDialog(HWND owner);

}  // namespace kv_printcommands

#endif
