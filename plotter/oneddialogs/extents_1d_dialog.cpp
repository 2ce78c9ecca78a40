// MSCALE1D: the value extents, the tick spacing and a fixed plot size of a one-dimensional document. A click on the
// plot while a value edit has the focus puts the value there.
#include <algorithm>
#include <cstdio>

#include "axes/length_units.h"
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "dialogs/numeric_edits.h"
#include "dialogs/plot_pick.h"
#include "oneddialogs/oned_controls.h"
#include "oneddialogs/oned_dialog_ids.h"
#include "oneddialogs/oned_dialogs.h"
#include "support/messages.h"
#include "support/window_utils.h"

inline namespace kv_oneddialogs {

namespace {

void EnableExtents(HWND dialog, bool on) {
  kv_EnableItems(dialog, {IDC_EXT1D_LOW_LABEL, IDC_EXT1D_HIGH_LABEL, IDC_EXT1D_LOW, IDC_EXT1D_HIGH}, on);
}

void EnableSize(HWND dialog, bool on) {
  kv_EnableItems(dialog, {IDC_EXT1D_WIDTH_LABEL, IDC_EXT1D_HEIGHT_LABEL, IDC_EXT1D_WIDTH, IDC_EXT1D_HEIGHT}, on);
}

// The label and edit of the tick spacing as the mode asks.
void ShowTickMode(HWND dialog, PlotDocument &scratch) {
  // Mode 0 only greys the label and the edit. Neither branch runs, so both keep the text of the
  // last mode shown.
  const int mode = scratch.TickMethod;
  kv_EnableItems(dialog, {IDC_EXT1D_TICK_LABEL, IDC_EXT1D_TICK}, mode != 0);
  if (mode == 1) {
    SetDlgItemTextA(dialog, IDC_EXT1D_TICK_LABEL, "No. of tick intervals:");
    char text[16];
    std::snprintf(text, sizeof text, "%d", scratch.Settled.NumTicks[2]);
    SetDlgItemTextA(dialog, IDC_EXT1D_TICK, text);
  } else if (mode == 2) {
    SetDlgItemTextA(dialog, IDC_EXT1D_TICK_LABEL, "Tick mark interval:");
    kv_SetRealItem(dialog, IDC_EXT1D_TICK, scratch.Settled.TickInterval[2], 0);
  }
}

// What the tick edit holds, kept for the mode shown.
void KeepTickValue(HWND dialog, PlotDocument &scratch) {
  // What is stored depends on TickMethod as it stands at the call, so this has to run before the
  // mode changes. In mode 0 the edit is not read at all, as its text may be left over from another
  // mode.
  if (scratch.TickMethod == 1) {
    BOOL read = FALSE;
    // GetDlgItemInt gives 0 for text that is no number, and the signed reading lets "-3" through
    // as -3. Read turns both away with its test for less than 1, so the read flag is not looked
    // at.
    scratch.Settled.NumTicks[2] = static_cast<int32_t>(GetDlgItemInt(dialog, IDC_EXT1D_TICK, &read, TRUE));
  } else if (scratch.TickMethod == 2) {
    scratch.Settled.TickInterval[2] = kv_RealItem(dialog, IDC_EXT1D_TICK);
  }
}

// A size edit read as inches: empty text gives 0.
double ReadInches(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  double inches = 0;
  if (text[0] != '\0') kv_ParseLengthInches(text, inches);
  return inches;
}

void SetInches(HWND dialog, int id, double inches) {
  char text[64];
  kv_FormatLength(inches, text, 0);
  SetDlgItemTextA(dialog, id, text);
}

// The result is always false, so that Read can return the call directly. The edit is selected
// after the message box has closed, which leaves the user at the value to correct.
bool Reject(HWND dialog, const char *message, int id) {
  kv_MessageBox(dialog, message, g_AppTitle, MB_ICONEXCLAMATION);
  kv_SelectEditText(dialog, id);
  return false;
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  kv_SetRealItem(dialog, IDC_EXT1D_LOW, d.Settled.ExtentYLow[1], 7);
  kv_SetRealItem(dialog, IDC_EXT1D_HIGH, d.Settled.ExtentYHigh[1], 7);
  kv_SubclassNumericEdits(GetDlgItem(dialog, IDC_EXT1D_LOW));
  kv_SubclassNumericEdits(GetDlgItem(dialog, IDC_EXT1D_HIGH));
  CheckDlgButton(dialog, IDC_EXT1D_SPECIFY, d.ManualScaleFlags != 0 ? BST_CHECKED : BST_UNCHECKED);
  EnableExtents(dialog, d.ManualScaleFlags != 0);
  // A stored mode outside the three buttons is brought to the nearest one: 5 becomes 2 and selects
  // the interval button. The corrected mode stays in the copy being edited, so OK stores it even
  // if the user touches nothing.
  d.TickMethod = std::clamp(d.TickMethod, 0, 2);
  // Adding the mode to the first id works only while the ids of the automatic, number and interval
  // buttons are consecutive and in that order. Other subtracts on the same assumption.
  CheckRadioButton(dialog, IDC_EXT1D_AUTO, IDC_EXT1D_INTERVAL, IDC_EXT1D_AUTO + d.TickMethod);
  ShowTickMode(dialog, d);
  CheckDlgButton(dialog, IDC_EXT1D_SIZE, d.UserSize != 0 ? BST_CHECKED : BST_UNCHECKED);
  SetInches(dialog, IDC_EXT1D_WIDTH, d.PlotWidth);
  SetInches(dialog, IDC_EXT1D_HEIGHT, d.PlotHeight);
  EnableSize(dialog, d.UserSize != 0);
  // Plot clicks arrive from here until Other ends the pick on WM_DESTROY.
  kv_BeginPlotPick(dialog, 0, 0, 0);
  return TRUE;
}

// Values go into the copy before they are checked, so a refused OK leaves the rejected numbers in
// it. The dialog then stays open, and the next OK reads the edits again.
bool Read(HWND dialog, PlotDocument &d) {
  // With the box cleared the two edits are ignored and the extents, the manual limits and the zoom
  // state stay as they were. With it checked, the 1 set by the check box becomes 255.
  if (d.ManualScaleFlags != 0) {
    d.ManualScaleFlags = 255;
    d.Settled.ExtentYLow[1] = kv_RealItem(dialog, IDC_EXT1D_LOW);
    d.Settled.ExtentYHigh[1] = kv_RealItem(dialog, IDC_EXT1D_HIGH);
    // Equal values are refused too: 5 and 5 would leave a range of no height.
    if (d.Settled.ExtentYLow[1] >= d.Settled.ExtentYHigh[1])
      return Reject(dialog, "High value must be greater than low value.", IDC_EXT1D_LOW);
    d.ManualYLow[1] = d.Settled.ExtentYLow[1];
    d.ManualYHigh[1] = d.Settled.ExtentYHigh[1];
    d.Zoomed = 0;
    d.ZoomState = 0;
  }
  // Edits made since the last change of mode are still only in the control, so they must be
  // fetched before the two checks below.
  KeepTickValue(dialog, d);
  if (d.TickMethod == 1 && d.Settled.NumTicks[2] < 1)
    return Reject(dialog, "Number of tick marks must be > 0.", IDC_EXT1D_TICK);
  if (d.TickMethod == 2 && d.Settled.TickInterval[2] <= 0)
    return Reject(dialog, "Tick mark interval must be > 0.", IDC_EXT1D_TICK);
  // Both sizes are read whether or not the size is fixed, but only a fixed size is checked. An
  // empty edit therefore passes as 0 while the box is clear.
  d.PlotWidth = ReadInches(dialog, IDC_EXT1D_WIDTH);
  d.PlotHeight = ReadInches(dialog, IDC_EXT1D_HEIGHT);
  if (d.UserSize != 0 && (d.PlotWidth <= 0 || d.PlotHeight <= 0))
    return Reject(dialog, "Plot dimensions must be > 0.", d.PlotWidth <= 0 ? IDC_EXT1D_WIDTH : IDC_EXT1D_HEIGHT);
  return true;
}

// A click on the plot fills the value edit that has the focus and moves on.
void PlotClicked(HWND dialog) {
  const HWND focus = GetFocus();
  // With no focus the id becomes 0 and the click is dropped by the test below.
  const int id = focus != nullptr ? GetDlgCtrlID(focus) : 0;
  if (id != IDC_EXT1D_LOW && id != IDC_EXT1D_HIGH) return;
  // Only the vertical coordinate of the pick is used, since both edits hold limits of the value
  // axis.
  kv_SetRealItem(dialog, id, g_PlotPick.PickY, 7);
  SetFocus(GetNextDlgTabItem(dialog, focus, FALSE));
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_DESTROY) {
    kv_EndPlotPick(dialog);
    return FALSE;
  }
  if (message == WM_CLOSE) {
    // The close box is turned into a press of Cancel, so both ways out take the same path.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  // This is worked out for every command, but only the two check box cases use it.
  const bool on = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
  switch (id) {
    case IDC_EXT1D_SPECIFY:
      scratch.ManualScaleFlags = on ? 1 : 0;
      EnableExtents(dialog, on);
      return TRUE;
    case IDC_EXT1D_SIZE:
      scratch.UserSize = on ? 1 : 0;
      EnableSize(dialog, on);
      return TRUE;
    case IDC_EXT1D_AUTO:
    case IDC_EXT1D_NUMBER:
    case IDC_EXT1D_INTERVAL:
      // The edit is stored under the old mode before TickMethod changes, then refilled for the new
      // one. A 7 typed as a number of intervals thus goes to NumTicks and returns when that button
      // is chosen again. Swapping the first two steps would store the 7 as a tick interval.
      KeepTickValue(dialog, scratch);
      scratch.TickMethod = id - IDC_EXT1D_AUTO;
      ShowTickMode(dialog, scratch);
      return TRUE;
    case IDC_EXT1D_WIDTH:
    case IDC_EXT1D_HEIGHT:
      // The size is taken when the edit loses the focus; other notifications, such as those sent
      // for each keystroke, are swallowed. Read fetches both sizes again on OK.
      if (HIWORD(wparam) == EN_KILLFOCUS)
        (id == IDC_EXT1D_WIDTH ? scratch.PlotWidth : scratch.PlotHeight) = ReadInches(dialog, id);
      return TRUE;
    case kPlotPickLeftPress: PlotClicked(dialog); return TRUE;
    default: return FALSE;
  }
}

const OptionDialog kExtents1D = {"Extents/Intervals/Size", Fill,  Read, nullptr, nullptr, Other,
                                 kPlaceAsTemplate,         false, 0};

}  // namespace

INT_PTR CALLBACK kv_Extents1DDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kExtents1D, dialog, message, wparam, lparam);
}

}  // namespace kv_oneddialogs
