/*
 * Extends the read-only text dialog with check boxes for the lines of a report. Messages without a
 * case here go to kv_ReadOnlyTextDlgProc, and opening and sizing call it first, then add their own
 * work. The choices are bits of g_Preferences.PeakOptions, written back on OK and Apply but not on
 * Cancel. Apply also keeps the window rectangle, which the next opening restores; OK clears it.
 */
#include "statistics/peaks_dialog.h"

#include <algorithm>

#include "dialogkit/shared_dialog_ids.h"
#include "dialogkit/shared_dialogs.h"
#include "documents/document_table.h"
#include "preferences/preference_values.h"
#include "statistics/peaks_dialog_ids.h"
#include "support/program_setup.h"
#include "support/help.h"

inline namespace kv_statistics {

RECT g_PeaksDialogRect{0, 0, 0, 0};

namespace {

constexpr DWORD_PTR kPeaksHelpContext = 19460;

// The client X of the "Show:" text (shared by the check boxes) and of Apply at opening, and the client width then.
struct Columns {
  int show, apply, client;
};
Columns columns{0, 0, 0};

int ClientX(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  // A RECT is mapped as two points, from screen to client coordinates of the dialog.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
  return r.left;
}

void MoveX(HWND dialog, int id, int x) {
  HWND control = GetDlgItem(dialog, id);
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
  SetWindowPos(control, nullptr, x, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

BOOL Open(HWND dialog, WPARAM wparam, LPARAM lparam) {
  const auto *args = reinterpret_cast<const ReadOnlyTextArgs *>(lparam);
  const BOOL result = static_cast<BOOL>(kv_ReadOnlyTextDlgProc(dialog, WM_INITDIALOG, wparam, lparam));
  if (args == nullptr) return result;
  int32_t &options = g_Preferences.PeakOptions;
  // 63 sets bits 0 to 5, so the first six boxes start checked; a choice with every box cleared is
  // stored as 0 and comes back as these six.
  if (options == 0) options = 63;
  RECT client{};
  GetClientRect(dialog, &client);
  // Measured before the kept rectangle is applied below, because that SetWindowPos can send
  // WM_SIZE and Resize counts from these values.
  columns = {ClientX(dialog, IDC_PEAKS_SHOW), ClientX(dialog, IDC_PEAKS_APPLY), client.right};
  for (int i = 0; i <= IDC_PEAKS_LAST_LINE - IDC_PEAKS_FIRST_LINE; ++i)
    CheckDlgButton(dialog, IDC_PEAKS_FIRST_LINE + i, (options >> i) & 1 ? BST_CHECKED : BST_UNCHECKED);
  const PlotDocument *doc = kv_Document(args->Document != 0 ? args->Document : 1);
  if (doc != nullptr && doc->DocumentKind != kKindXY) {
    // The box is hidden but keeps its check mark, so KeepOptions still carries its bit over.
    HWND box = GetDlgItem(dialog, IDC_PEAKS_STANDARD_ERROR);
    EnableWindow(box, FALSE);
    ShowWindow(box, SW_HIDE);
  }
  const RECT &kept = g_PeaksDialogRect;
  if (kept.left < kept.right && kept.top < kept.bottom)
    SetWindowPos(dialog, nullptr, kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top, SWP_NOZORDER);
  return result;
}

// The text widens with the dialog; the check boxes and Apply keep to its right edge.
void Resize(HWND dialog, WPARAM wparam, LPARAM lparam) {
  kv_ReadOnlyTextDlgProc(dialog, WM_SIZE, wparam, lparam);
  // Growth is counted from the opening width, so repeated sizing adds up no error: opened at 400,
  // a width of 460 moves the controls by 60, and 350 leaves them at their opening place.
  const int growth = std::max(0, LOWORD(lparam) - columns.client);
  MoveX(dialog, IDC_PEAKS_SHOW, columns.show + growth);
  for (int id = IDC_PEAKS_FIRST_LINE; id <= IDC_PEAKS_LAST_LINE; ++id) MoveX(dialog, id, columns.show + growth);
  MoveX(dialog, IDC_PEAKS_APPLY, columns.apply + growth);
}

void KeepOptions(HWND dialog) {
  // The bits are built anew from 0, so bits above the last box are dropped.
  int32_t options = 0;
  for (int i = 0; i <= IDC_PEAKS_LAST_LINE - IDC_PEAKS_FIRST_LINE; ++i)
    if (IsDlgButtonChecked(dialog, IDC_PEAKS_FIRST_LINE + i) == BST_CHECKED) options |= 1 << i;
  g_Preferences.PeakOptions = options;
}

}  // namespace

INT_PTR CALLBACK kv_PeaksDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return Open(dialog, wparam, lparam);
    case WM_SIZE: Resize(dialog, wparam, lparam); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          KeepOptions(dialog);
          g_PeaksDialogRect = {0, 0, 0, 0};
          EndDialog(dialog, 1);
          return TRUE;
        case IDC_PEAKS_APPLY:
          KeepOptions(dialog);
          // Taken in screen coordinates while the window still exists.
          GetWindowRect(dialog, &g_PeaksDialogRect);
          EndDialog(dialog, 2);
          return TRUE;
        case IDC_PEAKS_HELP: kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, kPeaksHelpContext); return TRUE;
        default: return kv_ReadOnlyTextDlgProc(dialog, message, wparam, lparam);
      }
    default: return kv_ReadOnlyTextDlgProc(dialog, message, wparam, lparam);
  }
}

}  // namespace kv_statistics
