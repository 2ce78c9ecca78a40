/*
 * Keeps the small modeless window that names the document being printed and lets the user cancel.
 * Its handle lives in the print state's PrintingDlg: opening stores it, cancelling clears it, and
 * the show and caption functions do nothing while it is null, so a job can run without the window.
 * Cancelling does not stop the job directly; it sets PrintAbort, which the print command's watch
 * reads.
 */
#include "printcommands/print_progress.h"

#include "documents/document_table.h"
#include "framebase/document_windows.h"
#include "printcommands/print_dialog_ids.h"
#include "printing/print_state.h"
#include "support/frame_link.h"
#include "support/loop_hold.h"
#include "support/program_setup.h"
#include "support/messages.h"

inline namespace kv_printcommands {

void kv_ShowPrintingDialog() {
  const HWND dialog = kv_PrintState().PrintingDlg;
  if (dialog != nullptr && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
}

void kv_ShowPrintedDocument(int document) {
  const HWND dialog = kv_PrintState().PrintingDlg;
  if (const PlotDocument *doc = kv_Document(document); doc != nullptr && dialog != nullptr)
    SetDlgItemTextA(dialog, IDC_PRINTING_CAPTION, doc->FileTitle);
}

INT_PTR CALLBACK kv_PrintingDlgProc(HWND dialog, UINT message, WPARAM, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
      SetWindowTextA(dialog, g_AppTitle);
      if (lparam != 0) SetDlgItemTextA(dialog, IDC_PRINTING_CAPTION, reinterpret_cast<const char *>(lparam));
      return TRUE;
    // The control id is not looked at, so a command from whichever control cancels. The frame is
    // enabled before the dialog goes, since Windows could otherwise activate another program's
    // window.
    case WM_COMMAND:
      kv_PrintState().PrintAbort = 1;
      kv_EnableFrame(1);
      DestroyWindow(dialog);
      kv_PrintState().PrintingDlg = nullptr;
      return TRUE;
    default: return FALSE;
  }
}

void kv_OpenPrintingDialog(HWND frame, const char *caption) {
  // Nobody could follow the job or cancel it there; another program's print is its client's to end.
  if (kv_NobodySees()) return;
  kv_PrintState().PrintingDlg = CreateDialogParamA(kv_Setup().Instance, "PRINTDIALOG", frame, kv_PrintingDlgProc,
                                                   reinterpret_cast<LPARAM>(caption));
  if (kv_PrintState().PrintingDlg == nullptr)
    winport_log("Printing: no \"Now printing\" dialog (error %u)", GetLastError());
}

}  // namespace kv_printcommands
