/*
 * Runs the dialog that edits the arrow head and line sizes of notes, in thousandths of an inch. It
 * works on the document kv_OpenersDocument returns, the opener's, and a negative head height there
 * stands for omitted heads. Open fills the controls, and Accept reads them back on OK.
 */
#include <initializer_list>

#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "notedialogs/note_dialog.h"
#include "notedialogs/note_dialog_ids.h"
#include "support/window_utils.h"
#include "text/dialog_values.h"

inline namespace kv_notedialogs {

namespace {

constexpr int kDefaultHeadLength = 150;  // thousandths of an inch

void EnableHeads(HWND dialog) {
  const int on = IsDlgButtonChecked(dialog, IDC_ARROWS_OMIT) == BST_CHECKED ? 0 : 1;
  for (int id : {IDC_ARROWS_HEIGHT_LABEL, IDC_ARROWS_WIDTH_LABEL, IDC_ARROWS_HEIGHT, IDC_ARROWS_WIDTH})
    kv_EnableDlgItem(dialog, id, on);
}

void Open(HWND dialog, PlotDocument &d) {
  // Set from the sign of the height before the defaults below replace it.
  CheckDlgButton(dialog, IDC_ARROWS_OMIT, d.NoteArrowHeadHeight < 0 ? BST_CHECKED : BST_UNCHECKED);
  EnableHeads(dialog);
  if (d.NoteArrowHeadHeight <= 0) d.NoteArrowHeadHeight = kDefaultHeadLength;
  // A missing width becomes half the height, so the default height of 150 gives 75.
  if (d.NoteArrowHeadWidth <= 0) d.NoteArrowHeadWidth = d.NoteArrowHeadHeight / 2;
  kv_SetDlgItemLengthMils(dialog, IDC_ARROWS_HEIGHT, d.NoteArrowHeadHeight);
  kv_SetDlgItemLengthMils(dialog, IDC_ARROWS_WIDTH, d.NoteArrowHeadWidth);
  kv_SetDlgItemLengthMils(dialog, IDC_ARROWS_LINE, d.NoteArrowLineWidth);
  kv_CenterWindowOnParent(dialog);
}

void Accept(HWND dialog, PlotDocument &d) {
  if (IsDlgButtonChecked(dialog, IDC_ARROWS_OMIT) == BST_CHECKED) {
    // Open looks only at the height's sign to check the box again. The line width is read below in
    // either case.
    d.NoteArrowHeadHeight = d.NoteArrowHeadWidth = -1;
  } else {
    d.NoteArrowHeadHeight = kv_GetDlgItemLengthMils(dialog, IDC_ARROWS_HEIGHT);
    d.NoteArrowHeadWidth = kv_GetDlgItemLengthMils(dialog, IDC_ARROWS_WIDTH);
  }
  d.NoteArrowLineWidth = kv_GetDlgItemLengthMils(dialog, IDC_ARROWS_LINE);
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK kv_NoteArrowsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  PlotDocument *scratch = kv_OpenersDocument(dialog, message);
  // Without a document there is nothing to show or store, so the message is left to the default
  // handling.
  if (scratch == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    Open(dialog, *scratch);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDC_ARROWS_OMIT: EnableHeads(dialog); return TRUE;
    case IDOK: Accept(dialog, *scratch); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
  }
}

}  // namespace kv_notedialogs
