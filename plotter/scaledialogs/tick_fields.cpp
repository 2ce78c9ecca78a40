/*
 * Moves the tick settings and the plot size between a dialog's controls and the PlotDocument copy
 * it edits. The same two edit fields hold counts under TickMethod 1 and intervals under 2, so
 * their text has a meaning only together with the method in force. A switch of method therefore
 * stores the fields first, changes TickMethod next and rewrites labels and texts last. Intervals
 * pass through the TickUnitList of their axis in both directions, and OK repeats the storing with
 * checks that stop at the first bad field.
 */
#include "scaledialogs/tick_fields.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "axes/angle_text.h"
#include "axes/length_units.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/dialog_controls.h"
#include "documents/document_table.h"
#include "scaledialogs/scale_dialog_ids.h"
#include "support/messages.h"
#include "support/number_utils.h"
#include "support/window_utils.h"
#include "text/expression.h"
#include "documents/scale_type_names.h"

inline namespace kv_scaledialogs {

namespace {

// The angular interval of a polar plot is stored in radians and shown in degrees: a stored pi/6
// appears as 30.
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

bool Triangle(PlotDocument &scratch) { return scratch.ScaleType == kTriangleScale; }
bool Polar(PlotDocument &scratch) { return scratch.ScaleType == kPolarScale; }

// The control's own visibility: the dialog itself is not shown yet while it is filled.
bool Visible(HWND dialog, int id) { return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }

struct TickLabels {
  const char *x_number, *y_number, *x_interval, *y_interval;
};

// The empty Y texts of a triangle are placeholders; kv_ShowTickFields does not write the Y label
// on such a plot.
TickLabels Labels(PlotDocument &scratch) {
  if (Triangle(scratch)) return {"No. of tick intervals:", "", "Tick mark interval:", ""};
  if (Polar(scratch))
    return {"No. of angular tick intervals:", "No. of radial tick intervals:", "Angular tick mark interval, degrees:",
            "Radial tick mark interval:"};
  return {"No. of tick intervals on X axis:", "No. of tick intervals on Y axis:", "Tick mark interval on X axis:",
          "Tick mark interval on Y axis:"};
}

// A unit list takes precedence over the number format: 0.25 with Minutes chosen from the hours
// list is written as 15. Without a list, formats 7 and 8 give a multiple of pi and the others a
// plain number.
void WriteInterval(HWND dialog, int field, double interval, const TickUnitList &units, int32_t format) {
  char text[64] = "";
  if (units.Applies())
    kv_FormatReal(units.Shown(interval), 0, text, sizeof text);
  else if (format == 7 || format == 8)
    kv_FormatPiMultiple(interval, text, sizeof text);
  else
    kv_FormatReal(interval, 0, text, sizeof text);
  SetDlgItemTextA(dialog, field, text);
}

// Takes the leading integer: "12abc" gives 12, while empty text or text without a number gives 0,
// which StoreTicks refuses when it reports.
int ReadCount(HWND dialog, int field) {
  char text[64] = "";
  GetDlgItemTextA(dialog, field, text, sizeof text);
  return static_cast<int>(std::strtol(text, nullptr, 10));
}

// An interval evaluated from the field (empty leaves it, a failed formula gives 0), in the stored unit.
double ReadInterval(HWND dialog, int field, double value, const TickUnitList &units, bool angle) {
  char text[256] = "";
  GetDlgItemTextA(dialog, field, text, sizeof text);
  // The status is not looked at; a formula that fails is caught later by its value of 0, when
  // StoreTicks checks for an interval above 0.
  int status = 0;
  kv_EvaluateExpression(kv_DialogDocument(dialog), text, value, 0, status);
  if (angle) value /= kDegreesPerRadian;
  return units.Stored(value);
}

// Limits just the number shown: a stored 0 appears as 1 and 250 as 100, while MinorGridLines keeps
// its value.
int MinorDivisions(int32_t stored) { return std::clamp(stored, 1, 100); }

// The fields as the method in force stores them; false after a message when report is set.
bool StoreTicks(HWND dialog, PlotDocument &d, const TickUnits &units, bool report) {
  // A triangle has a single field, so its Y entry is copied from X below instead of being read
  // from a control.
  const bool both = !Triangle(d);
  // Method 0 has nothing to store and passes through to the final return true.
  if (d.TickMethod == 1) {
    d.Settled.NumTicks[1] = ReadCount(dialog, IDC_EXT_X_TICKS);
    // The number is already in the copy when it is checked. A refusal keeps the dialog from going
    // on but does not bring the earlier count back, and without report a bad count stays without a
    // message.
    if (report && d.Settled.NumTicks[1] < 1) {
      kv_RefuseField(dialog, IDC_EXT_X_TICKS, "Number of tick marks must be > 0.");
      return false;
    }
    d.Settled.NumTicks[2] = both ? ReadCount(dialog, IDC_EXT_Y_TICKS) : d.Settled.NumTicks[1];
    if (report && d.Settled.NumTicks[2] < 1) {
      kv_RefuseField(dialog, IDC_EXT_Y_TICKS, "Number of tick marks must be > 0.");
      return false;
    }
  } else if (d.TickMethod == 2) {
    d.Settled.TickInterval[1] = ReadInterval(dialog, IDC_EXT_X_TICKS, d.Settled.TickInterval[1], units.x, Polar(d));
    // Written as a negated comparison so that a NaN is refused too; a test for <= 0 would let it
    // through.
    if (report && !(d.Settled.TickInterval[1] > 0)) {
      kv_RefuseField(dialog, IDC_EXT_X_TICKS, "Tick mark interval must be > 0.");
      return false;
    }
    // The Y interval is never converted from degrees: on a polar plot it is the radial one.
    d.Settled.TickInterval[2] = both ? ReadInterval(dialog, IDC_EXT_Y_TICKS, d.Settled.TickInterval[2], units.y, false)
                                     : d.Settled.TickInterval[1];
    if (report && !(d.Settled.TickInterval[2] > 0)) {
      kv_RefuseField(dialog, IDC_EXT_Y_TICKS, "Tick mark interval must be > 0.");
      return false;
    }
  }
  return true;
}

// The list needs both an axis with units and the interval method. It is disabled as well as
// hidden, so that it cannot be reached from the keyboard while out of sight.
void ShowUnitList(HWND dialog, PlotDocument &scratch, int id, const TickUnitList &units) {
  const bool on = units.Applies() && scratch.TickMethod == 2;
  ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE);
  kv_EnableItems(dialog, {id}, on);
}

}  // namespace

double kv_ReadLengthField(HWND dialog, int field) {
  char text[64] = "";
  GetDlgItemTextA(dialog, field, text, sizeof text);
  double inches = 0;
  kv_ParseLengthInches(text, inches);
  return inches;
}

void kv_WriteLengthField(HWND dialog, int field, double inches) {
  char text[64] = "";
  kv_FormatLength(inches, text, 1);
  SetDlgItemTextA(dialog, field, text);
}

void kv_RefuseField(HWND dialog, int field, const char *message) {
  kv_MessageBox(dialog, message, g_AppTitle, MB_OK | MB_ICONEXCLAMATION);
  kv_SelectEditText(dialog, field);
}

void kv_EnableExtentFields(HWND dialog, PlotDocument &scratch) {
  const bool on = scratch.ManualScaleFlags != 0;
  for (int id : {IDC_EXT_X_LABEL, IDC_EXT_Y_LABEL}) kv_EnableItems(dialog, {id}, on);
  // Relies on the four fields having consecutive ids from IDC_EXT_FIRST_FIELD.
  for (int id = IDC_EXT_FIRST_FIELD; id < IDC_EXT_FIRST_FIELD + 4; ++id) kv_EnableItems(dialog, {id}, on);
  // Each row pairs a label with its low field; the high field is the next id, so 148 brings 149
  // with it.
  const int rows[][2] = {{IDC_EXT_Y2_LABEL, 148}, {IDC_EXT_Y3_LABEL, 150}, {IDC_EXT_Y4_LABEL, 152}};
  for (const auto &row : rows) {
    const bool row_on = on && Visible(dialog, row[1]);
    for (int id : {row[0], row[1], row[1] + 1}) kv_EnableItems(dialog, {id}, row_on);
  }
}

void kv_EnablePlotSizeFields(HWND dialog, PlotDocument &scratch) {
  const bool on = scratch.UserSize != 0;
  for (int id : {IDC_EXT_WIDTH_LABEL, IDC_EXT_HEIGHT_LABEL, IDC_EXT_WIDTH, IDC_EXT_HEIGHT})
    kv_EnableItems(dialog, {id}, on);
}

void kv_ShowTickFields(HWND dialog, PlotDocument &d, const TickUnits &units) {
  // Under method 0 the fields are disabled but their labels and texts stay as they were, since
  // neither branch below writes them.
  const bool on = d.TickMethod == 1 || d.TickMethod == 2;
  for (int id : {IDC_EXT_X_TICKS_LABEL, IDC_EXT_Y_TICKS_LABEL, IDC_EXT_X_TICKS, IDC_EXT_Y_TICKS})
    kv_EnableItems(dialog, {id}, on);
  const TickLabels labels = Labels(d);
  if (d.TickMethod == 1) {
    SetDlgItemTextA(dialog, IDC_EXT_X_TICKS_LABEL, labels.x_number);
    SetDlgItemInt(dialog, IDC_EXT_X_TICKS, static_cast<UINT>(d.Settled.NumTicks[1]), TRUE);
    if (!Triangle(d)) {
      SetDlgItemTextA(dialog, IDC_EXT_Y_TICKS_LABEL, labels.y_number);
      SetDlgItemInt(dialog, IDC_EXT_Y_TICKS, static_cast<UINT>(d.Settled.NumTicks[2]), TRUE);
    }
  } else if (d.TickMethod == 2) {
    SetDlgItemTextA(dialog, IDC_EXT_X_TICKS_LABEL, labels.x_interval);
    WriteInterval(dialog, IDC_EXT_X_TICKS,
                  Polar(d) ? d.Settled.TickInterval[1] * kDegreesPerRadian : d.Settled.TickInterval[1], units.x,
                  d.NumberFormatX);
    if (!Triangle(d)) {
      SetDlgItemTextA(dialog, IDC_EXT_Y_TICKS_LABEL, labels.y_interval);
      WriteInterval(dialog, IDC_EXT_Y_TICKS, d.Settled.TickInterval[2], units.y, d.NumberFormatY);
    }
  }
  // Keep this part last: a dialog without the minor fields leaves here, and code added below would
  // be skipped for it.
  if (GetDlgItem(dialog, IDC_EXT_X_MINOR) == nullptr) return;
  SetDlgItemInt(dialog, IDC_EXT_X_MINOR, static_cast<UINT>(MinorDivisions(d.MinorGridLines[1])), FALSE);
  SetDlgItemInt(dialog, IDC_EXT_Y_MINOR, static_cast<UINT>(MinorDivisions(d.MinorGridLines[2])), FALSE);
}

void kv_FillTickAndSizeFields(HWND dialog, PlotDocument &d, const TickUnits &units) {
  // The button id below is computed from the method, so a value outside 0..2 would point past the
  // three radio buttons. A stored 5 becomes 2, in the copy as well.
  d.TickMethod = std::clamp(d.TickMethod, 0, 2);
  CheckRadioButton(dialog, IDC_EXT_AUTO_TICKS, IDC_EXT_TICK_INTERVAL, IDC_EXT_AUTO_TICKS + d.TickMethod);
  const std::pair<int, const TickUnitList *> lists[] = {{IDC_EXT_X_UNIT, &units.x}, {IDC_EXT_Y_UNIT, &units.y}};
  for (const auto &[id, list] : lists) {
    for (int k = 0; k < list->count; ++k)
      SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list->units[k].name));
    // Selected after the strings are added, because the position must exist by then. An axis
    // without units adds none, and its list is hidden by the next call.
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(list->selected), 0);
    ShowUnitList(dialog, d, id, *list);
  }
  kv_ShowTickFields(dialog, d, units);
  CheckDlgButton(dialog, IDC_EXT_USER_SIZE, d.UserSize != 0 ? BST_CHECKED : BST_UNCHECKED);
  kv_WriteLengthField(dialog, IDC_EXT_WIDTH, d.PlotWidth);
  kv_WriteLengthField(dialog, IDC_EXT_HEIGHT, d.PlotHeight);
  kv_EnablePlotSizeFields(dialog, d);
}

bool kv_TickAndSizeCommand(HWND dialog, PlotDocument &d, WPARAM wparam, TickUnits &units) {
  const int id = LOWORD(wparam);
  const int code = HIWORD(wparam);
  switch (id) {
    case IDC_EXT_AUTO_TICKS:
    case IDC_EXT_AUTO_TICKS + 1:
    case IDC_EXT_TICK_INTERVAL:
      // Must come before TickMethod changes: the texts still belong to the old method, and read
      // under the new one a count of 10 would be stored as an interval of 10.
      StoreTicks(dialog, d, units, false);
      d.TickMethod = id - IDC_EXT_AUTO_TICKS;
      ShowUnitList(dialog, d, IDC_EXT_X_UNIT, units.x);
      ShowUnitList(dialog, d, IDC_EXT_Y_UNIT, units.y);
      kv_ShowTickFields(dialog, d, units);
      return true;
    case IDC_EXT_X_UNIT:
    case IDC_EXT_Y_UNIT:
      // A new unit does not rewrite the edit field; the typed number takes on the new unit. With 2
      // in the field, going from Hours to Minutes makes the interval 2/60 of an hour when it is
      // next stored.
      if (code == CBN_SELCHANGE) {
        TickUnitList &list = id == IDC_EXT_X_UNIT ? units.x : units.y;
        const auto chosen = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
        // CB_GETCURSEL gives -1 when nothing is selected. Shown and Stored index the table with
        // selected unchecked, so it must stay inside the list.
        if (chosen >= 0 && chosen < list.count) list.selected = chosen;
      }
      return true;
    case IDC_EXT_USER_SIZE:
      d.UserSize = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
      kv_EnablePlotSizeFields(dialog, d);
      return true;
    case IDC_EXT_WIDTH:
    case IDC_EXT_HEIGHT:
      if (code == EN_KILLFOCUS) (id == IDC_EXT_WIDTH ? d.PlotWidth : d.PlotHeight) = kv_ReadLengthField(dialog, id);
      return true;
    default: return false;
  }
}

bool kv_ReadTickAndSizeFields(HWND dialog, PlotDocument &d, const TickUnits &units) {
  if (!StoreTicks(dialog, d, units, true)) return false;
  // Read again although a lost focus already stores them: pressing Enter triggers OK without
  // moving the focus out of the field being edited.
  d.PlotWidth = kv_ReadLengthField(dialog, IDC_EXT_WIDTH);
  d.PlotHeight = kv_ReadLengthField(dialog, IDC_EXT_HEIGHT);
  // The sizes matter only when the user specifies them; otherwise even a 0 is stored and accepted.
  // With both at 0 the width is the field refused.
  if (d.UserSize != 0 && !(d.PlotWidth > 0 && d.PlotHeight > 0)) {
    kv_RefuseField(dialog, d.PlotWidth > 0 ? IDC_EXT_HEIGHT : IDC_EXT_WIDTH, "Plot dimensions must be > 0.");
    return false;
  }
  return true;
}

}  // namespace kv_scaledialogs
