// The job's "Now printing" dialog and the abort procedure that keeps the program answering while a job runs.
#ifndef KORVEX_PRINTCOMMANDS_PRINT_PROGRESS_H
#define KORVEX_PRINTCOMMANDS_PRINT_PROGRESS_H

#include <winport.h>

inline namespace kv_printcommands {

// Serves every waiting message while the job is not cancelled; 1 to go on, 0 once PrintAbort is set.
BOOL CALLBACK kv_PrintAbortProc(HDC printer, int code);

// The modeless "Now printing" dialog (PRINTDIALOG): the program's caption, Close greyed, the caption of the
// document printed first. Its Cancel sets PrintAbort, enables the frame and closes the dialog.
INT_PTR CALLBACK kv_PrintingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Opens the dialog over the frame into PrintingDlg, showing the caption; none where nobody sees the program.
void kv_OpenPrintingDialog(HWND frame, const char *caption);

}  // namespace kv_printcommands

#endif
