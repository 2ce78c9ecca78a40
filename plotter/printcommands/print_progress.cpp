#include "printcommands/print_progress.h"

#include "framebase/document_windows.h"
#include "printcommands/print_dialog_ids.h"
#include "printing/print_state.h"
#include "support/frame_link.h"
#include "support/loop_hold.h"
#include "support/program_setup.h"
#include "support/messages.h"

inline namespace kv_printcommands {

BOOL CALLBACK kv_PrintAbortProc(HDC, int) {
  PrintState &print = kv_PrintState();
  // The job has begun (a print to a file has its file): the progress box shows from here on.
  if (print.PrintingDlg != nullptr && !IsWindowVisible(print.PrintingDlg)) ShowWindow(print.PrintingDlg, SW_SHOWNORMAL);
  // A close, a command or a client's transaction waits for the print's end: it could close the document printed.
  LoopHold *hold = kv_InnermostLoopHold();
  MSG msg;
  while (print.PrintAbort == 0 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (hold != nullptr && hold->Keep(msg)) continue;
    if (print.PrintingDlg != nullptr && IsDialogMessageA(print.PrintingDlg, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return print.PrintAbort == 0;
}

INT_PTR CALLBACK kv_PrintingDlgProc(HWND dialog, UINT message, WPARAM, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
      SetWindowTextA(dialog, g_AppTitle);
      if (lparam != 0) SetDlgItemTextA(dialog, IDC_PRINTING_CAPTION, reinterpret_cast<const char *>(lparam));
      return TRUE;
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
