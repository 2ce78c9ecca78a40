// A print job on a printer DC: the current document alone, or the entries of g_MultiPrintDocs on one page, inside
// the document's margins.
#ifndef KORVEX_PRINTING_PRINT_JOB_H
#define KORVEX_PRINTING_PRINT_JOB_H

#include <winport.h>

// How a job ended: stage 0 printed, 1 StartDoc failed, 2 StartPage failed, 3 EndDoc failed, with the error code.
struct PrintOutcome {
  int stage = 0;
  DWORD error = 0;
};

// The printer's page facts, the unprintable margins from the default printer's page set-up (defaultPrinter) or
// from the device's physical offsets.
struct PrintDevice;
PrintDevice kv_PrintDeviceOf(HDC printer, bool defaultPrinter);

// Prints: StartDoc with the document information, StartPage, the page (one document when g_MultiPrintCount <= 1,
// else the listed entries in their cells with the border lines), EndPage, EndDoc. The current document is the same
// afterwards.
PrintOutcome kv_PrintJob(HDC printer, const DOCINFOA &info, bool defaultPrinter);

#endif
