// File > Print and File > Page Setup.
#ifndef KORVEX_PRINTCOMMANDS_PRINT_COMMANDS_H
#define KORVEX_PRINTCOMMANDS_PRINT_COMMANDS_H

#include <winport.h>

inline namespace kv_printcommands {

// Prints the active document, or the print list on one page: on the printer of the Print dialog, or in the print
// words' command modes on the default printer (1, 2) or the one named in PrinterName (-1, -2) without a dialog.
void kv_PrintCommand(HWND frame);

// The Page Setup dialog: the printer's set-up and the active document's margins.
void kv_PageSetupCommand(HWND frame);

}  // namespace kv_printcommands

#endif
