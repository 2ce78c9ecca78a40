// A print job on a printer DC: the current document alone, or the entries of g_MultiPrintDocs on one page, inside
// the document's margins.
#ifndef KORVEX_PRINTING_PRINT_JOB_H
#define KORVEX_PRINTING_PRINT_JOB_H

#include <string>

#include <winport.h>

inline namespace kv_printing {

// How a job ended: stage 0 printed, 1 StartDoc failed, 2 StartPage failed, 3 EndDoc failed, with the error code;
// and why a document on its pages could not be drawn (the first reason), for the caller to say.
struct PrintOutcome {
  int stage = 0;
  DWORD error = 0;
  std::string failure;
  std::string file;  // the file the job's pages were to go to, when EndDoc could not write it
};

// The printer's page facts, the unprintable margins from the default printer's page set-up (defaultPrinter) or
// from the device's physical offsets.
struct PrintDevice;
PrintDevice kv_PrintDeviceOf(HDC printer, bool defaultPrinter);

// Prints document n: StartDoc with the document information, StartPage, the page (document n when
// MultiPrintCount <= 1, else the listed entries in their cells with the border lines), EndPage, EndDoc. A document in
// two curve groups prints its first group and then its second on a page of its own; a list entry of 256 or more names
// the second group. Each document's shown group is the same afterwards.
PrintOutcome kv_PrintJob(HDC printer, int n, const DOCINFOA &info, bool defaultPrinter);

}  // namespace kv_printing

#endif
