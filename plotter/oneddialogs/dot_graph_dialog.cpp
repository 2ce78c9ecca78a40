// DOTGRAPH: how a dot graph places and draws its points, its mean, its confidence bar and its grand mean.
#include "axes/normal_math.h"
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "onedplot/group_statistics.h"
#include "oneddialogs/oned_controls.h"
#include "oneddialogs/oned_dialog_ids.h"
#include "oneddialogs/oned_dialogs.h"

// Edits the drawing settings of a dot graph through the shared option dialog code, which calls
// Fill, Read and Other from a table. Most fields go from the document to the controls in Fill and
// return in Read. The grouping and the bar's half-width are also written by Other while the dialog
// is open. The half-width is held only as a multiple, DotVariability; the confidence edit is
// another view of it, and leaving either edit rewrites the other.
inline namespace kv_oneddialogs {

namespace {

// Bits of GrandMeanFlags, tested separately in Fill and joined again in Read.
constexpr int32_t kGrandLine = 1, kGrandValue = 2;

// A mean drawn as a line offers its line type and width; a mean drawn as a symbol its symbol and size.
void ShowMeanForm(HWND dialog, bool as_line) {
  kv_EnableItems(dialog, {101, 102, 103, IDC_DOT_MEAN_WIDTH, IDC_DOT_MEAN_TYPE}, as_line);
  kv_EnableItems(dialog, {111, 112, 113, IDC_DOT_MEAN_SIZE, IDC_DOT_MEAN_SYMBOL}, !as_line);
}

// Just one of the two edits accepts typing at a time, so there is no doubt which form the user is
// entering. The other still shows the converted value.
void ShowConfidenceForm(HWND dialog, bool as_confidence) {
  kv_EnableItems(dialog, {IDC_DOT_CONFIDENCE}, as_confidence);
  kv_EnableItems(dialog, {IDC_DOT_VARIABILITY}, !as_confidence);
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  // Any nonzero grouping shows as the histogram choice. Read has no counterpart to this line,
  // because Other stores the grouping on the click.
  CheckRadioButton(dialog, IDC_DOT_DUPLICATES, IDC_DOT_HISTOGRAM,
                   d.DotGrouping != 0 ? IDC_DOT_HISTOGRAM : IDC_DOT_DUPLICATES);
  kv_CheckBox(dialog, IDC_ONED_LOG, d.Settled.stat_logscale != 0);
  kv_CheckBox(dialog, IDC_DOT_GRAND, (d.GrandMeanFlags & kGrandLine) != 0);
  kv_CheckBox(dialog, IDC_ONED_SHOW_VALUE, (d.GrandMeanFlags & kGrandValue) != 0);
  // The grand mean width is shown and read as a plain unsigned integer, whereas the other widths
  // and sizes here go through the length helpers.
  SetDlgItemInt(dialog, IDC_ONED_GRAND_WIDTH, static_cast<UINT>(d.GrandMeanWidth), FALSE);
  kv_SetPicker(dialog, IDC_ONED_GRAND_COLOR, d.stat_grandmeancolor);
  kv_CheckBox(dialog, IDC_DOT_AS_LINE, d.MeanAsLine != 0);
  // Both the line and the symbol settings are filled whatever MeanAsLine says, so the group that
  // is enabled later already holds its stored values.
  kv_FillLineTypeList(dialog, IDC_DOT_MEAN_TYPE, d.MeanLineType);
  kv_SetDlgItemLengthMils(dialog, IDC_DOT_MEAN_WIDTH, d.MeanLineWidth);
  kv_FillSymbolList(dialog, IDC_DOT_MEAN_SYMBOL, d.MeanSymbol, false);
  kv_SetDlgItemLengthMils(dialog, IDC_DOT_MEAN_SIZE, d.MeanSymbolSize);
  kv_SetPicker(dialog, IDC_ONED_MEAN_COLOR, d.MeanColor);
  ShowMeanForm(dialog, d.MeanAsLine != 0);
  kv_FillSymbolList(dialog, IDC_DOT_SYMBOL, d.DotSymbol, false);
  kv_SetDlgItemLengthMils(dialog, IDC_DOT_SIZE, d.DotSymbolSize);
  kv_SetPicker(dialog, IDC_DOT_COLOR, d.DotColor);
  kv_CheckBox(dialog, IDC_DOT_AS_CL, d.stat_LimitsAsCL != 0);
  kv_SetRealItem(dialog, IDC_DOT_VARIABILITY, d.DotVariability, 4);
  // Derived from the same field as the edit above, so the two edits agree from the start.
  kv_SetRealItem(dialog, IDC_DOT_CONFIDENCE, kv_ConfidencePercent(d.DotVariability), 4);
  ShowConfidenceForm(dialog, d.stat_LimitsAsCL != 0);
  kv_FillLineTypeList(dialog, IDC_DOT_CL_TYPE, d.CLLineType);
  kv_SetDlgItemLengthMils(dialog, IDC_DOT_CL_WIDTH, d.CLLineWidth);
  // The bar's symbol list is the one filled with true as its last argument. Read passes true for
  // it as well, and the two calls must stay matched for the choice to be read as it was listed.
  kv_FillSymbolList(dialog, IDC_DOT_CL_SYMBOL, d.CLSymbol, true);
  kv_SetDlgItemLengthMils(dialog, IDC_DOT_CL_SIZE, d.CLSymbolSize);
  kv_SetPicker(dialog, IDC_DOT_CL_COLOR, d.CLColor);
  kv_CheckBox(dialog, IDC_ONED_ROTATED, d.stat_rotated != 0);
  kv_CheckBox(dialog, IDC_ONED_LEGEND, d.stat_drawlegend != 0);
  kv_FillBackgrounds(dialog, d, IDC_ONED_WINDOW_BACK, IDC_ONED_PLOT_BACK);
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &d) {
  d.DotVariability = kv_RealItem(dialog, IDC_DOT_VARIABILITY);
  d.Settled.stat_logscale = kv_BoxChecked(dialog, IDC_ONED_LOG) ? 1 : 0;
  // Ticking only the value gives 0 | 2 = 2; ticking both gives 3.
  d.GrandMeanFlags = (kv_BoxChecked(dialog, IDC_DOT_GRAND) ? kGrandLine : 0) |
                     (kv_BoxChecked(dialog, IDC_ONED_SHOW_VALUE) ? kGrandValue : 0);
  BOOL read = FALSE;
  d.GrandMeanWidth = static_cast<int32_t>(GetDlgItemInt(dialog, IDC_ONED_GRAND_WIDTH, &read, FALSE));
  d.stat_grandmeancolor = kv_PickerColour(dialog, IDC_ONED_GRAND_COLOR);
  // Set first, since it decides which of the two groups below is stored.
  d.MeanAsLine = kv_BoxChecked(dialog, IDC_DOT_AS_LINE) ? 1 : 0;
  if (d.MeanAsLine != 0) {
    d.MeanLineType = kv_ChosenLineType(dialog, IDC_DOT_MEAN_TYPE);
    d.MeanLineWidth = kv_GetDlgItemLengthMils(dialog, IDC_DOT_MEAN_WIDTH);
  } else {
    // Only the form in use is stored, so the line type and width survive while the mean is drawn
    // as a symbol, and the symbol and size survive in the other case.
    d.MeanSymbol = kv_ChosenSymbol(dialog, IDC_DOT_MEAN_SYMBOL, false);
    d.MeanSymbolSize = kv_GetDlgItemLengthMils(dialog, IDC_DOT_MEAN_SIZE);
  }
  // One colour serves the mean in both forms, so it is read outside the branch.
  d.MeanColor = kv_PickerColour(dialog, IDC_ONED_MEAN_COLOR);
  d.DotSymbol = kv_ChosenSymbol(dialog, IDC_DOT_SYMBOL, false);
  d.DotSymbolSize = kv_GetDlgItemLengthMils(dialog, IDC_DOT_SIZE);
  d.DotColor = kv_PickerColour(dialog, IDC_DOT_COLOR);
  // The choice of form is stored here and not on the click. It does not alter DotVariability,
  // which is a multiple either way.
  d.stat_LimitsAsCL = kv_BoxChecked(dialog, IDC_DOT_AS_CL) ? 1 : 0;
  d.CLLineType = kv_ChosenLineType(dialog, IDC_DOT_CL_TYPE);
  d.CLLineWidth = kv_GetDlgItemLengthMils(dialog, IDC_DOT_CL_WIDTH);
  d.CLSymbol = kv_ChosenSymbol(dialog, IDC_DOT_CL_SYMBOL, true);
  d.CLSymbolSize = kv_GetDlgItemLengthMils(dialog, IDC_DOT_CL_SIZE);
  d.CLColor = kv_PickerColour(dialog, IDC_DOT_CL_COLOR);
  d.stat_rotated = kv_BoxChecked(dialog, IDC_ONED_ROTATED) ? 1 : 0;
  d.stat_drawlegend = kv_BoxChecked(dialog, IDC_ONED_LEGEND) ? 1 : 0;
  kv_ReadBackgrounds(dialog, d, IDC_ONED_WINDOW_BACK, IDC_ONED_PLOT_BACK);
  return true;
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  // Messages other than commands are left to the caller as not handled.
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  switch (id) {
    case IDC_DOT_DUPLICATES:
    // Written to the document straight away as 0 or 1; no other control depends on it, so nothing
    // is enabled or disabled.
    case IDC_DOT_HISTOGRAM: scratch.DotGrouping = id == IDC_DOT_HISTOGRAM ? 1 : 0; return TRUE;
    // This and the next case only switch which controls are open. They take the tick from the box
    // itself, as the document's fields change only in Read.
    case IDC_DOT_AS_LINE: ShowMeanForm(dialog, kv_BoxChecked(dialog, id)); return TRUE;
    case IDC_DOT_AS_CL: ShowConfidenceForm(dialog, kv_BoxChecked(dialog, id)); return TRUE;
    case IDC_DOT_VARIABILITY:
      // Each form of the bar's half-width follows the other when it is left.
      if (HIWORD(wparam) != EN_KILLFOCUS) return FALSE;
      // Stores the multiple first and converts from the stored value, so the confidence shown
      // belongs to what the document holds.
      scratch.DotVariability = kv_RealItem(dialog, id);
      kv_SetRealItem(dialog, IDC_DOT_CONFIDENCE, kv_ConfidencePercent(scratch.DotVariability), 4);
      return TRUE;
    case IDC_DOT_CONFIDENCE:
      // Ignoring the other notices also means that text written into this edit by the case above
      // is not converted back.
      if (HIWORD(wparam) != EN_KILLFOCUS) return FALSE;
      // The percentage itself is not stored. It becomes a multiple, which is also written to the
      // variability edit, the one that Read takes the half-width from.
      scratch.DotVariability = kv_TwoSidedNormalZ(kv_RealItem(dialog, id));
      kv_SetRealItem(dialog, IDC_DOT_VARIABILITY, scratch.DotVariability, 4);
      return TRUE;
    default: return FALSE;
  }
}

// The functions are matched by position, so their order must follow OptionDialog; the two null
// pointers are callbacks this dialog does not supply.
const OptionDialog kDotGraph = {"Dot graph options",  Fill,  Read, nullptr, nullptr, Other,
                                kPlaceCenterOnParent, false, 0};

}  // namespace

INT_PTR CALLBACK kv_DotGraphOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kDotGraph, dialog, message, wparam, lparam);
}

}  // namespace kv_oneddialogs
