/*
 * Edits the axis extents, tick intervals and plot size of a document through a scratch copy. Fill
 * loads the controls and records the opening state, Command keeps the scratch copy and the enabled
 * controls in step with the user's choices, and Read validates everything at the end. After OK,
 * StoredByOk compares the stored document with the recorded extents to decide whether the scale
 * factors are updated. The file-wide state is shared by all these steps, so it serves one open
 * dialog at a time.
 */
#include "contourdialogs/extents3d_dialog.h"

#include <array>
#include <cstdio>
#include <vector>

#include "axes/angle_text.h"
#include "axes/length_units.h"
#include "text/value_text.h"
#include "contourdialogs/contour_dialog_ids.h"
#include "contourdialogs/dialog_parts.h"
#include "contourdialogs/option_fields.h"
#include "contourdialogs/tick_units.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "support/messages.h"
#include "support/number_utils.h"
#include "support/preferences.h"
#include "support/window_utils.h"
#include "text/dialog_values.h"
#include "text/expression.h"
#include "view3d/scale_factors.h"

inline namespace kv_contourdialogs {

namespace {

constexpr int kAxes = 3;
constexpr int kPiMultiples = 7, kPiFractions = 8;
constexpr int32_t kAllAxesManual = 255;
constexpr UINT kHighBelowLow = 145;

struct Axis {
  int field_code = 0;  // the code of the extent fields
  std::vector<ExtentTickUnit> units;
  int unit = 0;
  // Shown interval = stored interval * factor, and typed text is divided by it again. An axis
  // without units uses 1, so both directions leave the number alone.
  double Factor() const { return units.empty() ? 1 : units[static_cast<size_t>(unit)].factor; }
};

// One opening: the axes and the document's extents as they were, for the scale factors after OK.
struct Opening {
  std::array<Axis, kAxes> axes;
  std::array<double, 6> extents_before{};
  int32_t manual_before = 0;
  bool picking = false;
};
// Fill resets this at each opening; the other handlers rely on it having run.
Opening state;

// The order low, high for X, Y, Z matches the six consecutive edit controls from IDC_EXT_LOW, so
// axis a owns entries 2a and 2a + 1. The pointers refer into d and must not outlive it.
std::array<double *, 6> Extents(PlotDocument &d) {
  return {&d.Settled.ExtentXLow,     &d.Settled.ExtentXHigh, &d.Settled.ExtentYLow[1],
          &d.Settled.ExtentYHigh[1], &d.Settled.ExtentZLow,  &d.Settled.ExtentZHigh};
}

std::array<int32_t, kAxes> Formats(const PlotDocument &d) {
  return {d.NumberFormatX, d.NumberFormatY, d.NumberFormatZ};
}

void ShowValue(HWND dialog, PlotDocument &scratch, int edit, double value, int code) {
  char text[64];
  kv_FormatValueByCode(scratch, value, code, text);
  SetDlgItemTextA(dialog, edit, text);
}

void EnableExtentControls(HWND dialog, PlotDocument &scratch) {
  const bool on = scratch.ManualScaleFlags != 0;
  // The captions enabled here have every second id, while the six edit fields below are
  // consecutive.
  kv_EnableItems(dialog, {IDC_EXT_CAPTION, IDC_EXT_CAPTION + 2, IDC_EXT_CAPTION + 4}, on);
  for (int k = 0; k < 6; ++k) kv_EnableItems(dialog, {IDC_EXT_LOW + k}, on);
}

void EnablePlotSizeControls(HWND dialog, PlotDocument &scratch) {
  kv_EnableItems(dialog, {IDC_EXT_WIDTH_CAPTION, IDC_EXT_HEIGHT_CAPTION, IDC_EXT_WIDTH, IDC_EXT_HEIGHT},
                 scratch.UserSize != 0);
}

void ShowUnitBoxes(HWND dialog, PlotDocument &scratch) {
  for (int a = 0; a < kAxes; ++a) {
    // Units apply only to typed intervals, so the box appears in tick mode 2 alone, and only for
    // an axis whose format offers units.
    const bool shown = !state.axes[static_cast<size_t>(a)].units.empty() && scratch.TickMethod == 2;
    HWND box = GetDlgItem(dialog, IDC_EXT_UNITS + a);
    EnableWindow(box, shown ? TRUE : FALSE);
    ShowWindow(box, shown ? SW_SHOW : SW_HIDE);
  }
}

void ShowTickFields(HWND dialog, PlotDocument &d) {
  const bool on = d.TickMethod != 0;
  for (int a = 0; a < kAxes; ++a) kv_EnableItems(dialog, {IDC_EXT_TICK_PROMPT + a, IDC_EXT_TICKS + a}, on);
  // With automatic ticks the greyed fields keep the text they had.
  if (!on) return;
  const char axis_letter[kAxes] = {'X', 'Y', 'Z'};
  for (int a = 0; a < kAxes; ++a) {
    char prompt[64], value[64];
    if (d.TickMethod == 1) {
      std::snprintf(prompt, sizeof prompt, "No. of tick intervals on %c axis:", axis_letter[a]);
      // The tick arrays are indexed from 1 for X, hence a + 1 throughout.
      std::snprintf(value, sizeof value, "%d", d.Settled.NumTicks[a + 1]);
    } else {
      std::snprintf(prompt, sizeof prompt, "Tick mark interval on %c axis:", axis_letter[a]);
      const Axis &axis = state.axes[static_cast<size_t>(a)];
      const int code = Formats(d)[static_cast<size_t>(a)];
      // Without a unit box, the two pi formats show the interval as a multiple of pi; other
      // intervals are shown as plain numbers in the chosen unit.
      if (axis.units.empty() && (code == kPiMultiples || code == kPiFractions))
        kv_FormatPiMultiple(d.Settled.TickInterval[a + 1], value, sizeof value);
      else
        kv_FormatReal(d.Settled.TickInterval[a + 1] * axis.Factor(), 0, value, sizeof value);
    }
    SetDlgItemTextA(dialog, IDC_EXT_TICK_PROMPT + a, prompt);
    SetDlgItemTextA(dialog, IDC_EXT_TICKS + a, value);
  }
}

// The interval typed for the axis, in stored units.
double TypedInterval(HWND dialog, int a) {
  char text[64] = "";
  GetDlgItemTextA(dialog, IDC_EXT_TICKS + a, text, sizeof text);
  double value = 0;
  int status = 0;
  kv_EvaluateExpression(kv_DialogDocument(dialog), text, value, 1, status);
  // With a factor of 60, a typed 30 is stored as 0.5, which ShowTickFields shows as 30 again.
  return value / state.axes[static_cast<size_t>(a)].Factor();
}

// The fields of the tick mode in use go into the scratch copy.
void TakeTickFields(HWND dialog, PlotDocument &d) {
  // The same edit fields hold counts in mode 1 and intervals in mode 2, so d.TickMethod must still
  // be the mode the text was typed in. Mode 0 takes nothing.
  for (int a = 0; a < kAxes; ++a) {
    if (d.TickMethod == 1) d.Settled.NumTicks[a + 1] = kv_LeadingInteger(dialog, IDC_EXT_TICKS + a);
    if (d.TickMethod == 2) d.Settled.TickInterval[a + 1] = TypedInterval(dialog, a);
  }
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  state = {};
  const auto extents = Extents(d);
  // These values are copied, not pointed to, because ReadExtents later overwrites the scratch
  // extents in place.
  for (size_t k = 0; k < extents.size(); ++k) state.extents_before[k] = *extents[k];
  state.manual_before = d.ManualScaleFlags;
  for (int a = 0; a < kAxes; ++a) {
    Axis &axis = state.axes[static_cast<size_t>(a)];
    const int code = Formats(d)[static_cast<size_t>(a)];
    // One code is chosen from both ends of the axis and kept, so that a picked point is later
    // shown in the same format as the fields.
    axis.field_code =
        kv_ExtentFieldCode(code, *extents[static_cast<size_t>(2 * a)], *extents[static_cast<size_t>(2 * a + 1)]);
    ShowValue(dialog, d, IDC_EXT_LOW + 2 * a, *extents[static_cast<size_t>(2 * a)], axis.field_code);
    ShowValue(dialog, d, IDC_EXT_LOW + 2 * a + 1, *extents[static_cast<size_t>(2 * a + 1)], axis.field_code);
    axis.units = kv_TickUnits(code);
    axis.unit = kv_TickUnitFor(code, d.Settled.TickInterval[a + 1]);
    for (const ExtentTickUnit &unit : axis.units)
      SendDlgItemMessageA(dialog, IDC_EXT_UNITS + a, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(unit.name));
    SendDlgItemMessageA(dialog, IDC_EXT_UNITS + a, CB_SETCURSEL, static_cast<WPARAM>(axis.unit), 0);
  }
  kv_CheckBox(dialog, IDC_EXT_SPECIFY, d.ManualScaleFlags != 0);
  EnableExtentControls(dialog, d);
  // The radio button's id is computed from the mode, so it is brought into 0 to 2 first: -1
  // becomes 0 and 5 becomes 2.
  if (d.TickMethod < 0 || d.TickMethod > 2) d.TickMethod = d.TickMethod < 0 ? 0 : 2;
  CheckRadioButton(dialog, IDC_EXT_AUTO_TICKS, IDC_EXT_TICK_STEP, IDC_EXT_AUTO_TICKS + d.TickMethod);
  ShowUnitBoxes(dialog, d);
  ShowTickFields(dialog, d);
  kv_CheckBox(dialog, IDC_EXT_SIZE, d.UserSize != 0);
  char text[64];
  kv_FormatLength(d.PlotWidth, text, 0);
  SetDlgItemTextA(dialog, IDC_EXT_WIDTH, text);
  kv_FormatLength(d.PlotHeight, text, 0);
  SetDlgItemTextA(dialog, IDC_EXT_HEIGHT, text);
  EnablePlotSizeControls(dialog, d);
  // Points can be picked on a flat plot only. The flag makes WM_DESTROY end just a pick that was
  // begun here.
  if (d.Settled.View3D == 0) {
    kv_BeginPlotPick(dialog, 0, 0, 0);
    state.picking = true;
  }
  return TRUE;
}

void Refuse(HWND dialog, const char *text, int field) {
  kv_MessageBox(dialog, text, g_AppTitle, MB_OK | MB_ICONEXCLAMATION);
  kv_SelectEditText(dialog, field);
}

double ReadInches(HWND dialog, int edit) {
  char text[64] = "";
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  // An empty field yields 0, which Read refuses when the plot size is user-defined.
  double inches = 0;
  if (text[0] != '\0') kv_ParseLengthInches(text, inches);
  return inches;
}

bool ReadExtents(HWND dialog, PlotDocument &d) {
  d.ManualScaleFlags = kAllAxesManual;
  const auto extents = Extents(d);
  for (int k = 0; k < 6; ++k) {
    int ok = 0;
    // Each value goes straight into the scratch copy, so a later refusal leaves the ones already
    // read in place.
    kv_GetDlgItemValue(dialog, d, IDC_EXT_LOW + k, *extents[static_cast<size_t>(k)], 1, ok);
    if (ok == 0) return false;
  }
  for (int a = 0; a < kAxes; ++a)
    if (*extents[static_cast<size_t>(2 * a)] >= *extents[static_cast<size_t>(2 * a + 1)]) {
      char text[256];
      kv_LoadStringText(kHighBelowLow, text, sizeof text);
      Refuse(dialog, text, IDC_EXT_LOW + 2 * a);
      return false;
    }
  // The checked extents are also kept as the manual ones, and the zoom fields are cleared with
  // them.
  d.ManualXLow = d.Settled.ExtentXLow;
  d.ManualXHigh = d.Settled.ExtentXHigh;
  d.ManualYLow[1] = d.Settled.ExtentYLow[1];
  d.ManualYHigh[1] = d.Settled.ExtentYHigh[1];
  d.ManualZLow = d.Settled.ExtentZLow;
  d.ManualZHigh = d.Settled.ExtentZHigh;
  d.Zoomed = 0;
  d.ZoomState = 0;
  return true;
}

bool Read(HWND dialog, PlotDocument &d) {
  if (kv_BoxChecked(dialog, IDC_EXT_SPECIFY)) {
    if (!ReadExtents(dialog, d)) return false;
  } else {
    // Without the box the extent fields are not read, so unusable text in them cannot block OK.
    d.ManualScaleFlags = 0;
  }
  // The fields may have been edited since the last mode change, so they are taken again before the
  // checks.
  TakeTickFields(dialog, d);
  for (int a = 0; a < kAxes; ++a) {
    if (d.TickMethod == 1 && d.Settled.NumTicks[a + 1] <= 0) {
      Refuse(dialog, "Number of tick marks must be > 0.", IDC_EXT_TICKS + a);
      return false;
    }
    // Written as a negation so that a NaN is refused along with zero and negative intervals.
    if (d.TickMethod == 2 && !(d.Settled.TickInterval[a + 1] > 0)) {
      Refuse(dialog, "Tick mark interval must be > 0.", IDC_EXT_TICKS + a);
      return false;
    }
  }
  d.PlotWidth = ReadInches(dialog, IDC_EXT_WIDTH);
  d.PlotHeight = ReadInches(dialog, IDC_EXT_HEIGHT);
  // Both sizes are stored in any case but must be positive only when the size is user-defined. The
  // width is reported first if both are wrong.
  if (d.UserSize != 0 && (!(d.PlotWidth > 0) || !(d.PlotHeight > 0))) {
    Refuse(dialog, "Plot dimensions must be > 0.", d.PlotWidth > 0 ? IDC_EXT_HEIGHT : IDC_EXT_WIDTH);
    return false;
  }
  return true;
}

// The scale factors follow extents that OK changed, when the preference asks for it.
void StoredByOk(PlotDocument &doc) {
  if (g_3DSquareExtents == 0) return;
  const auto extents = Extents(doc);
  // Switching between manual and automatic extents counts as a change even if the six numbers stay
  // the same.
  bool changed = doc.ManualScaleFlags != state.manual_before;
  for (size_t k = 0; k < extents.size(); ++k) changed = changed || *extents[k] != state.extents_before[k];
  if (changed) kv_Update3DScaleFactors(doc);
}

// A point picked on a flat plot goes into the focused extent field of its axis.
void Picked(HWND dialog, PlotDocument &scratch) {
  const HWND focus = GetFocus();
  // Only the first four fields, the X and Y ends, can take a picked point; with the focus
  // elsewhere the pick is ignored.
  for (int k = 0; k < 4; ++k) {
    if (focus != GetDlgItem(dialog, IDC_EXT_LOW + k)) continue;
    const bool x = k < 2;
    ShowValue(dialog, scratch, IDC_EXT_LOW + k, x ? g_PlotPick.PickX : g_PlotPick.PickY,
              state.axes[x ? 0 : 1].field_code);
    // Moves the focus to the next control in tab order, so a further pick can fill another field
    // without a click in the dialog.
    SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
    return;
  }
}

INT_PTR Command(HWND dialog, PlotDocument &d, int id, int code) {
  switch (id) {
    case IDC_EXT_AUTO_TICKS:
    case IDC_EXT_TICK_COUNT:
    case IDC_EXT_TICK_STEP:
      // Must come before the mode changes: it saves the text under the old mode, and
      // ShowTickFields then overwrites the fields with the new mode's values.
      TakeTickFields(dialog, d);
      d.TickMethod = id - IDC_EXT_AUTO_TICKS;
      ShowUnitBoxes(dialog, d);
      ShowTickFields(dialog, d);
      return TRUE;
    case IDC_EXT_UNITS:
    case IDC_EXT_UNITS + 1:
    case IDC_EXT_UNITS + 2:
      if (code == CBN_SELCHANGE) {
        Axis &axis = state.axes[static_cast<size_t>(id - IDC_EXT_UNITS)];
        const auto chosen = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
        // Only the unit changes; the typed number stays and is read in the new unit. With factors
        // 1 and then 60, a typed 30 goes from 30 to 0.5 in stored units. The range check also
        // drops the -1 of an empty selection.
        if (chosen >= 0 && chosen < static_cast<int>(axis.units.size())) axis.unit = chosen;
      }
      return FALSE;
    case IDC_EXT_WIDTH:
    case IDC_EXT_HEIGHT:
      // A size is taken when its field loses the focus, and Read takes both again at the end.
      if (code == EN_KILLFOCUS) (id == IDC_EXT_WIDTH ? d.PlotWidth : d.PlotHeight) = ReadInches(dialog, id);
      return TRUE;
    case IDC_EXT_SPECIFY:
      d.ManualScaleFlags = kv_BoxChecked(dialog, id) ? kAllAxesManual : 0;
      EnableExtentControls(dialog, d);
      return TRUE;
    case IDC_EXT_SIZE:
      d.UserSize = kv_BoxChecked(dialog, id) ? 1 : 0;
      EnablePlotSizeControls(dialog, d);
      return TRUE;
    // Picks from the plot arrive as a command id, beside those of the dialog's own controls.
    case kPlotPickLeftPress: Picked(dialog, d); return TRUE;
    default: return FALSE;
  }
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_COMMAND: return Command(dialog, scratch, LOWORD(wparam), HIWORD(wparam));
    case WM_DESTROY:
      if (state.picking) kv_EndPlotPick(dialog);
      state.picking = false;
      return FALSE;
    default: return FALSE;
  }
}

OptionDialog Parts() {
  OptionDialog parts{"Extents/Intervals/Size", Fill, Read};
  parts.other = Other;
  parts.apply_button = 0;
  parts.stored_by_ok = StoredByOk;
  return parts;
}
// Built once and only read afterwards; what belongs to a single opening lives in state.
const OptionDialog kExtents3D = Parts();

}  // namespace

INT_PTR CALLBACK kv_Extents3DDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kExtents3D, dialog, message, wparam, lparam);
}

}  // namespace kv_contourdialogs
