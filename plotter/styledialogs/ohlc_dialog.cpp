/*
 * Edits one group at a time in the scratch document: open_curve names the group, ShowGroup copies
 * it to the controls and StoreGroup copies the list choices and check boxes back. Fill picks the
 * first group to show, Other switches groups when the Open selection changes, and Read stores the
 * last one shown on OK. Switching has to store before open_curve moves, because StoreGroup writes
 * to whichever group open_curve names. Colours skip StoreGroup and go into the group as soon as
 * they are picked.
 */
#include "styledialogs/ohlc_dialog.h"

#include <cstring>
#include <initializer_list>

#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "dialogs/curve_list_lines.h"
#include "dialogs/curve_picker.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "styledialogs/style_dialog_ids.h"
#include "support/preferences.h"
#include "undo/undo.h"

inline namespace kv_styledialogs {

namespace {

// Either bit counts as colouring by Close when a group is shown, but StoreGroup writes back just
// 1, so a group that came in with 2 leaves with 1.
constexpr int32_t kByClose = 1 | 2, kCandlestick = 16;
constexpr int kMembers[] = {IDC_OHLC_HIGH, IDC_OHLC_LOW, IDC_OHLC_CLOSE};

// Shared by all the functions here and kept between openings, so Fill sets it anew. It indexes
// OHLCGroup and OHLCRole and counts curves from 1.
int open_curve = 1;  // the Open curve whose group the controls show

LRESULT ListMessage(HWND dialog, int list, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return SendDlgItemMessageA(dialog, list, message, wparam, lparam);
}

// Selects the line of the curve (by its item data); none when no line holds it.
void SelectCurve(HWND dialog, int list, int curve) {
  const auto lines = static_cast<int>(ListMessage(dialog, list, LB_GETCOUNT));
  int found = -1;
  for (int i = 0; i < lines && found < 0; ++i)
    if (ListMessage(dialog, list, LB_GETITEMDATA, static_cast<WPARAM>(i)) == curve) found = i;
  // With no match found is still -1, and LB_SETCURSEL with -1 clears the selection.
  ListMessage(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(found));
}

// The curve of the selected line: 0 for "None", -1 without a selection.
int SelectedCurve(HWND dialog, int list) {
  const LRESULT line = ListMessage(dialog, list, LB_GETCURSEL);
  // The list answers -1 (LB_ERR) when nothing is selected, so the item data must not be asked for.
  if (line < 0) return -1;
  return static_cast<int>(ListMessage(dialog, list, LB_GETITEMDATA, static_cast<WPARAM>(line)));
}

// Any list other than High and Low yields the Close field, so callers pass ids from kMembers.
int32_t *MemberField(OhlcSettings &group, int list) {
  return list == IDC_OHLC_HIGH ? &group.HighCurve : list == IDC_OHLC_LOW ? &group.LowCurve : &group.CloseCurve;
}

void ShowGroup(HWND dialog, PlotDocument &scratch) {
  OhlcSettings &group = scratch.OHLCGroup[open_curve];
  SelectCurve(dialog, IDC_OHLC_OPEN, open_curve);
  for (int list : kMembers) {
    const int curve = *MemberField(group, list);
    // Both 0 ("None") and -1 (no selection) are stored as they are, and both show as a list
    // without a selected line.
    if (curve < 1)
      ListMessage(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(-1));
    else
      SelectCurve(dialog, list, curve);
  }
  kv_CheckBox(dialog, IDC_OHLC_BY_CLOSE, (group.Flags & kByClose) != 0);
  kv_CheckBox(dialog, IDC_OHLC_CANDLESTICK, (group.Flags & kCandlestick) != 0);
  kv_SetPicker(dialog, IDC_OHLC_UP_COLOR, group.UpColor);
  kv_SetPicker(dialog, IDC_OHLC_DOWN_COLOR, group.DownColor);
}

// The group being edited from the controls: complete, its curves become its members; else it is dissolved. The
// curves it held before are members no longer, so that a curve left out is drawn as a curve again.
void StoreGroup(HWND dialog, PlotDocument &d) {
  // Release first, then assign. If group 1 held 2, 3, 4 and Close is now 5, curves 2, 3 and 4 drop
  // to role 0, then 2, 3 and 5 get role 2, which leaves 4 free. With the steps swapped, the old
  // members could no longer be read from the group.
  OhlcSettings &group = d.OHLCGroup[open_curve];
  for (int list : kMembers) {
    const int before = *MemberField(group, list);
    // Role 1 marks the Open curve of a complete group and 2 a member. A former member whose role
    // is no longer 2 is left as it is.
    if (d.OHLCRole[open_curve] == 1 && before >= 1 && before <= kMaxCurves && d.OHLCRole[before] == 2)
      d.OHLCRole[before] = 0;
  }
  for (int list : kMembers) *MemberField(group, list) = SelectedCurve(dialog, list);
  const int members[] = {group.HighCurve, group.LowCurve, group.CloseCurve};
  const bool complete = members[0] >= 1 && members[1] >= 1 && members[2] >= 1;
  d.OHLCRole[open_curve] = complete ? 1 : 0;
  for (int curve : members)
    if (curve >= 1 && curve <= kMaxCurves) d.OHLCRole[curve] = complete ? 2 : 0;
  group.Flags = (kv_BoxChecked(dialog, IDC_OHLC_BY_CLOSE) ? 1 : 0) +
                (kv_BoxChecked(dialog, IDC_OHLC_CANDLESTICK) ? kCandlestick : 0);
}

// A case-sensitive prefix test, so "Open price" matches "Open". The bound makes a curve past the
// last one fail, which lets Fill ask for open_curve + 3 in a document with fewer curves.
bool LegendBegins(const PlotDocument &d, int curve, const char *word) {
  return curve <= d.NumCurves && std::strncmp(d.Legend[curve], word, std::strlen(word)) == 0;
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  for (int list : kMembers) {
    // "None" goes in ahead of the curves with item data 0, the value SelectedCurve hands back for
    // it.
    const auto line = ListMessage(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("None"));
    ListMessage(dialog, list, LB_SETITEMDATA, static_cast<WPARAM>(line), 0);
  }
  for (int list : {IDC_OHLC_OPEN, IDC_OHLC_HIGH, IDC_OHLC_LOW, IDC_OHLC_CLOSE})
    kv_FillCurveListBox(g_ActiveDocument, dialog, list, 0);
  open_curve = 1;
  // Counting down lets the lowest Open curve win: with groups at 9 and 5 the loop ends on 5.
  // Without any group, curve 1 stays.
  for (int c = d.NumCurves; c >= 1; --c)
    if (d.OHLCRole[c] == 1) open_curve = c;
  // Without a group, four neighbouring legends can suggest one: "Open", "High", "Low", "Close" on
  // curves 1 to 4 preselect 2, 3 and 4. The roles stay 0 until StoreGroup runs.
  if (d.OHLCRole[open_curve] == 0 && LegendBegins(d, open_curve, "Open") && LegendBegins(d, open_curve + 1, "High") &&
      LegendBegins(d, open_curve + 2, "Low") && LegendBegins(d, open_curve + 3, "Close")) {
    OhlcSettings &group = d.OHLCGroup[open_curve];
    group.HighCurve = open_curve + 1;
    group.LowCurve = open_curve + 2;
    group.CloseCurve = open_curve + 3;
  }
  ShowGroup(dialog, d);
  return TRUE;
}

// OK: the snapshot is taken whatever the undo setting says (the kit takes it when undo is allowed).
bool Read(HWND dialog, PlotDocument &scratch) {
  if (g_AllowUndo == 0) kv_UndoSaveState(g_ActiveDocument, kUndoRecord, "OHLC Options");
  StoreGroup(dialog, scratch);
  return true;
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  const int id = LOWORD(wparam);
  if (message == WM_DRAWITEM) {
    // For WM_DRAWITEM wparam is the control id; the range test relies on the ids of the four lists
    // running from Open to Close.
    if (id < IDC_OHLC_OPEN || id > IDC_OHLC_CLOSE) return FALSE;
    kv_DrawCurveListLine(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam), 0);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  OhlcSettings &group = scratch.OHLCGroup[open_curve];
  if (id == IDC_OHLC_OPEN && HIWORD(wparam) == LBN_SELCHANGE) {
    // The Open list already shows the new line here while open_curve still names the old group, so
    // the controls are stored where they belong before the switch.
    StoreGroup(dialog, scratch);
    if (const int curve = SelectedCurve(dialog, IDC_OHLC_OPEN); curve >= 1) open_curve = curve;
    ShowGroup(dialog, scratch);
    return TRUE;
  }
  if ((id == IDC_OHLC_UP_COLOR || id == IDC_OHLC_DOWN_COLOR) && HIWORD(wparam) == kPickerChosen) {
    (id == IDC_OHLC_UP_COLOR ? group.UpColor : group.DownColor) = kv_PickerColour(dialog, id);
    return TRUE;
  }
  return FALSE;
}

const OptionDialog kOhlc = {"OHLC Options", Fill, Read, nullptr, nullptr, Other, kPlaceAsTemplate, false, 0};

}  // namespace

INT_PTR CALLBACK kv_OhlcDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kOhlc, dialog, message, wparam, lparam);
}

}  // namespace kv_styledialogs
