#include <cmath>
#include <initializer_list>

#include "axes/length_units.h"
#include "documents/document_table.h"
#include "notedialogs/note_dialog.h"
#include "notedialogs/note_dialog_ids.h"
#include "support/window_utils.h"

namespace {

constexpr int kDefaultHeadLength = 150;  // thousandths of an inch

void EnableHeads(HWND dialog) {
  const int on = IsDlgButtonChecked(dialog, IDC_ARROWS_OMIT) == BST_CHECKED ? 0 : 1;
  for (int id : {IDC_ARROWS_HEIGHT_LABEL, IDC_ARROWS_WIDTH_LABEL, IDC_ARROWS_HEIGHT, IDC_ARROWS_WIDTH})
    kv_EnableDlgItem(dialog, id, on);
}

void ShowLength(HWND dialog, int id, int32_t thousandths) {
  char text[64];
  kv_FormatLength(thousandths * 0.001, text, 0);
  SetDlgItemTextA(dialog, id, text);
}

int32_t ReadLength(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  double thousandths = 0;
  kv_ParseLength(text, thousandths);
  return static_cast<int32_t>(std::lround(thousandths));
}

void Open(HWND dialog) {
  PlotDocument &d = g_ScratchDocument;
  CheckDlgButton(dialog, IDC_ARROWS_OMIT, d.NoteArrowHeadHeight < 0 ? BST_CHECKED : BST_UNCHECKED);
  EnableHeads(dialog);
  if (d.NoteArrowHeadHeight <= 0) d.NoteArrowHeadHeight = kDefaultHeadLength;
  if (d.NoteArrowHeadWidth <= 0) d.NoteArrowHeadWidth = d.NoteArrowHeadHeight / 2;
  ShowLength(dialog, IDC_ARROWS_HEIGHT, d.NoteArrowHeadHeight);
  ShowLength(dialog, IDC_ARROWS_WIDTH, d.NoteArrowHeadWidth);
  ShowLength(dialog, IDC_ARROWS_LINE, d.NoteArrowLineWidth);
  kv_CenterWindowOnParent(dialog);
}

void Accept(HWND dialog) {
  PlotDocument &d = g_ScratchDocument;
  if (IsDlgButtonChecked(dialog, IDC_ARROWS_OMIT) == BST_CHECKED) {
    d.NoteArrowHeadHeight = d.NoteArrowHeadWidth = -1;
  } else {
    d.NoteArrowHeadHeight = ReadLength(dialog, IDC_ARROWS_HEIGHT);
    d.NoteArrowHeadWidth = ReadLength(dialog, IDC_ARROWS_WIDTH);
  }
  d.NoteArrowLineWidth = ReadLength(dialog, IDC_ARROWS_LINE);
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK kv_NoteArrowsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) {
    Open(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDC_ARROWS_OMIT: EnableHeads(dialog); return TRUE;
    case IDOK: Accept(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
  }
}
