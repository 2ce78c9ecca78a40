/*
 * Edits the numbered fill regions of a scratch document one at a time: their two boundaries, brush
 * or 8 by 8 pattern, colours and legends. Most choices go into the current region at once, while
 * the reference value, the legends and the cleared colour boxes are stored by StoreFields when the
 * number changes or the dialog is read. Load shows a region, and Read finally moves the used
 * regions to the front. The region number, last focused field, loading flag and grid layout are
 * file-wide state shared by the handlers.
 */
#include "styledialogs/fill_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "dialogs/curve_list_lines.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "styledialogs/pattern_grid.h"
#include "styledialogs/source_curves.h"
#include "styledialogs/style_dialog_ids.h"
#include "styledialogs/text_style_buttons.h"
#include "support/window_utils.h"
#include "documents/curve_visibility.h"

inline namespace kv_styledialogs {

namespace {

constexpr int kMaxFill = kMaxFillRegions;
// Length of a legend in the document, where it is padded with blanks and has no terminating zero.
constexpr int kLegendLimit = 80;
constexpr int16_t kSolid = 0, kHatched = 2, kPattern = 3;
// Boundaries that are not curves have negative codes, 0 is none, and a positive number is a curve.
constexpr int32_t kToYRef = -2, kBelowYRef = -6;
// The boundaries of the second list, in its order, then "None".
constexpr std::pair<const char *, int32_t> kBoundaries[] = {{"Fill to Y reference line", kToYRef},
                                                            {"Fill to bottom only for Y <= Yref", kBelowYRef},
                                                            {"Bottom", -1},
                                                            {"Top", -3},
                                                            {"Left", -4},
                                                            {"Right", -5},
                                                            {"None", 0}};
constexpr std::pair<int, PatternEdit> kPatternButtons[] = {{IDC_FILL_ALL, kPatternFillAll},
                                                           {IDC_FILL_CLEAR, kPatternClear},
                                                           {IDC_FILL_HALFTONE, kPatternHalftone},
                                                           {IDC_FILL_INVERT, kPatternInvert}};

// Region number from 1, used directly as the index into FillRegions and FillLabel.
int current = 1;
// A click on a text style button takes the focus away from the edit field, so the field to change
// has to be remembered.
int last_focus = IDC_FILL_NUMBER;
// True while the program itself writes the number field, whose EN_CHANGE would otherwise run
// NumberChanged.
bool loading = false;
// Laid out once in Fill, then used both to draw the cells and to find the one under a mouse press.
PatternGrid grid;

// The reference belongs to the region current at the time of the call; after current changes it
// must be fetched again.
FillRegion &Current(PlotDocument &scratch) { return scratch.FillRegions[current]; }

int FirstVisible(const PlotDocument &doc) { return kv_ShownCurves(doc).first; }
int LastVisible(const PlotDocument &doc) { return kv_ShownCurves(doc).last; }

std::string CurveEntry(const PlotDocument &doc, int c) {
  std::string title;
  // In this mode the names are Y axis labels: the first shown curve takes label 1 and the others
  // label 2. Otherwise the legend is used, and curve 3 with an empty legend becomes "3: Curve #3".
  if (doc.DataProcessMode != 0) {
    const char *label = doc.YAxis[c == FirstVisible(doc) ? 1 : 2];
    title = kv_TrimmedField(label, sizeof doc.YAxis[1]);
  } else {
    title = kv_TrimmedField(doc.Legend[c], sizeof doc.Legend[c]);
    if (title.empty()) title = "Curve #" + std::to_string(c);
  }
  return std::to_string(c) + ": " + title;
}

void AddEntry(HWND dialog, int list, const std::string &text, int32_t data) {
  const LRESULT line = SendDlgItemMessageA(dialog, list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // The code travels with the row, so selecting and reading do not depend on the row order; a row
  // that could not be added gets no data.
  if (line >= 0) SendDlgItemMessageA(dialog, list, CB_SETITEMDATA, static_cast<WPARAM>(line), data);
}

// Selects the entry whose data is the value; none when no entry has it.
void SelectData(HWND dialog, int list, int32_t value) {
  const auto count = static_cast<int>(SendDlgItemMessageA(dialog, list, CB_GETCOUNT, 0, 0));
  int found = -1;
  for (int i = 0; i < count && found < 0; ++i)
    if (static_cast<int32_t>(SendDlgItemMessageA(dialog, list, CB_GETITEMDATA, i, 0)) == value) found = i;
  SendDlgItemMessageA(dialog, list, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

int32_t SelectedData(HWND dialog, int list) {
  const LRESULT line = SendDlgItemMessageA(dialog, list, CB_GETCURSEL, 0, 0);
  // No selection gives 0, the same code as the "None" entry.
  return line < 0 ? 0 : static_cast<int32_t>(SendDlgItemMessageA(dialog, list, CB_GETITEMDATA, line, 0));
}

// Hiding alone would leave a control's access key working, so it is disabled as well.
void Show(HWND dialog, int id, bool on) {
  kv_EnableDlgItem(dialog, id, on ? 1 : 0);
  ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE);
}

void ShowPicker(HWND dialog, int picker, int32_t colour, bool on) {
  // When the picker is off the colour may be the marker -1, so it is given 0 instead.
  SendDlgItemMessageA(dialog, picker, kPickerSetColor, on ? static_cast<WPARAM>(colour) : 0, 0);
  Show(dialog, picker, on);
}

// Filling to the reference line shows two check boxes with a colour each and a second legend. The
// "only for Y <= Yref" boundary keeps the reference value but one plain colour, and the other
// boundaries hide the value too.
void ShowByBoundary(HWND dialog, PlotDocument &scratch) {
  const int32_t boundary = Current(scratch).SecondCurve;
  const bool to_line = boundary == kToYRef, reference = to_line || boundary == kBelowYRef;
  Show(dialog, IDC_FILL_YREF_LABEL, reference);
  Show(dialog, IDC_FILL_YREF, reference);
  if (reference) SetDlgItemTextA(dialog, IDC_FILL_YREF_LABEL, to_line ? "Fill to &Yref=" : "&Yref=");
  Show(dialog, IDC_FILL_COLOR_LABEL, !to_line);
  Show(dialog, IDC_FILL_ABOVE, to_line);
  // The check box decides here, not the stored colour, so Load must set both boxes before calling
  // this.
  Show(dialog, IDC_FILL_COLOR, !to_line || IsDlgButtonChecked(dialog, IDC_FILL_ABOVE) == BST_CHECKED);
  for (int id : {IDC_FILL_BELOW, IDC_FILL_LEGEND_BELOW_LABEL, IDC_FILL_LEGEND_BELOW}) Show(dialog, id, to_line);
  Show(dialog, IDC_FILL_COLOR_BELOW, to_line && IsDlgButtonChecked(dialog, IDC_FILL_BELOW) == BST_CHECKED);
}

// Draws at once on the dialog's own device context; WM_PAINT repeats the same drawing when the
// window is uncovered.
void RedrawGrid(HWND dialog, PlotDocument &scratch) {
  uint8_t rows[8];
  kv_PreviewRows(Current(scratch), rows);
  HDC dc = GetDC(dialog);
  kv_DrawPatternGrid(dc, grid, rows, Current(scratch).FillColor);
  ReleaseDC(dialog, dc);
}

void ShowLegends(HWND dialog, PlotDocument &scratch) {
  for (int k : {1, 2})
    SetDlgItemTextA(dialog, k == 1 ? IDC_FILL_LEGEND : IDC_FILL_LEGEND_BELOW,
                    kv_TrimmedField(scratch.FillLabel[current][k], kLegendLimit).c_str());
}

void Load(HWND dialog, PlotDocument &scratch) {
  FillRegion &fill = Current(scratch);
  SelectData(dialog, IDC_FILL_FIRST, fill.FirstCurve);
  SelectData(dialog, IDC_FILL_SECOND, fill.SecondCurve);
  kv_ShowReal(dialog, IDC_FILL_YREF, fill.YRef, 7);
  // The six hatch buttons follow the solid one, so hatch style 2 checks IDC_FILL_SOLID + 3. The
  // clamp keeps an odd stored style among those six, and an unknown brush style shows as solid.
  const int radio = fill.BrushStyle == kHatched   ? IDC_FILL_SOLID + 1 + std::clamp<int>(fill.HatchStyle, 0, 5)
                    : fill.BrushStyle == kPattern ? IDC_FILL_USER
                                                  : IDC_FILL_SOLID;
  CheckRadioButton(dialog, IDC_FILL_SOLID, IDC_FILL_USER, radio);
  for (auto [id, edit] : kPatternButtons) kv_EnableDlgItem(dialog, id, fill.BrushStyle == kPattern ? 1 : 0);
  // A negative FillColor means no fill above the line, which has a meaning only with this
  // boundary. With another boundary it is set to 0 in the document, because no check box is
  // visible there to switch the colour on.
  if (fill.SecondCurve == kToYRef) {
    CheckDlgButton(dialog, IDC_FILL_ABOVE, fill.FillColor >= 0);
  } else if (fill.FillColor < 0) {
    fill.FillColor = 0;
  }
  CheckDlgButton(dialog, IDC_FILL_BELOW, fill.ColorBelow >= 0);
  ShowPicker(dialog, IDC_FILL_COLOR, fill.FillColor, fill.SecondCurve != kToYRef || fill.FillColor >= 0);
  ShowPicker(dialog, IDC_FILL_COLOR_BELOW, fill.ColorBelow, fill.ColorBelow >= 0);
  ShowByBoundary(dialog, scratch);
  ShowLegends(dialog, scratch);
  RedrawGrid(dialog, scratch);
}

void CheckCombine(HWND dialog, PlotDocument &scratch) {
  int32_t &combine = Current(scratch).FillCombine;
  // Corrects the document as well as the display, so that the sum below names one of the two radio
  // buttons.
  combine = std::clamp(combine, 0, 1);
  CheckRadioButton(dialog, IDC_FILL_COPY, IDC_FILL_MASK, IDC_FILL_COPY + combine);
}

// The fields read only when leaving a fill: its reference value, its legends and its unchecked colours.
void StoreFields(HWND dialog, PlotDocument &scratch) {
  FillRegion &fill = Current(scratch);
  // Read only for the two boundaries that show the field; otherwise the region keeps its earlier
  // reference value.
  if (fill.SecondCurve == kToYRef || fill.SecondCurve == kBelowYRef) fill.YRef = kv_ReadReal(dialog, IDC_FILL_YREF);
  for (int k : {1, 2}) {
    // Room for the 81 characters the field accepts and the terminating zero; only the first 80 are
    // kept.
    char text[kLegendLimit + 2] = "";
    GetDlgItemTextA(dialog, k == 1 ? IDC_FILL_LEGEND : IDC_FILL_LEGEND_BELOW, text, sizeof text);
    char *label = scratch.FillLabel[current][k];
    // Blanks go in first, so "abc" ends up as three letters and 77 blanks, with nothing left of a
    // longer old legend.
    std::memset(label, ' ', kLegendLimit);
    std::memcpy(label, text, strnlen(text, kLegendLimit));
  }
  if (fill.SecondCurve != kToYRef) return;
  // The marker is written only now. Until then an unchecked box keeps its colour, so checking it
  // again brings that colour back.
  if (IsDlgButtonChecked(dialog, IDC_FILL_ABOVE) != BST_CHECKED) fill.FillColor = -1;
  if (IsDlgButtonChecked(dialog, IDC_FILL_BELOW) != BST_CHECKED) fill.ColorBelow = -1;
}

BOOL Fill(HWND dialog, PlotDocument &doc, LPARAM) {
  current = 1;
  // The setup below writes the number field, and its change notices must not start a switch of
  // region.
  loading = true;
  SendDlgItemMessageA(dialog, IDC_FILL_NUMBER, EM_LIMITTEXT, 2, 0);
  kv_AttachUpDown(dialog, IDC_FILL_NUMBER, IDC_STYLE_UPDOWN, 1, kMaxFill, 1, 1);
  for (const auto &[text, code] : kBoundaries)
    if (code != 0) AddEntry(dialog, IDC_FILL_SECOND, text, code);
  AddEntry(dialog, IDC_FILL_FIRST, "None", 0);
  // "None" is added after the named boundaries and before the curves; the loop above skips it
  // because its code is 0.
  AddEntry(dialog, IDC_FILL_SECOND, "None", 0);
  for (int c = FirstVisible(doc); c <= LastVisible(doc); ++c) {
    const std::string entry = CurveEntry(doc, c);
    AddEntry(dialog, IDC_FILL_FIRST, entry, c);
    AddEntry(dialog, IDC_FILL_SECOND, entry, c);
  }
  // Must precede Load, which ends by drawing the grid.
  grid = kv_LayoutPatternGrid(dialog, IDC_FILL_GRID);
  Load(dialog, doc);
  CheckCombine(dialog, doc);
  for (int id : {IDC_FILL_LEGEND, IDC_FILL_LEGEND_BELOW})
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kLegendLimit + 1, 0);
  CheckDlgButton(dialog, IDC_FILL_INTERSECTIONS, doc.FillIntersections != 0);
  last_focus = IDC_FILL_NUMBER;
  loading = false;
  return TRUE;
}

void NumberChanged(HWND dialog, PlotDocument &scratch) {
  BOOL read = FALSE;
  // An empty or unreadable field gives 0 and so becomes region 1; a number above kMaxFill becomes
  // kMaxFill.
  const int number = std::clamp(static_cast<int>(GetDlgItemInt(dialog, IDC_FILL_NUMBER, &read, TRUE)), 1, kMaxFill);
  if (number == current) return;
  // Runs while current still names the old region, which is where the fields on screen belong.
  StoreFields(dialog, scratch);
  current = number;
  // Writing the clamped number sends EN_CHANGE again; the flag keeps that from coming back into
  // this method.
  loading = true;
  SetDlgItemInt(dialog, IDC_FILL_NUMBER, static_cast<UINT>(number), TRUE);
  kv_SetUpDownPos(GetDlgItem(dialog, IDC_STYLE_UPDOWN), number);
  loading = false;
  Load(dialog, scratch);
  CheckCombine(dialog, scratch);
  // Replacing the text moves the caret to the start, so it is put back at the end for the next
  // digit.
  const auto end = static_cast<WPARAM>(GetWindowTextLengthA(GetDlgItem(dialog, IDC_FILL_NUMBER)));
  SendDlgItemMessageA(dialog, IDC_FILL_NUMBER, EM_SETSEL, end, static_cast<LPARAM>(end));
}

// Switching on replaces the marker -1 by 0. Switching off only hides the picker and leaves the
// colour for StoreFields to clear.
void ColourBox(HWND dialog, int box, int picker, int32_t &colour) {
  const bool on = IsDlgButtonChecked(dialog, box) == BST_CHECKED;
  if (on && colour < 0) colour = 0;
  ShowPicker(dialog, picker, colour, on);
}

void StyleChosen(HWND dialog, PlotDocument &scratch, int radio) {
  FillRegion &fill = Current(scratch);
  fill.BrushStyle = radio == IDC_FILL_SOLID ? kSolid : radio == IDC_FILL_USER ? kPattern : kHatched;
  // The first hatch button gives style 0. The style is left alone for solid and pattern, so it
  // survives a detour through them.
  if (fill.BrushStyle == kHatched) fill.HatchStyle = static_cast<int16_t>(radio - IDC_FILL_SOLID - 1);
  for (auto [id, edit] : kPatternButtons) kv_EnableDlgItem(dialog, id, fill.BrushStyle == kPattern ? 1 : 0);
  RedrawGrid(dialog, scratch);
}

// A press on the grid flips the cell of a user-defined pattern.
void GridPressed(HWND dialog, PlotDocument &scratch, LPARAM lparam) {
  int row = 0, column = 0;
  // The casts keep the sign, so a position left of or above the client area stays negative.
  const POINT at{static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))};
  if (Current(scratch).BrushStyle != kPattern || !kv_PatternCellAt(grid, at, row, column)) return;
  // Column 0 is the highest bit of the row's byte: a press in column 3 flips 0x80 >> 3 = 0x10.
  Current(scratch).FillPattern[row] ^= static_cast<uint8_t>(0x80 >> column);
  // After a press on the grid the text style buttons beep rather than change the legend edited
  // before.
  last_focus = IDC_FILL_GRID;
  RedrawGrid(dialog, scratch);
}

BOOL Command(HWND dialog, PlotDocument &scratch, int id, int code) {
  FillRegion &fill = Current(scratch);
  if (id >= kFirstTextStyleButton && id <= kLastTextStyleButton) {
    // Style buttons act on the legend that last had the focus; with another field or the grid
    // remembered there is no text to style.
    if (last_focus == IDC_FILL_LEGEND || last_focus == IDC_FILL_LEGEND_BELOW)
      kv_TextStyleButton(dialog, id, last_focus, kLegendLimit);
    else
      MessageBeep(static_cast<UINT>(-1));
    return TRUE;
  }
  if (id >= IDC_FILL_SOLID && id <= IDC_FILL_USER) {
    StyleChosen(dialog, scratch, id);
    return TRUE;
  }
  for (auto [button, edit] : kPatternButtons) {
    if (id != button) continue;
    if (fill.BrushStyle == kPattern) kv_EditPattern(fill.FillPattern, edit);
    RedrawGrid(dialog, scratch);
    return TRUE;
  }
  switch (id) {
    case IDC_FILL_NUMBER:
      if (code == EN_SETFOCUS) last_focus = id;
      // Ignores changes made by the program itself, as marked by the loading flag.
      if (code == EN_CHANGE && !loading) NumberChanged(dialog, scratch);
      return TRUE;
    case IDC_FILL_YREF:
    case IDC_FILL_LEGEND:
    case IDC_FILL_LEGEND_BELOW:
      if (code == EN_SETFOCUS) last_focus = id;
      return TRUE;
    case IDC_FILL_FIRST:
      if (code == CBN_SELCHANGE) fill.FirstCurve = SelectedData(dialog, id);
      return TRUE;
    case IDC_FILL_SECOND:
      if (code != CBN_SELCHANGE) return TRUE;
      fill.SecondCurve = SelectedData(dialog, id);
      // Only the reference line boundary can do without the main colour, so leaving it turns the
      // marker -1 into 0 in both the region and the picker.
      if (fill.SecondCurve != kToYRef && fill.FillColor < 0) {
        fill.FillColor = 0;
        SendDlgItemMessageA(dialog, IDC_FILL_COLOR, kPickerSetColor, 0, 0);
      }
      ShowByBoundary(dialog, scratch);
      return TRUE;
    case IDC_FILL_ABOVE: ColourBox(dialog, id, IDC_FILL_COLOR, fill.FillColor); return TRUE;
    case IDC_FILL_BELOW: ColourBox(dialog, id, IDC_FILL_COLOR_BELOW, fill.ColorBelow); return TRUE;
    case IDC_FILL_COLOR:
    case IDC_FILL_COLOR_BELOW:
      if (code != kPickerChosen) return FALSE;
      (id == IDC_FILL_COLOR ? fill.FillColor : fill.ColorBelow) =
          static_cast<int32_t>(SendDlgItemMessageA(dialog, id, kPickerGetColor, 0, 0));
      RedrawGrid(dialog, scratch);
      return TRUE;
    case kTextColorPicker:
      if (code == kPickerChosen) kv_TextColorChosen(dialog);
      return TRUE;
    case IDC_FILL_COPY:
    case IDC_FILL_MASK: fill.FillCombine = id - IDC_FILL_COPY; return TRUE;
    default: return FALSE;
  }
}

// The fills in use move down to slots 1..NumFillRegions in their order; a slot left behind keeps its other
// fields but holds no fill and no legends.
void Compact(PlotDocument &doc) {
  // Counts the regions in use, so it also names the slot that the next one belongs in.
  int used = 0;
  for (int slot = 1; slot <= kMaxFill; ++slot) {
    // The first curve alone decides whether a region is in use, whatever its other fields hold.
    if (doc.FillRegions[slot].FirstCurve < 1) continue;
    if (++used == slot) continue;
    // The target lies below the slot being read, so no unread region is overwritten. With slots 1
    // and 3 in use, 3 is copied to 2 and then emptied, and the count is 2.
    doc.FillRegions[used] = doc.FillRegions[slot];
    std::memcpy(doc.FillLabel[used], doc.FillLabel[slot], sizeof doc.FillLabel[slot]);
    doc.FillRegions[slot].FirstCurve = doc.FillRegions[slot].SecondCurve = 0;
    for (int k : {1, 2}) std::memset(doc.FillLabel[slot][k], ' ', kLegendLimit);
  }
  doc.NumFillRegions = used;
}

bool Read(HWND dialog, PlotDocument &scratch) {
  StoreFields(dialog, scratch);
  FillRegion &fill = Current(scratch);
  // With neither side coloured the region would draw nothing, so it is marked unused. This needs
  // the -1 markers from StoreFields and must come before Compact, which then drops the region.
  if (fill.SecondCurve == kToYRef && fill.FillColor < 0 && fill.ColorBelow < 0) fill.FirstCurve = 0;
  Compact(scratch);
  scratch.FillIntersections = IsDlgButtonChecked(dialog, IDC_FILL_INTERSECTIONS) == BST_CHECKED ? 1 : 0;
  return true;
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: return Command(dialog, scratch, LOWORD(wparam), HIWORD(wparam));
    case WM_DRAWITEM: kv_DrawCurveListLine(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam), 0); return TRUE;
    case WM_LBUTTONDOWN: GridPressed(dialog, scratch, lparam); return TRUE;
    // Draws the preview as RedrawGrid does, but between BeginPaint and EndPaint, which mark the
    // area as painted; without them Windows would keep sending WM_PAINT.
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(dialog, &paint);
      uint8_t rows[8];
      kv_PreviewRows(Current(scratch), rows);
      kv_DrawPatternGrid(dc, grid, rows, Current(scratch).FillColor);
      EndPaint(dialog, &paint);
      return TRUE;
    }
    default: return FALSE;
  }
}

const OptionDialog kParts = {.action = "Fill",
                             .fill = Fill,
                             .read = Read,
                             .other = Other,
                             .place = kPlaceClientTopLeft,
                             .apply_button = IDC_FILL_APPLY};

}  // namespace

INT_PTR CALLBACK kv_FillDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kParts, dialog, message, wparam, lparam);
}

INT_PTR kv_FillCommand(int n, HWND owner) {
  return kv_OpenOptionDialog(n, "FILL", owner, kv_FillDlgProc, 0, kFillHelpContext, kFollowMarkModified);
}

}  // namespace kv_styledialogs
