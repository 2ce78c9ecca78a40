// BOXWHISKER2: the look of a box-and-whisker plot, edited on the scratch copy its parent dialog holds. Closing it
// keeps every change there; the parent's OK or Cancel decides.
#include <cmath>

#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "oneddialogs/oned_controls.h"
#include "oneddialogs/oned_dialog_ids.h"
#include "oneddialogs/oned_dialogs.h"
#include "support/program_setup.h"
#include "support/help.h"

// Shows the look settings of a box-and-whisker plot and writes them back into the document of the
// dialog that opened it. Three tables pair control ids with document fields, and Fill and Read
// walk the same tables in opposite directions, so a row serves both loading and storing. Settings
// that need packing, a list or a condition are handled one by one after the table loops. The
// dialog procedure fetches the document anew for each message and keeps no state of its own.
// Closing the window, OK and Cancel all end in the same Read.
inline namespace kv_oneddialogs {

namespace {

// Bits of GrandMeanFlags, which can be combined: 1 is the line alone, 2 the value alone, 3 both.
constexpr int32_t kGrandLine = 1, kGrandValue = 2;

// The switches of the dialog and their fields.
struct Switch {
  int id;
  // A pointer to member, so one table can serve whichever document is passed in: d.*s.field picks
  // the field inside d.
  int32_t PlotDocument::*field;
};
// A switch added here is both shown and stored without further code. MeanAsLine has to stay in
// this table, because Read tests it right after the loop that fills it.
constexpr Switch kSwitches[] = {{IDC_BWA_AS_LINE, &PlotDocument::MeanAsLine},
                                {IDC_BWA_BOX, &PlotDocument::DrawBox},
                                {IDC_BWA_WHISKERS, &PlotDocument::DrawWhiskers},
                                {IDC_ONED_ROTATED, &PlotDocument::stat_rotated},
                                {IDC_ONED_LEGEND, &PlotDocument::stat_drawlegend}};

// Lengths in thousandths of an inch.
struct Length {
  int id;
  int32_t PlotDocument::*field;
};
// These rows are read back unconditionally. The mean's line width and symbol size are kept out of
// the table because Read treats them specially.
constexpr Length kLengths[] = {{IDC_BWA_WHISKER_WIDTH, &PlotDocument::WhiskerWidth},
                               {IDC_ONED_GRAND_WIDTH, &PlotDocument::GrandMeanWidth},
                               {IDC_BWA_BOX_WIDTH, &PlotDocument::BoxWidth},
                               {IDC_BWA_BORDER_WIDTH, &PlotDocument::BoxBorderWidth}};

// Ties a colour picker to the field holding its colour; the same id is used to set the picker and
// to read it.
struct Colour {
  int id;
  int32_t PlotDocument::*field;
};
constexpr Colour kColours[] = {
    {IDC_ONED_MEAN_COLOR, &PlotDocument::MeanColor},      {IDC_ONED_GRAND_COLOR, &PlotDocument::stat_grandmeancolor},
    {IDC_BWA_BOX_COLOR, &PlotDocument::BoxColor},         {IDC_BWA_BORDER_COLOR, &PlotDocument::BoxBorderColor},
    {IDC_BWA_OUTLIER_COLOR, &PlotDocument::OutlierColor}, {IDC_BWA_EXTREME_COLOR, &PlotDocument::ExtremeColor}};

// Exactly one of the two groups is enabled at a time. The disabled one keeps its contents, so
// switching back and forth loses nothing that was typed.
void ShowMeanForm(HWND dialog, bool as_line) {
  kv_EnableItems(dialog, {96, IDC_BWA_MEAN_TYPE, IDC_BWA_LINE_WIDTH}, as_line);
  kv_EnableItems(dialog, {97, IDC_BWA_MEAN_SYMBOL, IDC_BWA_SYMBOL_SIZE}, !as_line);
}

void Fill(HWND dialog, PlotDocument &d) {
  for (const Switch &s : kSwitches) kv_CheckBox(dialog, s.id, d.*s.field != 0);
  kv_CheckBox(dialog, IDC_BWA_GRAND, (d.GrandMeanFlags & kGrandLine) != 0);
  kv_CheckBox(dialog, IDC_ONED_SHOW_VALUE, (d.GrandMeanFlags & kGrandValue) != 0);
  for (const Length &l : kLengths) kv_SetDlgItemLengthMils(dialog, l.id, d.*l.field);
  for (const Colour &c : kColours) kv_SetPicker(dialog, c.id, d.*c.field);
  kv_SetDlgItemLengthMils(dialog, IDC_BWA_LINE_WIDTH, d.MeanLineWidth);
  kv_SetDlgItemLengthMils(dialog, IDC_BWA_SYMBOL_SIZE, d.MeanSymbolSize);
  // The same field is shown in two edits, here and in the mean's own group, so both start out
  // equal.
  kv_SetDlgItemLengthMils(dialog, IDC_BWA_SIZE, d.MeanSymbolSize);
  kv_SetDlgItemLengthMils(dialog, IDC_BWA_AXES, d.AxisLineWidth);
  kv_SetDlgItemLengthMils(dialog, IDC_BWA_GRID, d.MajorGridLineWidth);
  kv_FillLineTypeList(dialog, IDC_BWA_MEAN_TYPE, d.MeanLineType);
  kv_FillSymbolList(dialog, IDC_BWA_MEAN_SYMBOL, d.MeanSymbol, false);
  kv_FillSymbolList(dialog, IDC_BWA_OUTLIER_SYMBOL, d.OutlierSymbol, false);
  kv_FillSymbolList(dialog, IDC_BWA_EXTREME_SYMBOL, d.ExtremeSymbol, false);
  kv_FillBackgrounds(dialog, d, IDC_ONED_WINDOW_BACK, IDC_ONED_PLOT_BACK);
  // Comes from the field, which the first loop has just put into the check box, so the enabled
  // group agrees with the tick.
  ShowMeanForm(dialog, d.MeanAsLine != 0);
}

void Read(HWND dialog, PlotDocument &d) {
  // Must run before the line width is read below, since it sets MeanAsLine. Ticks are stored as
  // exactly 0 or 1.
  for (const Switch &s : kSwitches) d.*s.field = kv_BoxChecked(dialog, s.id) ? 1 : 0;
  // The flags are rebuilt from nothing, so clearing both boxes gives 0 and ticking both gives 1 |
  // 2 = 3.
  d.GrandMeanFlags = (kv_BoxChecked(dialog, IDC_BWA_GRAND) ? kGrandLine : 0) |
                     (kv_BoxChecked(dialog, IDC_ONED_SHOW_VALUE) ? kGrandValue : 0);
  for (const Length &l : kLengths) d.*l.field = kv_GetDlgItemLengthMils(dialog, l.id);
  for (const Colour &c : kColours) d.*c.field = kv_PickerColour(dialog, c.id);
  // With the mean drawn as a symbol the stored line width is left as it was, whatever the edit
  // holds.
  if (d.MeanAsLine != 0) d.MeanLineWidth = kv_GetDlgItemLengthMils(dialog, IDC_BWA_LINE_WIDTH);
  // The symbol size is the one of the line width and symbol size group: it overrides the mean's own field.
  d.MeanSymbolSize = kv_GetDlgItemLengthMils(dialog, IDC_BWA_SIZE);
  d.AxisLineWidth = kv_GetDlgItemLengthMils(dialog, IDC_BWA_AXES);
  d.MajorGridLineWidth = kv_GetDlgItemLengthMils(dialog, IDC_BWA_GRID);
  d.MeanLineType = kv_ChosenLineType(dialog, IDC_BWA_MEAN_TYPE);
  d.MeanSymbol = kv_ChosenSymbol(dialog, IDC_BWA_MEAN_SYMBOL, false);
  d.OutlierSymbol = kv_ChosenSymbol(dialog, IDC_BWA_OUTLIER_SYMBOL, false);
  d.ExtremeSymbol = kv_ChosenSymbol(dialog, IDC_BWA_EXTREME_SYMBOL, false);
  kv_ReadBackgrounds(dialog, d, IDC_ONED_WINDOW_BACK, IDC_ONED_PLOT_BACK);
}

}  // namespace

INT_PTR CALLBACK kv_BoxWhiskerAttributesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  PlotDocument *scratch = kv_OpenersDocument(dialog, message);
  // Without a document there is nothing to show or store, so the message is reported as not
  // handled.
  if (scratch == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG: Fill(dialog, *scratch); return TRUE;
    // Posts the Cancel command to the dialog itself, so the title bar's close button stores the
    // controls in the same way as the buttons do.
    case WM_CLOSE: PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        // Only the enabling changes here; MeanAsLine itself is written when the dialog closes.
        case IDC_BWA_AS_LINE: ShowMeanForm(dialog, kv_BoxChecked(dialog, IDC_BWA_AS_LINE)); return TRUE;
        case IDOK:
        case IDCANCEL:
          Read(dialog, *scratch);
          // The result is 1 for OK and Cancel alike, so the opener can't tell from it which button
          // was pressed.
          EndDialog(dialog, 1);
          return TRUE;
        case 999:
          kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace kv_oneddialogs
