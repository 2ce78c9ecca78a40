/*
 * Edits the titles, axis titles and Y-title direction of a plot document through the shared
 * option-dialog code. Fill loads the controls and leaves only the rows that the document's kind,
 * scale and axes call for; Read copies the enabled edits back into a scratch document. Command
 * sees WM_COMMAND before the shared code does and keeps current_edit, which tells the format
 * buttons which edit to work on. Edits 144..152 stand for indexes 1..9, so the offset 143 ties ids
 * and indexes together.
 */
#include "textdialogs/titles_dialog.h"

#include <cstring>
#include <initializer_list>

#include "dialogkit/option_dialog.h"
#include "dialogs/text_format_row.h"
#include "documents/document_table.h"
#include "support/messages.h"
#include "support/window_utils.h"
#include "textdialogs/text_dialog_ids.h"
#include "documents/scale_type_names.h"

inline namespace kv_textdialogs {

namespace {

constexpr int kTextLimit = 200;  // the fields' width; an edit holds one character less
constexpr int kCannotEditInDataProcessing = 87;

int current_edit = 1;  // 1..9: the edit id - 143 that last had the focus

// Returns a pointer into the document itself, so writing through it changes d. YAxis counts from 1
// here, and an unlisted id falls to YAxis[3].
char *Field(PlotDocument &d, int id) {
  switch (id) {
    case 144: return d.Title1;
    case 145: return d.Title2;
    case 146: return d.Title3;
    case 147: return d.Title4;
    case 148: return d.XAxis;
    case 149: return d.X2Axis;
    case 150: return d.YAxis[1];
    case 151: return d.YAxis[2];
    default: return d.YAxis[3];
  }
}

// Hiding does not disable a window, and Read goes by enablement, so a row whose text must be kept
// needs Disable as well.
void Hide(HWND dialog, std::initializer_list<int> ids) {
  for (int id : ids) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
}

void Disable(HWND dialog, std::initializer_list<int> ids) {
  for (int id : ids) kv_EnableDlgItem(dialog, id, 0);
}

bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }

// Which rows the document has: hidden and disabled rows keep their fields.
void ShowRows(HWND dialog, const PlotDocument &d) {
  const int kind = d.DocumentKind, scale = d.ScaleType;
  if (d.DataProcessMode != 0) {
    Disable(dialog, {146});
    if (d.KORVEXLabels != 0) Disable(dialog, {148, 149, 150, 151});
  }
  if (d.XAxisMode == 0) Hide(dialog, {IDC_TITLE_X2LABEL, 149}), Disable(dialog, {149});
  if (scale == kPolarScale) Hide(dialog, {IDC_TITLE_YLABEL, 150, IDC_TITLE_HORIZONTAL}), Disable(dialog, {150, 300});
  // Edit 151 holds the second Y title or the Z title, so triangle scales and kinds with Z values
  // keep it even without a second Y axis.
  if (d.YAxisType == 0 && scale != kTriangleScale && !kv_HoldsZValues(kind))
    Hide(dialog, {IDC_TITLE_Y2LABEL, 151}), Disable(dialog, {151});
  if (kind != 0 || d.YAxisType == 0) Hide(dialog, {IDC_TITLE_TOPDOWN}), Disable(dialog, {IDC_TITLE_TOPDOWN});
  if (kv_HoldsZValues(kind) || scale == kTriangleScale) SetDlgItemTextA(dialog, IDC_TITLE_Y2LABEL, "&Z:");
  if (kind != 8 && kind != 9) Hide(dialog, {IDC_TITLE_AMPLABEL, 152}), Disable(dialog, {152});
  if (scale == kPolarScale) Hide(dialog, {IDC_TITLE_XLABEL, IDC_TITLE_X2LABEL, 148, 149}), Disable(dialog, {148, 149});
}

// The area number of a click mapped to the edit index it names (10..15 name none).
int EditIndex(LPARAM area) {
  // Area 6 leads to edit 150, areas 7 and 9 both to 151, and area 8 to 149.
  switch (area) {
    case 6: return 7;
    case 7: return 8;
    case 8: return 6;
    case 9: return 8;
    default: return static_cast<int>(area);
  }
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM area) {
  for (int id = IDC_TITLE1; id <= IDC_TITLE_AMP; ++id) {
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kTextLimit - 1, 0);
    // Without a second X axis its edit stays blank; ShowRows disables it, so Read does not take
    // the blank for the title.
    if (id != 149 || d.XAxisMode != 0) kv_ShowFieldText(dialog, id, Field(d, id), kTextLimit);
  }
  ShowRows(dialog, d);
  CheckDlgButton(dialog, IDC_TITLE_HORIZONTAL, d.HorzYAxis != 0 ? BST_CHECKED : BST_UNCHECKED);
  if (d.HorzYAxis != 0)
    kv_EnableDlgItem(dialog, IDC_TITLE_TOPDOWN, 0);
  else
    CheckDlgButton(dialog, IDC_TITLE_TOPDOWN, d.TopDownY2 != 0 ? BST_CHECKED : BST_UNCHECKED);
  kv_BeginTextFormatRow(dialog, IDC_TEXT_PICKER);
  current_edit = 1;
  if (area < 1 || area > 15) return TRUE;
  const int index = EditIndex(area);
  // With KORVEXLabels set only titles 1 and 2 are open to editing, otherwise just title 3 is
  // refused. Area 6 gives index 7, so in the first case the dialog ends with 0.
  if (d.DataProcessMode > 0 && ((d.KORVEXLabels != 0 && index != 1 && index != 2) || index == 3)) {
    kv_ShowStringMessage(dialog, kCannotEditInDataProcessing);
    EndDialog(dialog, 0);
    return FALSE;
  }
  kv_SelectEditText(dialog, index + 143);
  current_edit = index;
  return FALSE;
}

bool Read(HWND dialog, PlotDocument &scratch) {
  for (int id = IDC_TITLE1; id <= IDC_TITLE_AMP; ++id)
    if (IsWindowEnabled(GetDlgItem(dialog, id)))
      kv_ReadFieldText(dialog, id, Field(scratch, id), kTextLimit, kTextLimit - 1);
  scratch.HorzYAxis = IsDlgButtonChecked(dialog, IDC_TITLE_HORIZONTAL) == BST_CHECKED ? 1 : 0;
  // When the box is hidden, TopDownY2 keeps its value.
  if (Visible(dialog, IDC_TITLE_TOPDOWN))
    scratch.TopDownY2 = IsDlgButtonChecked(dialog, IDC_TITLE_TOPDOWN) == BST_CHECKED ? 1 : 0;
  return true;
}

const OptionDialog kTitles = {"Titles", Fill, Read, nullptr, nullptr, nullptr, kPlaceAsTemplate};

HWND CurrentEdit(HWND dialog) {
  return current_edit >= 1 && current_edit <= 9 ? GetDlgItem(dialog, current_edit + 143) : nullptr;
}

// Read writes into scratch even when the answer is false. The comparison is bytewise, padding
// included, so it counts on scratch having begun as an exact copy of the document.
bool Unchanged(HWND dialog, PlotDocument &scratch) {
  const PlotDocument *doc = kv_Document(kv_DialogDocumentNumber(dialog));
  return doc != nullptr && Read(dialog, scratch) && std::memcmp(doc, &scratch, sizeof *doc) == 0;
}

bool Command(HWND dialog, PlotDocument &scratch, int id, int code) {
  if (kv_TextFormatCommand(dialog, id, code, CurrentEdit(dialog), kTextLimit, IDC_TEXT_PICKER)) return true;
  if (id >= IDC_TITLE1 && id <= IDC_TITLE_AMP && code == EN_SETFOCUS) {
    current_edit = id - 143;
    // In a triangle diagram the format buttons are disabled while edit 150 or 151 has the focus
    // and enabled again by the other edits.
    if (scratch.ScaleType == kTriangleScale)
      for (int b = kFirstFormatButton; b <= kLastFormatButton; ++b) kv_EnableDlgItem(dialog, b, id != 150 && id != 151);
    return true;
  }
  if (id == IDC_TITLE_HORIZONTAL && code == BN_CLICKED) {
    if (Visible(dialog, IDC_TITLE_TOPDOWN))
      kv_EnableDlgItem(dialog, IDC_TITLE_TOPDOWN, IsDlgButtonChecked(dialog, id) != BST_CHECKED);
    return true;
  }
  // An OK without changes ends with 0 here; a changed one returns false and goes on to the shared
  // handling.
  if (id == IDOK && Unchanged(dialog, scratch)) {
    EndDialog(dialog, 0);
    return true;
  }
  return false;
}

}  // namespace

INT_PTR CALLBACK kv_TitlesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (PlotDocument *scratch = kv_DialogDocument(dialog);
      message == WM_COMMAND && scratch != nullptr && Command(dialog, *scratch, LOWORD(wparam), HIWORD(wparam)))
    return TRUE;
  if (message == WM_DESTROY) kv_EndTextFormatRow(dialog);
  return kv_OptionDialogMessage(kTitles, dialog, message, wparam, lparam);
}

}  // namespace kv_textdialogs
