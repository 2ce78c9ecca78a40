// TRIPARTITEUNITS: the unit set of a tripartite grid, the constants and labels of a user-defined set, and the
// intermediate lines; OK and Apply.
#include <initializer_list>

#include "dialogkit/option_dialog.h"
#include "dialogs/numeric_edits.h"
#include "dialogs/text_format_row.h"
#include "documents/document_table.h"
#include "scaledialogs/scale_dialog_ids.h"
#include "scaledialogs/scale_dialogs.h"
#include "support/messages.h"
#include "support/number_utils.h"
#include "support/window_utils.h"

inline namespace kv_scaledialogs {

namespace {

// Stored in PolarAngleUnit in place of a button offset: the other sets are stored as their
// distance from IDC_TRI_FIRST_SET, so Fill and Other must both treat 127 apart.
constexpr uint8_t kUserDefined = 127;
constexpr int kLabelTyping = 17, kLabelKept = 15;
constexpr UINT kConversionMessage = 55;

// Relies on the ids from IDC_TRI_A to IDC_TRI_LABEL2 being consecutive, and the four caption ids
// too. The edits are disabled as well as hidden, so they take no input while a built-in set is
// chosen.
void ShowUserFields(HWND dialog, bool on) {
  for (int id = IDC_TRI_A; id <= IDC_TRI_LABEL2; ++id) {
    ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE);
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
  }
  for (int id = IDC_TRI_FIRST_CAPTION; id < IDC_TRI_FIRST_CAPTION + 4; ++id)
    ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE);
}

void WriteReal(HWND dialog, int id, double value) {
  char text[32] = "";
  kv_FormatReal(value, 7, text, sizeof text);
  SetDlgItemTextA(dialog, id, text);
}

double ReadReal(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return kv_TextToReal(text);
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  const uint8_t set = d.PolarAngleUnit;
  // Set 2 checks the button IDC_TRI_FIRST_SET + 2, while 127 would point far past the group and is
  // mapped to IDC_TRI_USER.
  CheckRadioButton(dialog, IDC_TRI_FIRST_SET, IDC_TRI_USER,
                   set == kUserDefined ? IDC_TRI_USER : IDC_TRI_FIRST_SET + set);
  WriteReal(dialog, IDC_TRI_A, d.Settled.UnitConversion1);
  WriteReal(dialog, IDC_TRI_B, d.Settled.UnitConversion2);
  kv_ShowFieldText(dialog, IDC_TRI_LABEL1, d.Settled.UnitLabel1);
  kv_ShowFieldText(dialog, IDC_TRI_LABEL2, d.Settled.UnitLabel2);
  for (int id : {IDC_TRI_LABEL1, IDC_TRI_LABEL2}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kLabelTyping, 0);
  if (set != kUserDefined) ShowUserFields(dialog, false);
  for (int id : {IDC_TRI_A, IDC_TRI_B}) kv_SubclassNumericEdits(GetDlgItem(dialog, id));
  CheckDlgButton(dialog, IDC_TRI_INTERMEDIATE, (d.TripartiteOptions & 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &d) {
  // The set is not taken from the radio buttons here, because Other records it at each click. The
  // constants are checked for the user-defined set only; the labels are read for any set.
  if (d.PolarAngleUnit == kUserDefined) {
    d.Settled.UnitConversion1 = ReadReal(dialog, IDC_TRI_A);
    // The second constant is read only once the first is positive, so the message and the
    // selection go to the first box that is wrong.
    if (d.Settled.UnitConversion1 > 0) d.Settled.UnitConversion2 = ReadReal(dialog, IDC_TRI_B);
    // Written as a negated "greater than zero", so a constant that is not a number is refused
    // along with zero and negative ones.
    if (!(d.Settled.UnitConversion1 > 0 && d.Settled.UnitConversion2 > 0)) {
      kv_ShowStringMessage(dialog, kConversionMessage);
      kv_SelectEditText(dialog, d.Settled.UnitConversion1 > 0 ? IDC_TRI_B : IDC_TRI_A);
      return false;
    }
  }
  kv_ReadFieldText(dialog, IDC_TRI_LABEL1, d.Settled.UnitLabel1, kLabelKept);
  kv_ReadFieldText(dialog, IDC_TRI_LABEL2, d.Settled.UnitLabel2, kLabelKept);
  d.TripartiteOptions = IsDlgButtonChecked(dialog, IDC_TRI_INTERMEDIATE) == BST_CHECKED ? 1 : 0;
  return true;
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  const int id = LOWORD(wparam);
  if (message != WM_COMMAND || id < IDC_TRI_FIRST_SET || id > IDC_TRI_USER) return FALSE;
  uint8_t &set = scratch.PolarAngleUnit;
  const bool user = id == IDC_TRI_USER;
  // Must run before set is overwritten, as it compares the click with the previous choice. Going
  // from set 2 to set 3 changes no visibility; going from set 2 to user-defined shows the fields.
  if (user != (set == kUserDefined)) ShowUserFields(dialog, user);
  set = user ? kUserDefined : static_cast<uint8_t>(id - IDC_TRI_FIRST_SET);
  return TRUE;
}

const OptionDialog kTripartite = {"Tripartite Options", Fill,  Read,         nullptr, nullptr, Other,
                                  kPlaceClientTopLeft,  false, IDC_TRI_APPLY};

}  // namespace

INT_PTR CALLBACK kv_TripartiteDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kTripartite, dialog, message, wparam, lparam);
}

}  // namespace kv_scaledialogs
