// Device contexts of printers: the default printer of WIN.INI, a printer by name, and the names a DEVNAMES block
// gives.
#ifndef KORVEX_PRINTING_PRINTER_DCS_H
#define KORVEX_PRINTING_PRINTER_DCS_H

#include <winport.h>

inline namespace kv_printing {

// The default printer's DC with the settings of g_DevMode; 0 after a message (no printer, a bad WIN.INI line).
// Fills the print state's PrinterName, PrinterDriver and PrinterPort.
HDC GetPrinterDC();

// The DC of the printer of that name in the print orientation; 0 after a message when WIN.INI has no driver line
// for it or no DC can be made.
HDC kv_GetNamedPrinterDC(const char *name);

// PrinterDriver, PrinterName and PrinterPort from the DEVNAMES block; all empty without one.
void kv_ReadDevNames(HGLOBAL names);

}  // namespace kv_printing

#endif
