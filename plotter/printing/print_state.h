// What printing keeps between jobs and what the print words hand the print command: the printer set-up shared by
// the Print and Page Setup dialogs, the printer in use, the output file and the job's progress.
#ifndef KORVEX_PRINTING_PRINT_STATE_H
#define KORVEX_PRINTING_PRINT_STATE_H

#include <cstdint>
#include <string>

#include <winport.h>

inline namespace kv_printing {

struct PrintState {
  // The printer set-up, the default printer's from start-up, then what the Print and Page Setup dialogs returned;
  // kept locked, and unlocked while a dialog has them. 0 for none.
  HGLOBAL PrinterDevMode = nullptr, PrinterDevNames = nullptr;
  int32_t PrintToFile = 0;  // the PD_PRINTTOFILE bit of the last Print dialog
  char PrinterDriver[32] = "", PrinterName[64] = "", PrinterPort[32] = "";
  char PrintOutputFile[256] = "";  // the file a print word names; empty for none
  int32_t PrintAbort = 0;          // 1 once the user cancelled the job
  int32_t PrintFailed = 0;         // the last print command had no printer, or its job did not reach it or its file
  uint32_t PrintError = 0;         // why: the system error, 0 when not known
  std::string PrintFailure;        // what the failed job said, naming its file; empty when it said nothing
  HWND PrintingDlg = nullptr;      // the "Now printing" dialog; 0 when none
  int32_t MultiPrintCount = 1;     // entries printed on the page; 0 or 1 the current document alone
  double PrintVSpacing = 0;        // inches between plots one above the other
};
PrintState &kv_PrintState();

}  // namespace kv_printing

#endif
