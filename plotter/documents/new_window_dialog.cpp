/*
 * Asks how many curves and points per curve document n shall have room for. kv_NewWindowDialog
 * shows the modal box and hands n to the dialog procedure, which fills the edits from the record
 * and keeps n in the window. On OK the procedure passes both numbers to kv_NewWindowAccept, which
 * checks and stores them or names the edit to correct.
 */
#include <cstdio>

#include "documents/document_table.h"
#include "documents/new_window_ids.h"
#include "documents/string_ids.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/messages.h"
#include "support/frame_link.h"

inline namespace kv_documents {

namespace {

void ShowNumber(HWND dialog, int id, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  SetDlgItemTextA(dialog, id, text);
}

// Gives the edit the focus with its whole text selected, for the user to type a new number.
void SelectEdit(HWND dialog, int id) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
}

int DocumentOf(HWND dialog) { return static_cast<int>(GetWindowLongPtrA(dialog, DWLP_USER)); }

INT_PTR CALLBACK kv_NewWindowDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      int n = LOWORD(lparam);
      PlotDocument *doc = kv_Document(n);
      if (doc == nullptr) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      SetWindowLongPtrA(dialog, DWLP_USER, n);
      ShowNumber(dialog, IDC_NEWWINDOW_CURVES, doc->CurveCapacity);
      ShowNumber(dialog, IDC_NEWWINDOW_POINTS, doc->CurvePoints);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK: {
          // No success flag is asked for: empty or non-numeric text comes back as 0, which the
          // range checks in kv_NewWindowAccept refuse.
          int curves = static_cast<int>(GetDlgItemInt(dialog, IDC_NEWWINDOW_CURVES, nullptr, TRUE));
          int points = static_cast<int>(GetDlgItemInt(dialog, IDC_NEWWINDOW_POINTS, nullptr, TRUE));
          // 0 means accepted; otherwise it is the id of the edit at fault, and the box stays open
          // with that text selected.
          int refused = kv_NewWindowAccept(dialog, DocumentOf(dialog), curves, points);
          if (refused == 0)
            EndDialog(dialog, 1);
          else
            SelectEdit(dialog, refused);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case IDC_NEWWINDOW_HELP:
          kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

int kv_NewWindowDialog(int n) {
  INT_PTR result = DialogBoxParamA(kv_Setup().Instance, "NEWWINDOW", kv_ActiveOwner(), kv_NewWindowDlgProc, n);
  if (result < 0) winport_log("NEWWINDOW could not be shown (error %u)", static_cast<unsigned>(GetLastError()));
  return static_cast<int>(result);
}

int kv_NewWindowAccept(HWND dialog, int n, int curves, int points) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return IDC_NEWWINDOW_CURVES;
  if (curves < 1 || curves > kMaxCurves) {
    char message[4096];
    std::snprintf(message, sizeof message, "The number of curves must be in the range 1-%d", kMaxCurves);
    kv_MessageBox(dialog, message, g_AppTitle, MB_ICONEXCLAMATION);
    return IDC_NEWWINDOW_CURVES;
  }
  if (points < 2) {
    kv_ShowStringMessage(dialog, kStrPointsAtLeast2);
    return IDC_NEWWINDOW_POINTS;
  }
  // Reached only after both checks, so refused input changes nothing. Only the sizes are stored,
  // no blocks are allocated here; as new defaults they also serve later documents that have no
  // sizes of their own.
  doc->CurveCapacity = curves;
  doc->CurvePoints = points;
  g_DefaultCurveCapacity = curves;
  g_DefaultCurvePoints = points;
  return 0;
}

}  // namespace kv_documents
