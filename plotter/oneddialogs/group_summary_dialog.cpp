// ONEDGROUP: which figures the group summary prints, and with how many significant figures.
#include <cstdio>

#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "dialogs/dialog_controls.h"
#include "oneddialogs/oned_dialog_ids.h"
#include "oneddialogs/oned_dialogs.h"

inline namespace kv_oneddialogs {

namespace {

// The check boxes and the bit of StatGroupInfo each stands for.
constexpr struct {
  int id;
  int32_t bit;
} kFigures[] = {{IDC_GROUP_MEAN, 1}, {IDC_GROUP_DEVIATION, 2}, {IDC_GROUP_CV, 4}, {IDC_GROUP_SIZE, 8}};

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  for (const auto &f : kFigures) CheckDlgButton(dialog, f.id, (d.GroupInfo & f.bit) != 0 ? BST_CHECKED : BST_UNCHECKED);
  // A median-based box plot prints the median and the interquartile range, and no coefficient of variation.
  if (d.stat_plottype == 0 && d.BoxBasis == 0) {
    SetDlgItemTextA(dialog, IDC_GROUP_MEAN, "&Median");
    SetDlgItemTextA(dialog, IDC_GROUP_DEVIATION, "&IQR");
    EnableWindow(GetDlgItem(dialog, IDC_GROUP_CV), FALSE);
    ShowWindow(GetDlgItem(dialog, IDC_GROUP_CV), SW_HIDE);
  }
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", d.GroupInfoDigits);
  SetDlgItemTextA(dialog, IDC_GROUP_DIGITS, digits);
  kv_AttachUpDown(dialog, IDC_GROUP_DIGITS, IDC_GROUP_DIGITS_SPIN, 1, 16, d.GroupInfoDigits, 1);
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &d) {
  d.GroupInfo = 0;
  for (const auto &f : kFigures)
    if (IsDlgButtonChecked(dialog, f.id) == BST_CHECKED) d.GroupInfo |= f.bit;
  BOOL read = FALSE;
  d.GroupInfoDigits = static_cast<int32_t>(GetDlgItemInt(dialog, IDC_GROUP_DIGITS, &read, TRUE));
  return true;
}

// The undo step keeps the name this dialog has always given it.
const OptionDialog kGroupSummary = {"Reference line",     Fill,  Read, nullptr, nullptr, nullptr,
                                    kPlaceCenterOnParent, false, 0};

}  // namespace

INT_PTR CALLBACK kv_GroupSummaryOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kGroupSummary, dialog, message, wparam, lparam);
}

}  // namespace kv_oneddialogs
