/*
 * Edits the line and symbol settings of a document's curves through a dialog whose controls show
 * one current curve. kv_SymbolsDlgProc offers a message first to kv_SymbolDialogTakes with
 * Command, then to kv_OptionDialogMessage with the callbacks in kSymbols. Fill resets the shared
 * state and loads the controls, Command writes changes into the document it is given while the
 * dialog is open, and Read collects the fields at the end. Settings spread from the current curve
 * to the selected ones or, with the apply-to-all choice, to the other curves. Typed widths and
 * sizes must be stored before the current curve changes.
 */
#include "styledialogs/symbols_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "axes/length_units.h"
#include "dialogkit/field_values.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/curve_picker.h"
#include "dialogs/curve_list_lines.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/plot_pick.h"
#include "dialogs/symbol_picker.h"
#include "documents/document_table.h"
#include "drawing/dash_lines.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "styledialogs/style_dialog_choices.h"
#include "styledialogs/style_dialog_ids.h"
#include "styledialogs/symbol_rows.h"
#include "styledialogs/symbol_style_parts.h"
#include "support/program_setup.h"
#include "support/number_utils.h"
#include "drawing/draw_context.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"
#include "documents/symbol_units.h"

inline namespace kv_styledialogs {

namespace {

// Upper limit for the preview strokes, so that a very wide line does not spill far over its
// neighbours.
constexpr int kMaxPenPixels = 12;

// What the dialog remembers between messages. Curve numbers count from 1, so 0 is free to mean no
// curve; list rows count from 0.
struct SymbolsState {
  int current = 0;            // the curve the controls show; 0 while no curve is selected
  std::vector<int> selected;  // the selected curves, the current one first
  int symbol_row = -1;        // the symbol list's row of the current curve's symbol; -1 none
  double ratio = 1;           // Y-axis units per thousandth of an inch
  double pixels_per_mil = 1;  // of the screen
  SIZE outer{}, list{};
  int client_width = 0;
  SavedAntiAlias anti_alias;
};
// One instance for the file, so it serves one open dialog at a time; Fill replaces it at each
// opening.
SymbolsState state;

// The count is clamped because it bounds loops over the per-curve arrays, whatever the document
// says.
int Curves(PlotDocument &scratch) { return std::clamp(scratch.NumCurves, 0, kMaxCurves); }
bool HasCurrent(PlotDocument &scratch) { return state.current >= 1 && state.current <= Curves(scratch); }

// Text of a fixed-size character field. strnlen stops at N, so a field filled to the last byte
// without a terminator is read correctly.
template <size_t N>
std::string Field(const char (&field)[N]) {
  std::string text(field, strnlen(field, N));
  // For a blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased and callers can test for empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Picks the name by falling through: legend, then curve label, then the Y-axis title if two curves
// have an axis each, then the number. With DataProcessMode set, the axis titles are used directly,
// even when blank.
std::string CurveName(const PlotDocument &d, int k) {
  const int first = kv_ShownCurves(d).first, last = kv_ShownCurves(d).last;
  if (d.DataProcessMode != 0) return Field(k == first ? d.YAxis[1] : d.YAxis[2]);
  if (std::string legend = Field(d.Legend[k]); !legend.empty()) return legend;
  if (std::string label = Field(d.CurveLabel[k]); !label.empty()) return label;
  if (d.YAxisType == 2 && d.NumCurves == 2 && d.AxisNum[2] == 2) {
    if (k == first && !Field(d.YAxis[1]).empty()) return Field(d.YAxis[1]);
    if (k == last && !Field(d.YAxis[2]).empty()) return Field(d.YAxis[2]);
  }
  return "Curve #" + std::to_string(k);
}

// Scales whose Y axis is logarithmic, a probability or tripartite: no symbol sizes in Y units.
// The per-curve settings, copied from one curve to others.
enum CurveField { kLineType, kLineWidth, kSymbolType, kSymbolSize, kFrequency, kCycle, kOpacity, kOutlineColor };
// Line type, symbol type and outline colour are absent, so apply-to-all leaves those to each
// curve.
constexpr CurveField kToAllCurves[] = {kSymbolSize, kLineWidth, kFrequency, kOpacity, kCycle};
// A selection shares every field of CurveField, since selecting several curves makes the others
// take over the look of the first.
constexpr CurveField kToSelection[] = {kLineType,  kLineWidth, kSymbolType, kSymbolSize,
                                       kFrequency, kCycle,     kOpacity,    kOutlineColor};

void Copy(PlotDocument &d, CurveField field, int from, int to) {
  switch (field) {
    case kLineType: d.LineType[to] = d.LineType[from]; break;
    case kLineWidth: d.LineWidth[to] = d.LineWidth[from]; break;
    case kSymbolType: d.SymbolType[to] = d.SymbolType[from]; break;
    case kSymbolSize: d.SymbolSize[to] = d.SymbolSize[from]; break;
    case kFrequency: d.SymbolFrequency[to] = d.SymbolFrequency[from]; break;
    case kCycle: d.SymbolCycleColors[to] = d.SymbolCycleColors[from]; break;
    case kOpacity: d.SymbolOpacity[to] = d.SymbolOpacity[from]; break;
    case kOutlineColor: d.SymbolOutlineColors[to] = d.SymbolOutlineColors[from]; break;
  }
}

// Starts at index 1 because selected[0] is the current curve, the source of the copy. With one
// curve selected nothing happens.
void ToSelection(PlotDocument &scratch, CurveField field) {
  for (size_t i = 1; i < state.selected.size(); ++i) Copy(scratch, field, state.current, state.selected[i]);
}

void ToAllCurves(PlotDocument &scratch, CurveField field) {
  for (int k = 1; k <= Curves(scratch); ++k)
    if (k != state.current) Copy(scratch, field, state.current, k);
}

// For fields listed in kToAllCurves. The line type, symbol type and outline colour do not pass
// through here; they would otherwise reach unselected curves.
void Spread(PlotDocument &scratch, CurveField field) {
  if (kv_StyleDialogChoices().ApplyToAllCurves != 0)
    ToAllCurves(scratch, field);
  else
    ToSelection(scratch, field);
}

// The size field has two formats: a length while SymbolUnits is 0, a plain number in Y-axis units
// otherwise. ShowSize makes the same choice, and the two must agree or a size would be read in the
// wrong unit.
double ReadSize(HWND dialog, PlotDocument &scratch) {
  return scratch.SymbolUnits == 0 ? kv_LengthField(dialog, IDC_SYM_SIZE) : kv_RealField(dialog, IDC_SYM_SIZE);
}

void ShowSize(HWND dialog, PlotDocument &scratch) {
  const double size = scratch.SymbolSize[state.current];
  if (scratch.SymbolUnits == 0)
    kv_SetLengthField(dialog, IDC_SYM_SIZE, size);
  else
    kv_SetRealField(dialog, IDC_SYM_SIZE, size);
}

// Takes over widths and sizes still being typed: Command stores these two fields when they lose
// the focus, which may not have happened yet when the selection changes or the dialog is read.
void StoreWidthAndSize(HWND dialog, PlotDocument &scratch) {
  if (!HasCurrent(scratch)) return;
  scratch.LineWidth[state.current] = kv_LengthField(dialog, IDC_SYM_LINE_WIDTH);
  scratch.SymbolSize[state.current] = ReadSize(dialog, scratch);
}

void ShowSymbolRow(HWND dialog, PlotDocument &scratch) {
  const int32_t code = scratch.SymbolType[state.current];
  const int row = state.symbol_row;
  // The remembered row already stands for this symbol, so the list is left alone and does not
  // scroll or flicker.
  if (row >= 0 && row < kSymbolRows && kSymbolRowCodes[row] == code) return;
  state.symbol_row = kv_FindSymbolRow(code);
  // A symbol without a row leaves the list's highlight where it was, with symbol_row at -1.
  if (state.symbol_row >= 0) SendDlgItemMessageA(dialog, IDC_SYM_LIST, LB_SETCURSEL, state.symbol_row, 0);
}

// Needs a valid current curve, since it indexes the arrays without a check; callers make sure of
// it. Setting the number fields can send EN_UPDATE back to Command, where TypedNumber finds the
// value already stored and stops.
void ShowCurrent(HWND dialog, PlotDocument &d) {
  const int k = state.current;
  for (int id = IDC_SYM_LINE_NONE; id <= IDC_SYM_LINE_LAST; ++id)
    kv_CheckBox(dialog, id, d.LineType[k] == id - IDC_SYM_LINE_NONE);
  ShowSymbolRow(dialog, d);
  kv_SetLengthField(dialog, IDC_SYM_LINE_WIDTH, d.LineWidth[k]);
  ShowSize(dialog, d);
  SetDlgItemInt(dialog, IDC_SYM_FREQUENCY, static_cast<UINT>(d.SymbolFrequency[k]), TRUE);
  kv_SetUpDownPos(GetDlgItem(dialog, IDC_SYM_FREQUENCY_UPDOWN), d.SymbolFrequency[k]);
  kv_ShowFrequencyOrdinal(dialog, d.SymbolFrequency[k]);
  SetDlgItemInt(dialog, IDC_SYM_OPACITY, static_cast<UINT>(d.SymbolOpacity[k]), TRUE);
  kv_SetUpDownPos(GetDlgItem(dialog, IDC_SYM_OPACITY_UPDOWN), d.SymbolOpacity[k]);
  kv_CheckBox(dialog, IDC_SYM_CYCLE, d.SymbolCycleColors[k] != 0);
  kv_SetPicker(dialog, IDC_SYM_OUTLINE_COLOR, d.SymbolOutlineColors[k]);
}

RECT ItemRect(HWND dialog, int id) {
  RECT r{};
  HWND item = GetDlgItem(dialog, id);
  GetWindowRect(item, &r);
  // A null source window means screen coordinates. The rectangle is passed as its two corner
  // points, hence the count of 2.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
  return r;
}

// The seven line-type previews in the current curve's colour and width, at least 1 and at most 12 pixels wide.
void DrawPreviews(HWND dialog, PlotDocument &scratch, HDC dc) {
  if (!HasCurrent(scratch)) return;
  const int k = state.current;
  // The width is in thousandths of an inch. At 0.096 pixels per thousandth, 50 gives 4.8, rounded
  // to 5; 5 gives 0.48, rounded to 0 and raised to 1 so the line stays visible; 200 gives 19 and
  // is cut to 12.
  const int width =
      std::clamp(static_cast<int>(std::lround(scratch.LineWidth[k] * state.pixels_per_mil)), 1, kMaxPenPixels);
  // Keeps the three colour bytes and drops the top byte, which is not part of an RGB value.
  const COLORREF ink = static_cast<COLORREF>(scratch.CurveColor[k]) & 0xFFFFFF;
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  DrawContext sample(kv_ScreenRequest(dc), scratch);
  kv_SetDashScale(sample);
  GetClientRect(dialog, &sample.lines.clipRect);
  for (int id = IDC_SYM_PREVIEW; id <= IDC_SYM_PREVIEW_LAST; ++id) {
    // The preview controls are hidden by Fill and serve as placeholders: their rectangles say
    // where to draw.
    const RECT r = ItemRect(dialog, id);
    FillRect(dc, &r, face);
    // Dash masks count from 1, so the first preview control takes mask 1.
    kv_SelectDashMask(sample, id - IDC_SYM_PREVIEW + 1);
    kv_StrokePatternLine(sample, dc, r.left + 1, r.right - 1, (r.top + r.bottom) / 2, width, ink, PS_ENDCAP_FLAT);
  }
}

void RedrawPreviews(HWND dialog, PlotDocument &scratch) {
  HDC dc = GetDC(dialog);
  DrawPreviews(dialog, scratch, dc);
  ReleaseDC(dialog, dc);
}

void SelectionChanged(HWND dialog, PlotDocument &scratch) {
  // Must come first: the fields still belong to the old current curve, and ShowCurrent below
  // overwrites them.
  StoreWidthAndSize(dialog, scratch);
  int rows[kMaxCurves];
  const LRESULT count =
      SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_GETSELITEMS, kMaxCurves, reinterpret_cast<LPARAM>(rows));
  state.selected.clear();
  // Row 0 is curve 1. A failed call returns a negative count, so the loop is skipped and the
  // selection ends up empty.
  for (LRESULT i = 0; i < count; ++i)
    if (rows[i] + 1 >= 1 && rows[i] + 1 <= Curves(scratch)) state.selected.push_back(rows[i] + 1);
  // With nothing selected the controls keep their last contents, but HasCurrent is now false and
  // curve edits are ignored.
  if (state.selected.empty()) {
    state.current = 0;
    return;
  }
  // The list reports rows in ascending order, so the lowest selected curve becomes the current
  // one. Rows 1 and 3 make curve 2 current, and curve 4 takes over its settings at once, before a
  // control is touched.
  state.current = state.selected.front();
  if (state.selected.size() > 1)
    for (CurveField field : kToSelection) ToSelection(scratch, field);
  ShowCurrent(dialog, scratch);
  RedrawPreviews(dialog, scratch);
}

// Y-axis units per thousandth of an inch: the axis span over the plot's height (the X span over its width on a
// triangle plot) times the screen's pixels per thousandth.
double YUnitsPerMil(const PlotDocument &d) {
  const bool triangle = d.ScaleType == kTriangleScale;
  const double span =
      triangle ? d.Settled.ExtentXHigh - d.Settled.ExtentXLow : d.Settled.ExtentYHigh[1] - d.Settled.ExtentYLow[1];
  const double pixels =
      triangle ? d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0] : d.Drawn.PlotRect[1] - d.Drawn.PlotRect[3];
  // A span of 10 over 480 pixels at 0.096 pixels per thousandth gives 10 / 480 * 0.096 = 0.002
  // units per thousandth.
  const double ratio = std::fabs(span) / std::fabs(pixels) * state.pixels_per_mil;
  // An empty plot rectangle gives infinity or NaN and an empty span gives 0. Falling back to 1
  // keeps SwitchUnits from dividing by zero.
  return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

// Runs after Fill has set pixels_per_mil, which the ratio depends on.
void SetUpUnits(HWND dialog, PlotDocument &d) {
  if (!kv_ScaleTakesSymbolUnits(d.ScaleType)) {
    // Sizes in Y units have no meaning as lengths on such a scale, so they are reset to 0 instead
    // of being converted.
    if (d.SymbolUnits == 1) std::fill(std::begin(d.SymbolSize), std::end(d.SymbolSize), 0.0);
    d.SymbolUnits = 0;
    kv_EnableItems(dialog, {IDC_SYM_Y_UNITS}, false);
    ShowWindow(GetDlgItem(dialog, IDC_SYM_Y_UNITS), SW_HIDE);
    return;
  }
  state.ratio = YUnitsPerMil(d);
  kv_CheckBox(dialog, IDC_SYM_Y_UNITS, d.SymbolUnits != 0);
}

// Converts the stored sizes so that symbols keep their size on screen: with a ratio of 0.002, 100
// thousandths become 0.2 Y units, and switching back divides to 100 again.
void SwitchUnits(HWND dialog, PlotDocument &d) {
  const int on = kv_BoxChecked(dialog, IDC_SYM_Y_UNITS) ? 1 : 0;
  // Without this check a repeated notification would convert the sizes twice.
  if (on == d.SymbolUnits) return;
  for (double &size : d.SymbolSize) size = on != 0 ? size * state.ratio : size / state.ratio;
  if (HasCurrent(d)) ToSelection(d, kSymbolSize);
  // Has to precede ShowSize, which picks the field's format by the units.
  d.SymbolUnits = on;
  ShowSize(dialog, d);
}

// Rows are added in curve order, so row + 1 is the curve number. SelectionChanged and the
// LB_SETSEL in Fill rely on that, which rules out a sorted list.
void FillCurveList(HWND dialog, PlotDocument &scratch) {
  for (int k = 1; k <= Curves(scratch); ++k) {
    const std::string text = std::to_string(k) + ": " + CurveName(scratch, k);
    const LRESULT row =
        SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_SETITEMDATA, static_cast<WPARAM>(row), k);
  }
}

// Valid grid line types are 1 to 7, the spinners' range; another value becomes 1, not the nearest
// bound.
int32_t GridType(int32_t type) { return type >= 1 && type <= 7 ? type : 1; }

// Records the opening sizes, which WM_SIZING uses as the minimum and Resized as the base for its
// widths.
void RememberSizes(HWND dialog) {
  RECT r{};
  GetWindowRect(dialog, &r);
  state.outer = {r.right - r.left, r.bottom - r.top};
  GetWindowRect(GetDlgItem(dialog, IDC_STYLE_CURVES), &r);
  state.list = {r.right - r.left, r.bottom - r.top};
  GetClientRect(dialog, &r);
  state.client_width = r.right;
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM first) {
  // Drops the previous run's selection and sizes. Client width 0 also makes a WM_SIZE arriving
  // before RememberSizes do nothing.
  state = SymbolsState{};
  state.anti_alias.Suspend();
  state.pixels_per_mil = kv_ScreenPixelsPerMil();
  if (d.NumCurves < 1) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  // The comparison is made as LPARAM, before narrowing to int. With 5 curves, a request for curve
  // 9 opens curve 5 and 0 opens curve 1.
  state.current = first < 1 ? 1 : static_cast<int>(std::min<LPARAM>(first, Curves(d)));
  state.selected = {state.current};
  kv_SetLengthField(dialog, IDC_SYM_AXIS_WIDTH, d.AxisLineWidth);
  kv_SetLengthField(dialog, IDC_SYM_GRID_WIDTH, d.MajorGridLineWidth);
  kv_SetLengthField(dialog, IDC_SYM_MINOR_WIDTH, d.MinorGridLineWidth);
  d.MajorGridLineType = GridType(d.MajorGridLineType);
  d.MinorGridLineType = GridType(d.MinorGridLineType);
  kv_AttachUpDown(dialog, IDC_SYM_GRID_TYPE, IDC_SYM_GRID_TYPE_UPDOWN, 1, 7, d.MajorGridLineType, 1);
  kv_AttachUpDown(dialog, IDC_SYM_MINOR_TYPE, IDC_SYM_MINOR_TYPE_UPDOWN, 1, 7, d.MinorGridLineType, 1);
  kv_CheckBox(dialog, IDC_SYM_APPLY_ALL, kv_StyleDialogChoices().ApplyToAllCurves != 0);
  SetUpUnits(dialog, d);
  // A choice left on from an earlier opening takes effect right away: the other curves receive the
  // first shown curve's settings before the user does anything.
  if (kv_StyleDialogChoices().ApplyToAllCurves != 0)
    for (CurveField field : kToAllCurves) ToAllCurves(d, field);
  FillCurveList(dialog, d);
  SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_SETSEL, TRUE, state.current - 1);
  // Paired with kv_EndPlotPick, which kv_SymbolsDlgProc calls on WM_DESTROY.
  kv_BeginPlotPick(dialog, 1, 0, 0);
  g_PlotPick.SnapToStep = 1;
  kv_CheckBox(dialog, IDC_SYM_OUTLINES, d.OutlineSymbols != 0);
  kv_CheckBox(dialog, IDC_SYM_FILL_BG, d.symbolfillbackground != 0);
  kv_CheckBox(dialog, IDC_SYM_CLIP, d.SymbolClip != 0);
  kv_EnableItems(dialog, {IDC_SYM_OUTLINE_COLOR}, d.OutlineSymbols != 0);
  // Brings the values into the spinners' ranges before they are attached below. The loop covers
  // the whole array, not just the curves in use.
  for (int k = 1; k <= kMaxCurves; ++k) {
    d.SymbolFrequency[k] = std::max(d.SymbolFrequency[k], 1);
    d.SymbolOpacity[k] = std::clamp(d.SymbolOpacity[k], 0, 100);
  }
  kv_AttachFrequencySpinner(dialog, IDC_SYM_FREQUENCY, IDC_SYM_FREQUENCY_UPDOWN, d.SymbolFrequency[state.current]);
  kv_AttachUpDown(dialog, IDC_SYM_OPACITY, IDC_SYM_OPACITY_UPDOWN, 0, 100, d.SymbolOpacity[state.current], 1);
  kv_FillSymbolRows(dialog, IDC_SYM_LIST);
  CheckRadioButton(dialog, IDC_SYM_GRID_BELOW, IDC_SYM_GRID_TOP_LAST, IDC_SYM_GRID_BELOW + d.GridLinesOnTop);
  for (int id = IDC_SYM_PREVIEW; id <= IDC_SYM_PREVIEW_LAST; ++id) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  RememberSizes(dialog);
  // Comes after the symbol rows are filled, since a row can be highlighted only once it exists.
  ShowCurrent(dialog, d);
  kv_SetHelpIds(dialog, {{1, 0x10001},   {2, 0x10002},   {130, 0x13F00}, {48, 0x13F01},  {49, 0x13F01},  {50, 0x13F01},
                         {51, 0x13F01},  {52, 0x13F01},  {53, 0x13F01},  {54, 0x13F01},  {55, 0x13F01},  {300, 0x13F04},
                         {144, 0x13F05}, {145, 0x13F06}, {146, 0x13F07}, {147, 0x13F08}, {148, 0x13F09}, {999, 0x10003},
                         {149, 0x13F0A}, {150, 0x13F0B}, {55, 0x13F02},  {56, 0x13F02},  {131, 0x13F02}, {151, 0x13F0C},
                         {301, 0x13F0D}, {56, 0x11600},  {57, 0x11601},  {58, 0x11602},  {59, 0x11603},  {302, 0x13F0E},
                         {16, 0x13F0F},  {152, 0x13F10}, {305, 0x13F11}});
  return TRUE;
}

// Every number field holds a number, in the tab order; false after "Illegal number!" over the first that does not.
bool FieldsHoldNumbers(HWND dialog, PlotDocument &scratch) {
  // The parsed numbers are discarded; only success counts here, and Read fetches the values again.
  // The && chain stops at the first bad field.
  double length = 0;
  int32_t whole = 0;
  const bool size_in_y_units = scratch.SymbolUnits != 0;
  return kv_ReadLengthField(dialog, IDC_SYM_LINE_WIDTH, length) &&
         (size_in_y_units ? kv_ReadRealField(dialog, IDC_SYM_SIZE, length)
                          : kv_ReadLengthField(dialog, IDC_SYM_SIZE, length)) &&
         kv_ReadIntField(dialog, IDC_SYM_FREQUENCY, whole) && kv_ReadIntField(dialog, IDC_SYM_OPACITY, whole) &&
         kv_ReadLengthField(dialog, IDC_SYM_AXIS_WIDTH, length) &&
         kv_ReadLengthField(dialog, IDC_SYM_GRID_WIDTH, length) &&
         kv_ReadLengthField(dialog, IDC_SYM_MINOR_WIDTH, length) && kv_ReadIntField(dialog, IDC_SYM_GRID_TYPE, whole) &&
         kv_ReadIntField(dialog, IDC_SYM_MINOR_TYPE, whole);
}

// The check comes before the first assignment, so a refused entry leaves the document as it was.
bool Read(HWND dialog, PlotDocument &d) {
  if (!FieldsHoldNumbers(dialog, d)) return false;
  // Without a current curve the curve fields are skipped, but the axis, grid and switch settings
  // are still taken.
  if (HasCurrent(d)) {
    StoreWidthAndSize(dialog, d);
    d.SymbolFrequency[state.current] = kv_EditInt(dialog, IDC_SYM_FREQUENCY);
    d.SymbolOpacity[state.current] = kv_EditInt(dialog, IDC_SYM_OPACITY);
    // Repeats the copying done during editing, because a width or size typed last may not have
    // been spread yet.
    if (kv_StyleDialogChoices().ApplyToAllCurves != 0)
      for (CurveField field : kToAllCurves) ToAllCurves(d, field);
    // The outline colour is left out, so a colour picked for the current curve is not forced on
    // the rest of the selection here.
    if (state.selected.size() > 1)
      for (CurveField field : kToSelection)
        if (field != kOutlineColor) ToSelection(d, field);
  }
  d.AxisLineWidth = kv_LengthField(dialog, IDC_SYM_AXIS_WIDTH);
  d.MajorGridLineWidth = kv_LengthField(dialog, IDC_SYM_GRID_WIDTH);
  d.MinorGridLineWidth = kv_LengthField(dialog, IDC_SYM_MINOR_WIDTH);
  d.MajorGridLineType = GridType(kv_EditInt(dialog, IDC_SYM_GRID_TYPE));
  d.MinorGridLineType = GridType(kv_EditInt(dialog, IDC_SYM_MINOR_TYPE));
  d.OutlineSymbols = kv_BoxChecked(dialog, IDC_SYM_OUTLINES) ? 1 : 0;
  d.symbolfillbackground = kv_BoxChecked(dialog, IDC_SYM_FILL_BG) ? 1 : 0;
  d.SymbolClip = kv_BoxChecked(dialog, IDC_SYM_CLIP) ? 1 : 0;
  return true;
}

// The document is drawn with the anti-aliasing the user chose; the dialog's own symbols stay without it.
void Stored(HWND, PlotDocument &) { state.anti_alias.Restore(); }

// The row for other symbols has no fixed code: a symbol already at or above kSymbolGlyphBase is
// kept, and a lower one is moved up to the base.
void ChooseSymbolRow(HWND dialog, PlotDocument &scratch) {
  const auto row = static_cast<int>(SendDlgItemMessageA(dialog, IDC_SYM_LIST, LB_GETCURSEL, 0, 0));
  if (!HasCurrent(scratch) || row < 0 || row >= kSymbolRows) return;
  // A reference into the document, so the assignments below change the current curve directly.
  int32_t &code = scratch.SymbolType[state.current];
  if (row != kOtherSymbolRow)
    code = kSymbolRowCodes[row];
  else if (code < kSymbolGlyphBase)
    code = kSymbolGlyphBase;
  state.symbol_row = row;
  ToSelection(scratch, kSymbolType);
}

void ChooseFontSymbol(HWND dialog, PlotDocument &scratch) {
  if (!HasCurrent(scratch)) return;
  const INT_PTR picked = DialogBoxParamA(kv_Setup().Instance, "SYMBOLFONTS", dialog, kv_SymbolPickerDlgProc,
                                         static_cast<LPARAM>(scratch.SymbolType[state.current]));
  // 0 and the -1 of a dialog that could not be opened both leave the symbol unchanged.
  if (picked < 1) return;
  scratch.SymbolType[state.current] = static_cast<int32_t>(picked);
  ToSelection(scratch, kSymbolType);
  ShowCurrent(dialog, scratch);
}

// The array passed in values must be the one that field names, since Spread copies by field and
// not through the pointer.
void TypedNumber(HWND dialog, PlotDocument &scratch, int edit, int32_t *values, CurveField field) {
  const int32_t value = kv_EditInt(dialog, edit);
  // An unchanged value stops here, which ends the echo when ShowCurrent fills the field itself.
  if (!HasCurrent(scratch) || value == values[state.current]) return;
  values[state.current] = value;
  if (field == kFrequency) kv_ShowFrequencyOrdinal(dialog, value);
  Spread(scratch, field);
}

void ApplyToAllSwitched(HWND dialog, PlotDocument &scratch) {
  // Kept outside the dialog's state, so the choice lasts beyond this opening. Switching it off
  // does not undo copies already made.
  kv_StyleDialogChoices().ApplyToAllCurves = kv_BoxChecked(dialog, IDC_SYM_APPLY_ALL) ? 1 : 0;
  if (kv_StyleDialogChoices().ApplyToAllCurves == 0 || !HasCurrent(scratch)) return;
  StoreWidthAndSize(dialog, scratch);
  scratch.SymbolFrequency[state.current] = kv_EditInt(dialog, IDC_SYM_FREQUENCY);
  for (CurveField field : kToAllCurves) ToAllCurves(scratch, field);
}

// Returns true for the controls it knows, even when the notification code calls for no action. k
// is read on entry and may be 0, so its uses sit behind HasCurrent; it is stale once
// SelectionChanged has run.
bool Command(HWND dialog, PlotDocument &d, int id, int code) {
  const int k = state.current;
  if (id >= IDC_SYM_LINE_NONE && id <= IDC_SYM_LINE_LAST && code == BN_CLICKED) {
    // The radio button's offset is the line type, 0 being no line. The comma keeps both actions
    // under the one condition.
    if (HasCurrent(d)) d.LineType[k] = id - IDC_SYM_LINE_NONE, ToSelection(d, kLineType);
    return true;
  }
  if (id >= IDC_SYM_GRID_BELOW && id <= IDC_SYM_GRID_TOP_LAST && code == BN_CLICKED) {
    d.GridLinesOnTop = id - IDC_SYM_GRID_BELOW;
    return true;
  }
  switch (id) {
    case IDC_STYLE_CURVES:
      if (code == LBN_SELCHANGE) SelectionChanged(dialog, d);
      return true;
    // A click in the plot changes the list by program, which sends no LBN_SELCHANGE, so
    // SelectionChanged is called directly.
    case kPlotPickLeftPress:
      kv_SelectCurveInList(dialog, IDC_STYLE_CURVES, 1);
      SelectionChanged(dialog, d);
      return true;
    case IDC_SYM_LIST:
      if (code == LBN_SELCHANGE) ChooseSymbolRow(dialog, d);
      return true;
    case IDC_SYM_OTHER: ChooseFontSymbol(dialog, d); return true;
    case IDC_SYM_LINE_WIDTH:
      // Acts when the field loses the focus, so half-typed widths are not spread to other curves.
      if (code != EN_KILLFOCUS || !HasCurrent(d)) return true;
      d.LineWidth[k] = kv_LengthField(dialog, id);
      Spread(d, kLineWidth);
      RedrawPreviews(dialog, d);
      return true;
    case IDC_SYM_SIZE:
      if (code == EN_KILLFOCUS && HasCurrent(d)) d.SymbolSize[k] = ReadSize(dialog, d), Spread(d, kSymbolSize);
      return true;
    case IDC_SYM_FREQUENCY:
      if (code == EN_UPDATE) TypedNumber(dialog, d, id, d.SymbolFrequency, kFrequency);
      return true;
    case IDC_SYM_OPACITY:
      if (code == EN_UPDATE) TypedNumber(dialog, d, id, d.SymbolOpacity, kOpacity);
      return true;
    case IDC_SYM_CYCLE:
      if (HasCurrent(d)) d.SymbolCycleColors[k] = kv_BoxChecked(dialog, id) ? 1 : 0, Spread(d, kCycle);
      return true;
    case IDC_SYM_OUTLINES:
      // A switch for the whole document, not for a curve; the colour picker is usable only while
      // it is on.
      d.OutlineSymbols = kv_BoxChecked(dialog, id) ? 1 : 0;
      kv_EnableItems(dialog, {IDC_SYM_OUTLINE_COLOR}, d.OutlineSymbols != 0);
      return true;
    case IDC_SYM_OUTLINE_COLOR:
      if (code == 1 && HasCurrent(d)) d.SymbolOutlineColors[k] = kv_PickerColour(dialog, id);
      return true;
    case IDC_SYM_APPLY_ALL: ApplyToAllSwitched(dialog, d); return true;
    case IDC_SYM_Y_UNITS: SwitchUnits(dialog, d); return true;
    default: return false;
  }
}

// The list widens with the window and the controls right of it move along; the height stays.
void Resized(HWND dialog, int width) {
  // Measured from the opening width. Opened at 400 and now 460, the list is 60 wider than at
  // first; below the opening width it does not shrink.
  const int grown = std::max(width - state.client_width, 0);
  HWND list = GetDlgItem(dialog, IDC_STYLE_CURVES);
  RECT r = ItemRect(dialog, IDC_STYLE_CURVES);
  // The edge must be taken before the list is resized. Controls move by the difference from the
  // current edge, so going on from 460 to 450 moves them back by 10 instead of adding up.
  const int old_right = r.right;
  SetWindowPos(list, nullptr, 0, 0, state.list.cx + grown, state.list.cy, SWP_NOMOVE | SWP_NOZORDER);
  if (const int dx = r.left + state.list.cx + grown - old_right; dx != 0)
    kv_ShiftControlsRightOf(dialog, old_right, dx);
  // The previews are painted on the dialog itself and do not move with the controls, so everything
  // is redrawn.
  InvalidateRect(dialog, nullptr, TRUE);
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DRAWITEM: {
      const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lparam);
      if (wparam == IDC_SYM_LIST)
        kv_DrawSymbolRow(scratch, item);
      else if (wparam == IDC_STYLE_CURVES)
        kv_DrawCurveListLine(item, 0);
      else
        return FALSE;
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(dialog, &paint);
      DrawPreviews(dialog, scratch, dc);
      EndPaint(dialog, &paint);
      return TRUE;
    }
    // The opening size is the minimum; the maximum has the same height, so only the width can
    // grow. A dialog procedure hands its result back through DWLP_MSGRESULT.
    case WM_SIZING:
      SetWindowLongPtrA(
          dialog, DWLP_MSGRESULT,
          kv_KeepSizeWithin(wparam, *reinterpret_cast<RECT *>(lparam), state.outer, {INT32_MAX, state.outer.cy}));
      return TRUE;
    case WM_SIZE:
      if (state.client_width > 0) Resized(dialog, LOWORD(lparam));
      return TRUE;
    default: return FALSE;
  }
}

const OptionDialog kSymbols = {.action = "Symbol/Line styles",
                               .fill = Fill,
                               .read = Read,
                               .stored = Stored,
                               .other = Other,
                               .place = kPlaceClientTopLeft,
                               .whats_this = true};

}  // namespace

INT_PTR CALLBACK kv_SymbolsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (kv_SymbolDialogTakes(dialog, message, wparam, state.anti_alias, Command)) return TRUE;
  if (message == WM_DESTROY) kv_EndPlotPick(dialog);
  const INT_PTR result = kv_OptionDialogMessage(kSymbols, dialog, message, wparam, lparam);
  // Storing has just restored the user's anti-aliasing and the dialog stays open after Apply, so
  // this has to follow the call above.
  if (message == WM_COMMAND && LOWORD(wparam) == kApplyButton) state.anti_alias.Resume();
  return result;
}

}  // namespace kv_styledialogs
