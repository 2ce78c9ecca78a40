// What printing keeps between jobs and what the print words hand the print command: the printer set-up shared by
// the Print and Page Setup dialogs, the printer in use, the output file and the job's progress.
#ifndef KORVEX_PRINTING_PRINT_STATE_H
#define KORVEX_PRINTING_PRINT_STATE_H

#include <cstdint>

#include <winport.h>

// The printer set-up, the default printer's from start-up, then what the Print and Page Setup dialogs returned;
// kept locked, and unlocked while a dialog has them. 0 for none.
extern HGLOBAL g_PrinterDevMode, g_PrinterDevNames;
extern int32_t g_PrintToFile;  // the PD_PRINTTOFILE bit of the last Print dialog
extern char g_PrinterDriver[32], g_PrinterName[64], g_PrinterPort[32];
extern char g_PrintOutputFile[256];  // the file a print word names; empty for none
extern int32_t g_PrintAbort;         // 1 once the user cancelled the job
extern HWND g_PrintingDlg;           // the "Now printing" dialog; 0 when none
extern int32_t g_MultiPrintCount;    // entries printed on the page; 0 or 1 the current document alone
extern double g_PrintVSpacing;       // inches between plots one above the other

#endif
