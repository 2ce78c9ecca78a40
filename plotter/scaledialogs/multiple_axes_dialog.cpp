// MULTIPLEAXES: the second X axis, the second Y axis (computed from the first or with its own scale) and the Y axis
// of each curve; OK only, after which the table of Y axes is tidied.
#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <string>

#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/curve_list_lines.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "documents/extra_axes.h"
#include "scaledialogs/scale_dialog_ids.h"
#include "scaledialogs/scale_dialogs.h"
#include "support/program_setup.h"
#include "support/messages.h"
#include "support/number_utils.h"
#include "text/dialog_values.h"

// Edits the axis layout of a document, with one state record shared by the callbacks. Radio
// buttons and the curve list act through Command, which writes XAxisMode, YAxisType and AxisNum at
// once, while the edits A to D are only marked as changed and their numbers are taken in Read.
// Read then derives the second axis record from the choice and turns an independent axis that no
// curve uses back into a single one. Fill must run first, because it resets the state and takes
// the opening sizes that Resize and WM_SIZING measure against.
inline namespace kv_scaledialogs {

namespace {

// What the dialog keeps while it is open; one opens at a time.
struct AxesState {
  // Curve 1 is not in the list, so row 0 is curve 2 and a row number plus 2 gives the curve.
  int curve = 2;         // the curve whose axis radios 53 and 54 show
  bool changed[4] = {};  // edits 144..147 typed into since opening
  SIZE least{};          // the window's size at opening, the least it may have
  SIZE list{};           // the list's size at opening
  int client_width = 0;  // the client width at opening
  HICON icon = nullptr;
};
AxesState state;

// The controls are disabled as well as hidden, because a control that is only hidden can still
// answer its keyboard mnemonic.
void ShowItems(HWND dialog, std::initializer_list<int> ids, bool on) {
  for (int id : ids) {
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
    ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE);
  }
}

void ShowX2Fields(HWND dialog, bool on) {
  ShowItems(dialog, {IDC_AXES_A_LABEL, IDC_AXES_B_LABEL, IDC_AXES_A, IDC_AXES_B}, on);
}

// The controls that belong to a second Y axis option (1 C and D, 2 the curves and their axis).
void ShowOptionItems(HWND dialog, int option, bool on) {
  // Option 0 has no controls of its own, so neither test applies to it.
  if (option == 1) ShowItems(dialog, {IDC_AXES_C_LABEL, IDC_AXES_D_LABEL, IDC_AXES_C, IDC_AXES_D}, on);
  if (option == 2)
    ShowItems(dialog, {IDC_AXES_CURVE_LABEL, IDC_AXES_CURVES, IDC_AXES_AXIS_GROUP, IDC_AXES_Y1, IDC_AXES_Y2}, on);
}

void ShowCurveAxis(HWND dialog, PlotDocument &scratch) {
  // The two buttons are set separately, so an axis number other than 1 or 2 leaves both clear.
  const int axis = scratch.AxisNum[state.curve];
  CheckDlgButton(dialog, IDC_AXES_Y1, axis == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_AXES_Y2, axis == 2 ? BST_CHECKED : BST_UNCHECKED);
}

// LB_SETCURSEL sends no LBN_SELCHANGE, so the curve number and the radio buttons are brought into
// line here.
void SelectFirstCurve(HWND dialog, PlotDocument &scratch) {
  SendDlgItemMessageA(dialog, IDC_AXES_CURVES, LB_SETCURSEL, 0, 0);
  state.curve = 2;
  ShowCurveAxis(dialog, scratch);
}

// Setting the text of an edit makes it send EN_CHANGE, just as typing does, which is why Fill
// clears the changed flags at its end.
void WriteReal(HWND dialog, int id, double value) {
  char text[32] = "";
  kv_FormatReal(value, 7, text, sizeof text);
  SetDlgItemTextA(dialog, id, text);
}

// Trailing blanks of the legend are dropped and a blank legend gets a substitute: curve 3 gives
// "3: Flow" for the legend "Flow  " and "3: Curve #3" for an empty one. strnlen allows for a
// legend that fills its array without a terminator.
std::string RowText(const PlotDocument &d, int curve) {
  std::string legend(d.Legend[curve], strnlen(d.Legend[curve], sizeof d.Legend[curve]));
  legend.erase(legend.find_last_not_of(' ') + 1);
  if (legend.empty()) legend = "Curve #" + std::to_string(curve);
  return std::to_string(curve) + ": " + legend;
}

SIZE WindowSize(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

int ClientWidth(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r.right - r.left;
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  // A fresh record drops what an earlier opening left. Its client_width of 0 keeps WM_SIZE from
  // calling Resize until the opening sizes are known.
  state = AxesState{};
  // An independent second axis needs a curve besides the first, so with fewer than two curves the
  // choice falls back to a single axis and its button is disabled.
  if (d.NumCurves < 2) {
    if (d.YAxisType == 2) d.YAxisType = 0;
    EnableWindow(GetDlgItem(dialog, IDC_AXES_INDEPENDENT_Y2), FALSE);
  }
  const int option = std::clamp(d.YAxisType, 0, 2);
  CheckRadioButton(dialog, IDC_AXES_SINGLE_X, IDC_AXES_X2, d.XAxisMode == 1 ? IDC_AXES_X2 : IDC_AXES_SINGLE_X);
  CheckRadioButton(dialog, IDC_AXES_SINGLE_Y, IDC_AXES_INDEPENDENT_Y2, IDC_AXES_SINGLE_Y + option);
  const YAxisRecord y2 = kv_GetYAxisRecord(d, 2);
  WriteReal(dialog, IDC_AXES_A, d.X2Offset);
  WriteReal(dialog, IDC_AXES_B, d.X2Factor);
  WriteReal(dialog, IDC_AXES_C, y2.AxisOffset);
  WriteReal(dialog, IDC_AXES_D, y2.AxisFactor);
  for (int c = 2; c <= std::min(d.NumCurves, kMaxCurves); ++c) {
    const LRESULT row =
        SendDlgItemMessageA(dialog, IDC_AXES_CURVES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowText(d, c).c_str()));
    // The curve number travels as item data, which Windows hands over in the DRAWITEMSTRUCT when a
    // row is drawn.
    SendDlgItemMessageA(dialog, IDC_AXES_CURVES, LB_SETITEMDATA, static_cast<WPARAM>(row), c);
  }
  SelectFirstCurve(dialog, d);
  ShowX2Fields(dialog, d.XAxisMode == 1);
  ShowOptionItems(dialog, 1, option == 1);
  ShowOptionItems(dialog, 2, option == 2);
  kv_CheckBox(dialog, IDC_AXES_INDEPENDENT_TICKS, d.IndependentTicks != 0);
  state.least = WindowSize(dialog);
  state.list = WindowSize(GetDlgItem(dialog, IDC_AXES_CURVES));
  state.client_width = ClientWidth(dialog);
  // Loaded without LR_SHARED, so the dialog owns the icon: WM_SETICON does not take it over, and
  // WM_DESTROY has to free it.
  state.icon = static_cast<HICON>(LoadImageA(kv_Setup().Instance, "APP_ICON", IMAGE_ICON, 16, 16, 0));
  if (state.icon != nullptr) SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state.icon));
  std::fill(std::begin(state.changed), std::end(state.changed), false);
  return TRUE;
}

// A changed edit into the value; false after the field reported that it cannot be read (it is selected).
bool ReadChanged(HWND dialog, PlotDocument &scratch, int id, double &value) {
  // An untouched edit leaves the value alone, so a number is not altered by a round trip through
  // its displayed text. The index relies on the edits A to D having consecutive ids.
  if (!state.changed[id - IDC_AXES_A]) return true;
  double read = 0;
  int ok = 0;
  kv_GetDlgItemValue(dialog, scratch, id, read, 1, ok);
  if (ok == 0) return false;
  value = read;
  return true;
}

// The constant false lets Read report the refusal and return in one statement.
bool RefuseZero(HWND dialog, const char *message, int id) {
  kv_MessageBox(nullptr, message, g_AppTitle, MB_ICONEXCLAMATION);
  kv_SelectEditText(dialog, id);
  return false;
}

// A refused edit returns before the second axis record is written back. Values already taken stay
// in d and are read again at the next try, since their changed flags remain set.
bool Read(HWND dialog, PlotDocument &d) {
  if (d.XAxisMode == 1) {
    if (!ReadChanged(dialog, d, IDC_AXES_A, d.X2Offset) || !ReadChanged(dialog, d, IDC_AXES_B, d.X2Factor))
      return false;
    if (d.X2Factor == 0) return RefuseZero(dialog, "B must be > 0.", IDC_AXES_B);
  }
  YAxisRecord y2 = kv_GetYAxisRecord(d, 2);
  if (d.YAxisType == 1) {
    double offset = y2.AxisOffset, factor = y2.AxisFactor;  // the record is packed: read through aligned copies
    if (!ReadChanged(dialog, d, IDC_AXES_C, offset) || !ReadChanged(dialog, d, IDC_AXES_D, factor)) return false;
    y2.AxisOffset = offset, y2.AxisFactor = factor;
    if (y2.AxisFactor == 0) return RefuseZero(dialog, "D must be > 0.", IDC_AXES_D);
    d.NumYAxes = 2;
    y2.AxisType = 1;
    y2.BaseAxis = 1;
  } else if (d.YAxisType == 2) {
    // Starts from a single axis and goes back to two only when a curve uses axis 2. Three curves
    // on axis 1 end with type 0 and one axis; with curve 3 on axis 2 the result is type 2 and two
    // axes.
    d.YAxisType = 0;
    d.NumYAxes = 1;
    for (int c = 2; c <= std::min(d.NumCurves, kMaxCurves); ++c)
      if (d.AxisNum[c] == 2) {
        d.YAxisType = 2;
        d.NumYAxes = 2;
        y2.AxisType = 2;
        break;
      }
  }
  kv_SetYAxisRecord(d, 2, y2);
  // AxisNum counts from 1, so three curves fill elements 1 to 3. The clamp keeps a negative or too
  // large NumCurves from producing a bad range.
  if (d.YAxisType != 2) std::fill(d.AxisNum + 1, d.AxisNum + std::clamp(d.NumCurves, 0, kMaxCurves) + 1, 1);
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  // The zoom is dropped only on the change to an independent axis; a document that already had one
  // keeps its zoom.
  if (d.YAxisType == 2 && doc != nullptr && doc->YAxisType != 2 && d.ZoomState > 0) d.ZoomState = d.Zoomed = 0;
  d.IndependentTicks = kv_BoxChecked(dialog, IDC_AXES_INDEPENDENT_TICKS) ? 1 : 0;
  return true;
}

// Choosing the current option again returns early, so the selected curve is not lost. The old
// controls are hidden before YAxisType changes, because that field tells which ones they are.
void ChooseOption(HWND dialog, PlotDocument &d, int option) {
  if (option == d.YAxisType) return;
  ShowOptionItems(dialog, d.YAxisType, false);
  d.YAxisType = option;
  ShowOptionItems(dialog, option, true);
  if (option == 2) SelectFirstCurve(dialog, d);
}

INT_PTR Command(HWND dialog, PlotDocument &d, int id, int code) {
  switch (id) {
    case IDC_AXES_SINGLE_X:
    case IDC_AXES_X2:
      d.XAxisMode = id - IDC_AXES_SINGLE_X;
      ShowX2Fields(dialog, d.XAxisMode == 1);
      return TRUE;
    case IDC_AXES_SINGLE_Y:
    case IDC_AXES_DEPENDENT_Y2:
    case IDC_AXES_INDEPENDENT_Y2: ChooseOption(dialog, d, id - IDC_AXES_SINGLE_Y); return TRUE;
    case IDC_AXES_Y1:
    // The button's offset plus 1 is the axis number, stored for the curve selected in the list.
    case IDC_AXES_Y2: d.AxisNum[state.curve] = id - IDC_AXES_Y1 + 1; return TRUE;
    case IDC_AXES_CURVES:
      if (code != LBN_SELCHANGE) return FALSE;
      state.curve = static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0)) + 2;
      ShowCurveAxis(dialog, d);
      return TRUE;
    case IDC_AXES_A:
    case IDC_AXES_B:
    case IDC_AXES_C:
    case IDC_AXES_D:
      // The text is only marked here and parsed in Read, so a half-typed number raises no message.
      if (code == EN_CHANGE) state.changed[id - IDC_AXES_A] = true;
      return TRUE;
    default: return FALSE;
  }
}

// The list widens with the dialog beyond its first width; the axis radios move along with its right edge.
void Resize(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_AXES_CURVES);
  const int before = WindowSize(list).cx;
  // With a list of 120 and a client width of 300 at opening, a client width of 350 makes the list
  // 170 wide. A narrower client area leaves it at 120.
  const int width = state.list.cx + std::max(0, ClientWidth(dialog) - state.client_width);
  SetWindowPos(list, nullptr, 0, 0, width, state.list.cy, SWP_NOMOVE | SWP_NOZORDER);
  // Taken from measured widths, so the radios move by what the list really gained; it is negative
  // when the dialog shrinks and 0 when only the height changes.
  const int dx = WindowSize(list).cx - before;
  if (dx == 0) return;
  for (int id : {IDC_AXES_AXIS_GROUP, IDC_AXES_Y1, IDC_AXES_Y2}) kv_ShiftDlgItem(dialog, id, dx);
  InvalidateRect(dialog, nullptr, TRUE);
  UpdateWindow(dialog);
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: return Command(dialog, scratch, LOWORD(wparam), HIWORD(wparam));
    case WM_DRAWITEM:
      if (wparam != IDC_AXES_CURVES) return FALSE;
      kv_DrawCurveListLine(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam), g_ActiveDocument);
      return TRUE;
    case WM_SIZING:
      // A dialog procedure hands back the result of this message through DWLP_MSGRESULT; returning
      // TRUE alone would not deliver it.
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT,
                        kv_KeepSizeWithin(wparam, *reinterpret_cast<RECT *>(lparam), state.least, {INT_MAX, INT_MAX}));
      return TRUE;
    case WM_SIZE:
      if (state.client_width > 0) Resize(dialog);
      return FALSE;
    case WM_DESTROY:
      if (state.icon != nullptr) DestroyIcon(state.icon);
      state.icon = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

void Tidy(PlotDocument &doc) { kv_CompactExtraAxes(doc); }

// Without a stored or make_defaults callback, the work after OK is left to Tidy.
const OptionDialog kMultipleAxes = {
    .action = "Multiple axes", .fill = Fill, .read = Read, .other = Other, .apply_button = 0, .stored_by_ok = Tidy};

}  // namespace

INT_PTR CALLBACK kv_MultipleAxesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kMultipleAxes, dialog, message, wparam, lparam);
}

}  // namespace kv_scaledialogs
