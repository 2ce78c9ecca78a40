/*
 * Runs the symbol and line style dialog for the data sets of a 3D view. Edits go to the dialog's
 * scratch document as they are made: Fill loads the controls, Command follows the user's changes,
 * and Read collects the remaining fields at the end. One file-wide state holds the data set shown,
 * the unit ratio, the cube bitmap and the saved anti-aliasing, so only one such dialog can be open
 * at a time. Whenever the shown data set changes, its size must be stored before the current
 * number moves on.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "axes/length_units.h"
#include "dialogkit/field_values.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/curve_list_lines.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/symbol_picker.h"
#include "documents/document_table.h"
#include "drawing/plot_symbols.h"
#include "styledialogs/style_dialog_choices.h"
#include "styledialogs/style_dialog_ids.h"
#include "styledialogs/symbol_rows.h"
#include "styledialogs/symbol_style_parts.h"
#include "styledialogs/symbols_dialog.h"
#include "support/program_setup.h"
#include "support/number_utils.h"

inline namespace kv_styledialogs {

namespace {

// LineSegments3D bits.
constexpr int32_t kSegments = 1, kDroplines = 2, kDroplineColour = 4, kSegmentColour = 8;

struct Symbols3State {
  int current = 1;      // the data set shown
  int symbol_row = -1;  // the symbol list's row of its symbol; -1 none
  double ratio = 1;     // Z units per thousandth of an inch
  // Loaded by Fill and deleted at WM_DESTROY.
  HBITMAP cube = nullptr;
  SavedAntiAlias anti_alias;
  // The check box as Read found it, kept apart from the saved value until StoredByOk takes it
  // over.
  int32_t anti_alias_chosen = 0;
};
Symbols3State state;

// Bounds every loop over data sets, so a count outside the arrays cannot lead past them.
int Sets(PlotDocument &scratch) { return std::clamp(scratch.NumCurves, 0, kMaxCurves); }

std::string SetName(const PlotDocument &d, int k) {
  std::string text(d.Legend[k], strnlen(d.Legend[k], sizeof d.Legend[k]));
  // For a legend of blanks the search returns npos, and npos + 1 is 0, so the whole text is erased
  // and the numbered name is used.
  text.erase(text.find_last_not_of(' ') + 1);
  return text.empty() ? "Data set #" + std::to_string(k) : text;
}

// Z units as typed; a length rounded to whole thousandths of an inch.
double ReadSize(HWND dialog, PlotDocument &scratch) {
  return scratch.SymbolUnits == 0 ? std::round(kv_LengthField(dialog, IDC_SYM_SIZE))
                                  : kv_RealField(dialog, IDC_SYM_SIZE);
}

// The counterpart of ReadSize: a plain number in Z units, otherwise whole thousandths of an inch
// in the length format.
void ShowSize(HWND dialog, PlotDocument &scratch) {
  const double size = scratch.SymbolSize[state.current];
  if (scratch.SymbolUnits != 0) return kv_SetRealField(dialog, IDC_SYM_SIZE, size);
  char text[40];
  kv_FormatLengthMils(static_cast<int32_t>(std::round(size)), text, 0);
  SetDlgItemTextA(dialog, IDC_SYM_SIZE, text);
}

void CopySizeToAll(PlotDocument &scratch) {
  // Data sets are numbered from 1, so filling starts at element 1 and element 0 is left alone.
  std::fill_n(scratch.SymbolSize + 1, Sets(scratch), scratch.SymbolSize[state.current]);
}
void CopyFrequencyToAll(PlotDocument &scratch) {
  std::fill_n(scratch.SymbolFrequency + 1, Sets(scratch), scratch.SymbolFrequency[state.current]);
}

void StoreSize(HWND dialog, PlotDocument &scratch) { scratch.SymbolSize[state.current] = ReadSize(dialog, scratch); }

void ShowSet(HWND dialog, PlotDocument &scratch) {
  const int32_t code = scratch.SymbolType[state.current];
  const int row = state.symbol_row;
  // The list is searched only when the remembered row does not stand for this code. The "Other..."
  // row stands for the first font symbol alone, so another font symbol is looked up again and
  // lands on the same row.
  if (row < 0 || row >= kSymbolRows || kv_SetSymbolRowCode(row) != code) {
    state.symbol_row = kv_FindSetSymbolRow(code);
    if (state.symbol_row >= 0) SendDlgItemMessageA(dialog, IDC_SYM_LIST, LB_SETCURSEL, state.symbol_row, 0);
  }
  ShowSize(dialog, scratch);
  const int32_t frequency = scratch.SymbolFrequency[state.current];
  // Setting the text makes the edit send EN_UPDATE, which reaches TypedFrequency; the value equals
  // the stored one there, so nothing is changed.
  SetDlgItemInt(dialog, IDC_SYM_FREQUENCY, static_cast<UINT>(frequency), TRUE);
  kv_SetUpDownPos(GetDlgItem(dialog, IDC_SYM_FREQUENCY_UPDOWN), frequency);
  kv_ShowFrequencyOrdinal(dialog, frequency);
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  state = Symbols3State{};
  // Comes after the reset, which would otherwise wipe the saved value, and before the early exit
  // below, whose WM_DESTROY then restores the setting.
  state.anti_alias.Suspend();
  const double pixels_per_mil = kv_ScreenPixelsPerMil();
  if (d.NumCurves < 1) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  // Pixels per thousandth of an inch divided by pixels per Z unit. With 0.096 and 48 the ratio is
  // 0.002, so a symbol of 100 thousandths is 0.2 Z units high. Without a positive scale the ratio
  // is 1.
  state.ratio = d.Drawn.DataUnitScale > 0 ? pixels_per_mil / d.Drawn.DataUnitScale : 1.0;
  kv_CheckBox(dialog, IDC_SYM3_Z_UNITS, d.SymbolUnits != 0);
  kv_CheckBox(dialog, IDC_SYM_APPLY_ALL, kv_StyleDialogChoices().ApplyToAllCurves != 0);
  // The choice carries over from an earlier dialog, so the size of data set 1, the current one
  // after the reset, is spread before anything is shown.
  if (kv_StyleDialogChoices().ApplyToAllCurves != 0) CopySizeToAll(d);
  // Shows the saved value, because the setting itself is already switched off.
  kv_CheckBox(dialog, IDC_SYM3_ANTIALIAS, state.anti_alias.value != 0);
  for (int k = 1; k <= Sets(d); ++k) {
    const std::string text = SetName(d, k);
    SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_SETCURSEL, 0, 0);
  kv_FillSetSymbolRows(dialog, IDC_SYM_LIST);
  const int32_t lines = d.LineSegmentFlags;
  kv_CheckBox(dialog, IDC_SYM3_SEGMENTS, (lines & kSegments) != 0);
  kv_CheckBox(dialog, IDC_SYM3_DROPLINES, (lines & kDroplines) != 0);
  kv_CheckBox(dialog, IDC_SYM3_DROPLINE_COLOR, (lines & kDroplineColour) != 0);
  kv_CheckBox(dialog, IDC_SYM3_SEGMENT_COLOR, (lines & kSegmentColour) != 0);
  kv_CheckBox(dialog, IDC_SYM3_OUTLINE, d.OutlineSymbols != 0);
  kv_SetLengthField(dialog, IDC_SYM3_SEGMENT_WIDTH, d.LineWidth[1]);
  kv_SetLengthField(dialog, IDC_SYM3_DROPLINE_WIDTH, d.LineWidth[2]);
  // The spinner starts at 1, so smaller frequencies are raised before the first one is shown.
  for (int k = 1; k <= Sets(d); ++k) d.SymbolFrequency[k] = std::max(d.SymbolFrequency[k], 1);
  kv_AttachFrequencySpinner(dialog, IDC_SYM_FREQUENCY, IDC_SYM_FREQUENCY_UPDOWN, d.SymbolFrequency[1]);
  state.cube = LoadBitmapA(kv_Setup().Instance, MAKEINTRESOURCEA(IDB_SYM3_CUBE));
  ShowSet(dialog, d);
  kv_SetHelpIds(dialog, {{1, 0x10001},
                         {2, 0x10002},
                         {130, 0x14020},
                         {300, 0x14022},
                         {145, 0x14023},
                         {999, 0x10003},
                         {131, 0x14021},
                         {301, 0x14024},
                         {302, 0x14025},
                         {303, 0x14026},
                         {16, 0x13F0F},
                         {148, 0x14027},
                         {304, 0x14028},
                         {308, 0x14029},
                         {146, 0x1402A},
                         {305, 0x1402B},
                         {306, 0x1402C},
                         {147, 0x1402D},
                         {307, 0x1402E}});
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &d) {
  // The fields of the data set shown are stored first, since the copying below takes its values
  // from the record.
  StoreSize(dialog, d);
  d.SymbolFrequency[state.current] = kv_EditInt(dialog, IDC_SYM_FREQUENCY);
  if (kv_BoxChecked(dialog, IDC_SYM3_ALL_SYMBOL)) {
    std::fill_n(d.SymbolType + 1, Sets(d), d.SymbolType[state.current]);
    CopySizeToAll(d);
  }
  d.OutlineSymbols = kv_BoxChecked(dialog, IDC_SYM3_OUTLINE) ? 1 : 0;
  // A colour bit is set only along with the bit of its lines, so a colour box checked alone is
  // dropped. Segments with colour and droplines without give 1 + 8 + 2 = 11.
  int32_t lines = 0;
  if (kv_BoxChecked(dialog, IDC_SYM3_SEGMENTS))
    lines = kv_BoxChecked(dialog, IDC_SYM3_SEGMENT_COLOR) ? kSegments | kSegmentColour : kSegments;
  if (kv_BoxChecked(dialog, IDC_SYM3_DROPLINES))
    lines |= kv_BoxChecked(dialog, IDC_SYM3_DROPLINE_COLOR) ? kDroplines | kDroplineColour : kDroplines;
  d.LineSegmentFlags = lines;
  d.LineWidth[1] = kv_LengthField(dialog, IDC_SYM3_SEGMENT_WIDTH);
  d.LineWidth[2] = kv_LengthField(dialog, IDC_SYM3_DROPLINE_WIDTH);
  // Puts the setting back but leaves the saved state active, so StoredByOk or WM_DESTROY can still
  // end it.
  state.anti_alias.Restore();
  state.anti_alias_chosen = kv_BoxChecked(dialog, IDC_SYM3_ANTIALIAS) ? 1 : 0;
  return true;
}

// OK sets the anti-aliasing of symbols for the rest of the run.
void StoredByOk(PlotDocument &) {
  // The choice replaces the saved value before End, which writes that value to the settings. End
  // also makes the state inactive, so the End at WM_DESTROY does not write again.
  state.anti_alias.value = state.anti_alias_chosen;
  state.anti_alias.End();
}

void ChooseSymbolRow(HWND dialog, PlotDocument &scratch) {
  const auto row = static_cast<int>(SendDlgItemMessageA(dialog, IDC_SYM_LIST, LB_GETCURSEL, 0, 0));
  if (row < 0 || row >= kSymbolRows) return;
  scratch.SymbolType[state.current] = kv_SetSymbolRowCode(row);
  // Remembered so that ShowSet need not search or select again while the code stays the same.
  state.symbol_row = row;
}

void ChooseFontSymbol(HWND dialog, PlotDocument &scratch) {
  const INT_PTR picked = DialogBoxParamA(kv_Setup().Instance, "SYMBOLFONTS", dialog, kv_SymbolPickerDlgProc,
                                         static_cast<LPARAM>(scratch.SymbolType[state.current]));
  // A result below 1, such as the -1 of a dialog that could not be opened, leaves the symbol as it
  // was.
  if (picked < 1) return;
  scratch.SymbolType[state.current] = static_cast<int32_t>(picked);
  state.symbol_row = kOtherSymbolRow;
  ShowSet(dialog, scratch);
}

void SwitchUnits(HWND dialog, PlotDocument &d) {
  const int on = kv_BoxChecked(dialog, IDC_SYM3_Z_UNITS) ? 1 : 0;
  // Without this test a repeated notification would scale the sizes a second time.
  if (on == d.SymbolUnits) return;
  // Converts the whole array, not just the set shown, because one unit holds for all of them. With
  // a ratio of 0.002, 100 thousandths become 0.2 Z units, and dividing brings back 100.
  for (double &size : d.SymbolSize) size = on != 0 ? size * state.ratio : size / state.ratio;
  d.SymbolUnits = on;
  ShowSize(dialog, d);
}

void TypedFrequency(HWND dialog, PlotDocument &scratch) {
  const int32_t value = kv_EditInt(dialog, IDC_SYM_FREQUENCY);
  // Stops the updates the dialog causes itself when it shows a data set, and keeps them from
  // spreading the frequency.
  if (value == scratch.SymbolFrequency[state.current]) return;
  scratch.SymbolFrequency[state.current] = value;
  kv_ShowFrequencyOrdinal(dialog, value);
  if (kv_StyleDialogChoices().ApplyToAllCurves != 0) CopyFrequencyToAll(scratch);
}

void ApplyToAllSwitched(HWND dialog, PlotDocument &scratch) {
  // Kept outside the scratch document and changed at once, so the choice outlasts this dialog
  // however it is closed.
  kv_StyleDialogChoices().ApplyToAllCurves = kv_BoxChecked(dialog, IDC_SYM_APPLY_ALL) ? 1 : 0;
  if (kv_StyleDialogChoices().ApplyToAllCurves == 0) return;
  // Takes in what is still being typed, so the copies below spread the values visible in the
  // fields.
  StoreSize(dialog, scratch);
  scratch.SymbolFrequency[state.current] = kv_EditInt(dialog, IDC_SYM_FREQUENCY);
  CopySizeToAll(scratch);
  CopyFrequencyToAll(scratch);
}

// Returns true for the controls handled here, whatever their notification, and false for the rest,
// which then go on to the option-dialog frame.
bool Command(HWND dialog, PlotDocument &scratch, int id, int code) {
  switch (id) {
    case IDC_STYLE_CURVES: {
      const auto row = SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
      if (code != LBN_SELCHANGE || row < 0 || row >= Sets(scratch)) return true;
      // StoreSize writes to the current data set, so it must run before the number changes. The
      // frequency needs no such step, as it is stored while being typed.
      StoreSize(dialog, scratch);
      state.current = static_cast<int>(row) + 1;
      ShowSet(dialog, scratch);
      return true;
    }
    case IDC_SYM_LIST:
      if (code == LBN_SELCHANGE) ChooseSymbolRow(dialog, scratch);
      return true;
    case IDC_SYM_OTHER: ChooseFontSymbol(dialog, scratch); return true;
    case IDC_SYM_SIZE:
      // The size is stored when the field loses the focus, so a half-typed number is not taken
      // over at each key.
      if (code != EN_KILLFOCUS) return true;
      StoreSize(dialog, scratch);
      if (kv_StyleDialogChoices().ApplyToAllCurves != 0) CopySizeToAll(scratch);
      return true;
    case IDC_SYM_FREQUENCY:
      // EN_UPDATE arrives with each change of the text, from typing or the spinner, so the ordinal
      // label keeps pace.
      if (code == EN_UPDATE) TypedFrequency(dialog, scratch);
      return true;
    case IDC_SYM_APPLY_ALL: ApplyToAllSwitched(dialog, scratch); return true;
    case IDC_SYM3_Z_UNITS: SwitchUnits(dialog, scratch); return true;
    default: return false;
  }
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_DRAWITEM) return FALSE;
  // For WM_DRAWITEM, lparam points to the item and wparam is the control's id, which tells the two
  // owner-drawn lists apart.
  const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lparam);
  if (wparam == IDC_SYM_LIST)
    kv_DrawSetSymbolRow(scratch, item, state.cube);
  else if (wparam == IDC_STYLE_CURVES)
    kv_DrawCurveListLine(item, 0);
  else
    return FALSE;
  (void)dialog;
  return TRUE;
}

// Hooks the functions above into the option-dialog frame, which gets every message that the dialog
// procedure does not finish itself.
const OptionDialog kSymbols3 = {.action = "Symbol/Line styles",
                                .fill = Fill,
                                .read = Read,
                                .other = Other,
                                .whats_this = true,
                                .apply_button = 0,
                                .stored_by_ok = StoredByOk};

}  // namespace

INT_PTR CALLBACK kv_Symbols3DlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Commands are tried here before the frame sees them. WM_DESTROY also passes through, restoring
  // the anti-aliasing, but returns false and so reaches the clean-up below.
  if (kv_SymbolDialogTakes(dialog, message, wparam, state.anti_alias, Command)) return TRUE;
  if (message == WM_DESTROY) {
    if (state.cube != nullptr) DeleteObject(state.cube);
    // Cleared after the delete so that no later drawing or second WM_DESTROY uses the dead handle.
    state.cube = nullptr;
  }
  return kv_OptionDialogMessage(kSymbols3, dialog, message, wparam, lparam);
}

}  // namespace kv_styledialogs
