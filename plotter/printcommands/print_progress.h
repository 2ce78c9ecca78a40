// The job's "Now printing" dialog.
#ifndef KORVEX_PRINTCOMMANDS_PRINT_PROGRESS_H
#define KORVEX_PRINTCOMMANDS_PRINT_PROGRESS_H

#include <winport.h>

inline namespace kv_printcommands {

// Shows the dialog, once the job has begun (a print to a file has its file).
void kv_ShowPrintingDialog();

// The dialog shows the caption of the document being printed.
void kv_ShowPrintedDocument(int document);

// The modeless "Now printing" dialog (PRINTDIALOG): the program's caption, Close greyed, the caption of the
// document printed first. Its Cancel sets PrintAbort, enables the frame and closes the dialog.
INT_PTR CALLBACK kv_PrintingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Opens the dialog over the frame into PrintingDlg, showing the caption; none where nobody sees the program.
void kv_OpenPrintingDialog(HWND frame, const char *caption);

}  // namespace kv_printcommands

#endif
