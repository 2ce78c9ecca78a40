// LEGEND: the legend of an XY document: heading, each curve's legend text and curve label, line length, rows,
// symbols per entry, box, background, place and anchor; a click in the plot places it. The current curve's sample
// stands where the hidden static control 99 is.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "axes/length_units.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/plot_pick.h"
#include "dialogs/text_format_row.h"
#include "documents/document_table.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "support/window_utils.h"
#include "textdialogs/legend_dialogs.h"
#include "textdialogs/legend_parts.h"
#include "textdialogs/legend_sample.h"
#include "textdialogs/text_dialog_ids.h"

inline namespace kv_textdialogs {

namespace {

constexpr int kTextLimit = 80;

struct LegendXY {
  LegendCurveField curve{1, true};
  int focused = 1;  // 1 heading 144, 2 legend 145, 3 curve label 146, 4 line length, 5 rows, 6 curve number
  RECT sample{};    // where the current curve's sample is painted, in dialog coordinates
};
// Shared by the handlers below for one run of the dialog; Fill sets it anew.
LegendXY state;

void ShowHiddenEntry(HWND dialog, PlotDocument &scratch) {
  CheckDlgButton(dialog, IDC_LEGEND_HIDEENTRY,
                 scratch.HideLegendEntry[state.curve.current] != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Out of the legend's way: the corner of the MDI client away from where the legend stands.
void MoveAside(HWND dialog, const PlotDocument &d) {
  // LegendLocation Y grows downwards, as PlotClick computes it, so y > 0.5 is the lower half. A
  // legend at (0.8, 0.2) is at the upper right and sends the dialog to the bottom left. With no
  // entries drawn there is nothing to avoid.
  const double x = d.LegendLocation[0], y = d.LegendLocation[1];
  if (d.Drawn.NumLegendEntries < 1)
    kv_MoveToClientTopLeft(dialog);
  else if (x > 0.5)
    y > 0.5 ? kv_MoveToClientTopLeft(dialog) : kv_MoveToClientBottomLeft(dialog);
  else
    y > 0.5 ? kv_MoveToClientTopRight(dialog) : kv_MoveToClientBottomRight(dialog);
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM first) {
  // Paired with kv_EndPlotPick at WM_DESTROY.
  kv_BeginPlotPick(dialog, 0, 0, 0);
  // A missing or out-of-range curve number, 0 included, falls back to curve 1 with the heading as
  // current field.
  const bool given = first >= 1 && first <= d.NumCurves;
  // Reset before any control is filled, because the control handlers read this state.
  state = LegendXY{};
  state.curve.current = given ? static_cast<int>(first) : 1;
  state.focused = given ? 2 : 1;
  kv_ShowFieldText(dialog, IDC_LEGEND_HEADING, d.Lname);
  ShowHiddenEntry(dialog, d);
  char length[32];
  kv_FormatLength(d.LegendLineLength, length, g_LengthUnit);
  SetDlgItemTextA(dialog, IDC_LEGEND_LINELENGTH, length);
  SetDlgItemInt(dialog, IDC_LEGEND_ROWS, static_cast<UINT>(d.MaxLegendRows), TRUE);
  for (const auto &[id, limit] : {std::pair{IDC_LEGEND_HEADING, 81},
                                  {IDC_LEGEND_TEXT, 80},
                                  {IDC_LEGEND_CURVELABEL, 40},
                                  {IDC_LEGEND_LINELENGTH, 20},
                                  {IDC_LEGEND_ROWS, 20}})
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  kv_ShowLegendFlags(dialog, d, 3);
  kv_AttachLegendCurve(dialog, d, state.curve);
  // Limited to the range of the up-down control, so a stored 7 shows as 3.
  SetDlgItemInt(dialog, IDC_LEGEND_SYMBOLS, static_cast<UINT>(std::clamp(d.NumLegendSymbols, 0, 3)), TRUE);
  kv_AttachUpDown(dialog, IDC_LEGEND_SYMBOLS, IDC_LEGEND_SYMBOLS_UPDOWN, 0, 3, std::clamp(d.NumLegendSymbols, 0, 3), 1);
  kv_ShowLegendBackground(dialog, d);
  kv_ShowLegendCurve(dialog, d, state.curve);
  kv_ShowLegendPlace(dialog, d);
  kv_BeginTextFormatRow(dialog, IDC_TEXT_PICKER);
  MoveAside(dialog, d);
  HWND sample = GetDlgItem(dialog, IDC_LEGEND_SAMPLE);
  GetClientRect(sample, &state.sample);
  // Converts both corners of the rectangle from the control's coordinates to the dialog's. The
  // control only marks the place: it is hidden next, and the dialog paints there itself.
  MapWindowPoints(sample, dialog, reinterpret_cast<POINT *>(&state.sample), 2);
  ShowWindow(sample, SW_HIDE);
  kv_DrawLegendSample(dialog, d, state.sample, state.curve.current);
  if (!given) return TRUE;
  SetFocus(GetDlgItem(dialog, IDC_LEGEND_TEXT));
  // FALSE tells the dialog manager that the focus has been set here, so it does not move it to the
  // first control.
  return FALSE;
}

// Returns false so that Read can pass the refusal on directly.
bool Refuse(HWND dialog, int field, const char *text) {
  kv_MessageBox(dialog, text, g_AppTitle, MB_OK | MB_ICONEXCLAMATION);
  kv_SelectEditText(dialog, field);
  return false;
}

bool Read(HWND dialog, PlotDocument &d) {
  kv_ReadFieldText(dialog, IDC_LEGEND_HEADING, d.Lname, kTextLimit);
  // Only the curve on screen is pending; kv_ChangeLegendCurve stored the others on each switch.
  kv_StoreLegendCurve(dialog, d, state.curve);
  char text[24] = "";
  GetDlgItemTextA(dialog, IDC_LEGEND_LINELENGTH, text, sizeof text);
  double inches = 0;
  kv_ParseLengthInches(text, inches);
  // The negated comparison refuses NaN as well as zero and negative lengths.
  if (!(inches > 0)) return Refuse(dialog, IDC_LEGEND_LINELENGTH, "Line length for the legend must be > 0.");
  if (!kv_ReadLegendRows(dialog, d, g_AppTitle)) return false;
  BOOL read = FALSE;
  // An empty or unreadable field returns 0 and is taken as no symbols; other numbers are clamped
  // to 0..3 below.
  const int symbols = static_cast<int>(GetDlgItemInt(dialog, IDC_LEGEND_SYMBOLS, &read, TRUE));
  if (!kv_ReadLegendPlace(dialog, d)) return false;
  // Line length, flags and symbol count are written only after the last check has passed.
  d.LegendLineLength = inches;
  kv_ReadLegendFlags(dialog, d, 3);
  d.NumLegendSymbols = std::clamp(symbols, 0, 3);
  return true;
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM, LPARAM) {
  if (message != WM_PAINT) return FALSE;
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint validate the update region; without them Windows would keep sending
  // WM_PAINT. The sample is drawn afterwards through its own device context, so it is not clipped
  // to that region.
  BeginPaint(dialog, &paint);
  EndPaint(dialog, &paint);
  kv_DrawLegendSample(dialog, scratch, state.sample, state.curve.current);
  return TRUE;
}

const OptionDialog kLegendXY = {"Legend", Fill, Read, nullptr, nullptr, Other, kPlaceAsTemplate};

HWND FocusedText(HWND dialog) {
  // The three text fields have consecutive ids from the heading; for the number fields the result
  // is null.
  return state.focused >= 1 && state.focused <= 3 ? GetDlgItem(dialog, IDC_LEGEND_HEADING + state.focused - 1)
                                                  : nullptr;
}

void HideEntries(HWND dialog, PlotDocument &scratch, int hidden) {
  // Changes every curve in the copy at once, then sets the box to match, since it shows just the
  // current curve.
  for (int c = 1; c <= std::min(scratch.NumCurves, kMaxCurves); ++c) scratch.HideLegendEntry[c] = hidden;
  CheckDlgButton(dialog, IDC_LEGEND_HIDEENTRY, hidden != 0 ? BST_CHECKED : BST_UNCHECKED);
}

bool HasFocus(HWND dialog, int id) { return GetFocus() == GetDlgItem(dialog, id); }

// A click in the plot places the legend there when a position field has the focus and the click is inside the
// extents of X and Y axis 1.
void PlotClick(HWND dialog, PlotDocument &d) {
  // The focus decides whether the click is meant for the legend, so a click made from another
  // field only beeps.
  if (!HasFocus(dialog, IDC_LEGEND_POSX) && !HasFocus(dialog, IDC_LEGEND_POSY)) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  const double x = g_PlotPick.PickX, y = g_PlotPick.PickY;
  const double x0 = d.Settled.ExtentXLow, x1 = d.Settled.ExtentXHigh, y0 = d.Settled.ExtentYLow[1],
               y1 = d.Settled.ExtentYHigh[1];
  // An extent of zero width also ends here, before it could become a divisor.
  if (x < x0 || x > x1 || y < y0 || y > y1 || x1 == x0 || y1 == y0) return;
  // The position is a fraction of the extent, rounded to hundredths. With X from 0 to 50, a click
  // at 12.3 gives 24.6, rounded to 25, so 0.25.
  d.LegendLocation[0] = std::round(100 * (x - x0) / (x1 - x0)) * 0.01;
  // Y is measured from the top: with Y from 0 to 10, a click at 8 gives 0.2.
  d.LegendLocation[1] = std::round(100 * (y1 - y) / (y1 - y0)) * 0.01;
  for (int k = 0; k < 2; ++k) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", d.LegendLocation[k]);
    SetDlgItemTextA(dialog, IDC_LEGEND_POSX + k, text);
  }
}

bool Command(HWND dialog, PlotDocument &scratch, int id, int code) {
  // The shared handlers go first; the format row works on the text field that last had the focus,
  // since its buttons take the focus themselves.
  if (kv_TextFormatCommand(dialog, id, code, FocusedText(dialog), kTextLimit, IDC_TEXT_PICKER) ||
      kv_LegendBoxCommand(dialog, scratch, id, code))
    return true;
  switch (id) {
    case IDC_LEGEND_HIDEALL: HideEntries(dialog, scratch, 1); return true;
    case IDC_LEGEND_SHOWALL: HideEntries(dialog, scratch, 0); return true;
    case IDC_LEGEND_HIDEENTRY:
      // The box goes into the copy at once, so a later change of curve has nothing to store for
      // it.
      scratch.HideLegendEntry[state.curve.current] =
          IsDlgButtonChecked(dialog, IDC_LEGEND_HIDEENTRY) == BST_CHECKED ? 1 : 0;
      return true;
    case kPlotPickLeftPress: PlotClick(dialog, scratch); return true;
    default: break;
  }
  // Turns ids from 144 up into the numbers listed at focused, then lets the command go on to the
  // kit.
  if (id >= IDC_LEGEND_HEADING && id <= IDC_LEGEND_CURVE && code == EN_SETFOCUS) state.focused = id - 143;
  if (id == IDC_LEGEND_CURVE && code == EN_CHANGE) {
    // kv_ShowLegendCurve refreshes only the texts, so the hide box and the sample are updated
    // here, and only when the curve really changed.
    if (kv_ChangeLegendCurve(dialog, scratch, state.curve)) {
      ShowHiddenEntry(dialog, scratch);
      kv_DrawLegendSample(dialog, scratch, state.sample, state.curve.current);
    }
    return true;
  }
  return false;
}

}  // namespace

INT_PTR CALLBACK kv_LegendXYDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (PlotDocument *scratch = kv_DialogDocument(dialog);
      message == WM_COMMAND && scratch != nullptr && Command(dialog, *scratch, LOWORD(wparam), HIWORD(wparam)))
    return TRUE;
  // Ends what Fill began, the format row and the plot pick, before the kit handles the message.
  if (message == WM_DESTROY) {
    kv_EndTextFormatRow(dialog);
    kv_EndPlotPick(dialog);
  }
  return kv_OptionDialogMessage(kLegendXY, dialog, message, wparam, lparam);
}

}  // namespace kv_textdialogs
