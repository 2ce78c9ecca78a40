/*
 * Moves legend settings between a document copy and the dialog controls, in pairs of show and read
 * functions that must use the same bit layout and control order. The text fields show one curve at
 * a time, so kv_ChangeLegendCurve writes the old curve's texts into the copy before it loads the
 * next. The caller owns the LegendCurveField that remembers which curve is on screen.
 */
#include "textdialogs/legend_parts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "dialogs/color_picker.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/text_format_row.h"
#include "documents/document_table.h"
#include "support/messages.h"
#include "support/window_utils.h"
#include "text/dialog_values.h"
#include "textdialogs/legend_dialogs.h"
#include "textdialogs/text_dialog_ids.h"

inline namespace kv_textdialogs {

namespace {

// A negative colour means none is set, so the search goes from the plot to bkColor and then to the
// system window colour.
COLORREF PlotBackground(const PlotDocument &d) {
  if (d.bkPlotColor >= 0) return static_cast<COLORREF>(d.bkPlotColor);
  if (d.bkColor >= 0) return static_cast<COLORREF>(d.bkColor);
  return GetSysColor(COLOR_WINDOW);
}

void ShowNumber(HWND dialog, int id, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  SetDlgItemTextA(dialog, id, text);
}

}  // namespace

void kv_ShowLegendBackground(HWND dialog, const PlotDocument &d) {
  const COLORREF colour = d.Legend_bkColor >= 0 ? static_cast<COLORREF>(d.Legend_bkColor) : PlotBackground(d);
  SendDlgItemMessageA(dialog, IDC_LEGEND_BACKGROUND, kPickerSetColor, colour, 0);
}

void kv_TakeLegendBackground(HWND dialog, PlotDocument &d) {
  const auto colour = static_cast<COLORREF>(SendDlgItemMessageA(dialog, IDC_LEGEND_BACKGROUND, kPickerGetColor, 0, 0));
  // Storing -1 for a matching colour makes the legend follow the plot background if that changes
  // later.
  d.Legend_bkColor = colour == PlotBackground(d) ? -1 : static_cast<int32_t>(colour);
}

bool kv_LegendBoxCommand(HWND dialog, PlotDocument &scratch, int id, int code) {
  if (id == IDC_LEGEND_FONT) {
    kv_ChooseLegendFont(dialog, scratch);
    return true;
  }
  if (id != IDC_LEGEND_BACKGROUND) return false;
  // Other notifications from the picker change nothing but still count as handled.
  if (code == kPickerChosen) kv_TakeLegendBackground(dialog, scratch);
  return true;
}

void kv_ShowLegendPlace(HWND dialog, const PlotDocument &d) {
  ShowNumber(dialog, IDC_LEGEND_POSX, d.LegendLocation[0]);
  ShowNumber(dialog, IDC_LEGEND_POSY, d.LegendLocation[1]);
  // Bits 0-1 pick the horizontal radio and bits 2-3 the vertical one, with 3 capped to 2.
  // LegendAlignment 9 checks the second horizontal button (9 & 3 = 1) and the third vertical one
  // (9 >> 2 = 2).
  CheckRadioButton(dialog, IDC_LEGEND_LEFT, IDC_LEGEND_LEFT + 2, IDC_LEGEND_LEFT + std::min(d.LegendAlignment & 3, 2));
  CheckRadioButton(dialog, IDC_LEGEND_TOP, IDC_LEGEND_TOP + 2,
                   IDC_LEGEND_TOP + std::min((d.LegendAlignment >> 2) & 3, 2));
}

bool kv_ReadLegendPlace(HWND dialog, PlotDocument &d) {
  double x = 0, y = 0;
  int ok = 0;
  // Both numbers go into locals first, so a bad Y does not leave a new X in LegendLocation.
  kv_GetDlgItemValue(dialog, d, IDC_LEGEND_POSX, x, 1, ok);
  if (ok == 0) return false;
  kv_GetDlgItemValue(dialog, d, IDC_LEGEND_POSY, y, 1, ok);
  if (ok == 0) return false;
  int anchor = kv_BoxChecked(dialog, IDC_LEGEND_LEFT + 1) ? 1 : kv_BoxChecked(dialog, IDC_LEGEND_LEFT + 2) ? 2 : 0;
  if (kv_BoxChecked(dialog, IDC_LEGEND_TOP + 1)) anchor += 4;
  if (kv_BoxChecked(dialog, IDC_LEGEND_TOP + 2)) anchor += 8;
  // This compares with the old position, so it must stay ahead of the two assignments.
  if (x != d.LegendLocation[0] || y != d.LegendLocation[1]) d.LegendFlags |= kLegendPlacedByUser;
  d.LegendLocation[0] = x;
  d.LegendLocation[1] = y;
  d.LegendAlignment = anchor;
  return true;
}

void kv_ShowLegendFlags(HWND dialog, const PlotDocument &d, int count) {
  for (int k = 0; k < count; ++k)
    CheckDlgButton(dialog, IDC_LEGEND_FRAME + k, (d.LegendFlags & (1 << k)) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void kv_ReadLegendFlags(HWND dialog, PlotDocument &d, int count) {
  // Box k owns bit 1 << k, which needs consecutive control ids; bits from count upwards keep their
  // values.
  for (int k = 0; k < count; ++k)
    d.LegendFlags = kv_BoxChecked(dialog, IDC_LEGEND_FRAME + k) ? d.LegendFlags | (1 << k) : d.LegendFlags & ~(1 << k);
}

bool kv_ReadLegendRows(HWND dialog, PlotDocument &d, const char *caption) {
  char text[24] = "";
  GetDlgItemTextA(dialog, IDC_LEGEND_ROWS, text, sizeof text);
  // strtol stops at the first character that is not a digit, so "12x" reads as 12 and an empty
  // field as 0, which is refused.
  const long rows = std::strtol(text, nullptr, 10);
  if (rows <= 0) {
    kv_MessageBox(dialog, "Number of columns must be > 0.", caption, MB_OK | MB_ICONEXCLAMATION);
    kv_SelectEditText(dialog, IDC_LEGEND_ROWS);
    return false;
  }
  d.MaxLegendRows = static_cast<int32_t>(std::min<long>(rows, INT32_MAX));
  return true;
}

void kv_ShowLegendCurve(HWND dialog, PlotDocument &scratch, const LegendCurveField &f) {
  kv_ShowFieldText(dialog, IDC_LEGEND_TEXT, scratch.Legend[f.current]);
  if (f.labels) kv_ShowFieldText(dialog, IDC_LEGEND_CURVELABEL, scratch.CurveLabel[f.current]);
}

void kv_StoreLegendCurve(HWND dialog, PlotDocument &scratch, const LegendCurveField &f) {
  kv_ReadFieldText(dialog, IDC_LEGEND_TEXT, scratch.Legend[f.current], 80);
  if (f.labels) kv_ReadFieldText(dialog, IDC_LEGEND_CURVELABEL, scratch.CurveLabel[f.current], 40);
}

bool kv_ChangeLegendCurve(HWND dialog, PlotDocument &scratch, LegendCurveField &f) {
  BOOL read = FALSE;
  const int typed = static_cast<int>(GetDlgItemInt(dialog, IDC_LEGEND_CURVE, &read, TRUE));
  if (read == FALSE) return false;  // an emptied field waits for the number
  // The inner clamp keeps the upper bound at 1 or more, as std::clamp needs. Typing 9 with 5
  // curves gives 5; with no curves the result is 1.
  const int curve = std::clamp(typed, 1, std::clamp(scratch.NumCurves, 1, kMaxCurves));
  // Rewriting the field can raise a nested EN_CHANGE that already makes the switch; the next test
  // then ends this outer call.
  if (typed != curve) SetDlgItemInt(dialog, IDC_LEGEND_CURVE, static_cast<UINT>(curve), TRUE);
  if (curve == f.current) return false;
  // The texts on screen still belong to the old curve, so they are stored before f.current moves
  // on.
  kv_StoreLegendCurve(dialog, scratch, f);
  f.current = curve;
  kv_SetUpDownPos(GetDlgItem(dialog, IDC_LEGEND_CURVE_UPDOWN), curve);
  kv_ShowLegendCurve(dialog, scratch, f);
  return true;
}

void kv_AttachLegendCurve(HWND dialog, PlotDocument &scratch, const LegendCurveField &f) {
  SetDlgItemInt(dialog, IDC_LEGEND_CURVE, static_cast<UINT>(f.current), TRUE);
  if (scratch.NumCurves > 1)
    kv_AttachUpDown(dialog, IDC_LEGEND_CURVE, IDC_LEGEND_CURVE_UPDOWN, 1, std::min(scratch.NumCurves, kMaxCurves),
                    f.current, 1);
  else
    kv_EnableDlgItem(dialog, IDC_LEGEND_CURVE, 0);
}

}  // namespace kv_textdialogs
