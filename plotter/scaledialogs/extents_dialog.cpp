// MANUALSCALE: the extents of X and of up to four Y axes, axis inversion, tick marks, minor divisions and the plot
// size of XY documents, with extents taken from clicks in the plot and a button for equal units per inch.
#include <algorithm>
#include <array>
#include <cmath>

#include "axes/scale_transforms.h"
#include "text/value_text.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "scaledialogs/scale_dialog_ids.h"
#include "scaledialogs/scale_dialogs.h"
#include "scaledialogs/tick_fields.h"
#include "text/dialog_values.h"
#include "documents/scale_type_names.h"

inline namespace kv_scaledialogs {

namespace {

constexpr int kFields = 10;  // X low, X high, then low and high of Y axes 1..4
// The fractional part of an extent must exceed this to count as a time within the day; smaller
// remainders are treated as a whole day.
constexpr double kTimeShownAsDate = 0.000694;

// How one axis's extent fields show and read their values.
struct AxisFields {
  // The document's number format; code starts out equal to it and differs only where ChooseFields
  // picks another display.
  int32_t format = 0;
  int code = 0;           // display code of the fields
  double day_offset = 0;  // the day of a time-of-day axis in fractional days
};

struct State {
  std::array<double, kFields> values{};
  AxisFields x, y;
  TickUnits units;
};
// Fill sets this up and the click, button and read handlers rely on it, so it serves one open
// dialog at a time and Fill has to come first.
State state;

// The span decides how values are shown. In format 20, extents 45000.25 to 45000.75 span half a
// day, so the fields show times and 45000 is kept as the day; a span of 1.5 switches to code 0.
// Format 5 does the same from 24 upwards. In format 6, 100.5 to 103 spans less than 10 and has a
// fraction, so code 13 is used.
AxisFields ChooseFields(int32_t format, double low, double high) {
  AxisFields f{format, format, 0};
  const double span = std::fabs(high - low);
  auto fraction = [](double v) { return v - std::floor(v); };
  if (format == 6 && span < 10 && (fraction(low) > kTimeShownAsDate || fraction(high) > kTimeShownAsDate)) f.code = 13;
  if (format == 5 && span >= 24) f.code = 0;
  if (format == 20) {
    if (span < 1)
      f.day_offset = std::trunc(low);
    else
      f.code = 0;
  }
  return f;
}

// Tests the display code, not the format: once ChooseFields has switched a wide span to code 0, no
// day is added on reading.
bool TimesShown(const AxisFields &f) { return f.code == 5 || f.code == 20; }

// A field of the axis read back: a time of day in fractional days on its day, a high time not above the low one
// on the next day. false when the field did not parse (the reader has beeped and selected it).
bool ReadField(HWND dialog, PlotDocument &scratch, int id, const AxisFields &f, double low, bool high, double &value) {
  int ok = 0;
  kv_GetDlgItemValue(dialog, scratch, id, value, 1, ok);
  if (ok == 0) return false;
  // The field yields hours. With day 45000, an entry of 18 gives 18 / 24 = 0.75 and then 45000.75.
  // An entry of 24 hours or more is already at least 1 and is left without the day.
  if (f.code == 20) {
    value /= 24;
    if (value < 1) value += f.day_offset;
  }
  // With format 5, low 22 and high 3 give 3 + 24 = 27; in fractional days one whole day is added
  // instead. Equal times therefore become a full day and never reach the callers' equality tests
  // as equal.
  if (high && TimesShown(f) && value <= low) value += f.format == 5 ? 24 : 1;
  return true;
}

// All four Y axes share one display, which Fill chooses from the extents of the first.
const AxisFields &FieldsOf(int index) { return index < 2 ? state.x : state.y; }

// Disabling matters as much as hiding, because ReadExtents and Read skip controls by their enabled
// state and would otherwise read a field the user cannot see.
void Hide(HWND dialog, int id) {
  ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  EnableWindow(GetDlgItem(dialog, id), FALSE);
}

// The labels of a data-processing document's rows by its kind.
void ProcessingLabels(HWND dialog, const PlotDocument &d) {
  if (d.DataProcessMode == 0) return;
  if (d.DataProcessParam2 != 0) SetDlgItemTextA(dialog, IDC_EXT_X_LABEL, "&Time:");
  struct Labels {
    const char *y, *y2, *y3;
  };
  static constexpr std::array<Labels, 6> kByKind = {{{"&Pressure:", "&Impulse:", nullptr},
                                                     {"&Stress:", "&Impulse:", nullptr},
                                                     {"&Acceleration:", "&Velocity:", "&Displacement:"},
                                                     {"&Deflection:", nullptr, nullptr},
                                                     {"&Strain:", nullptr, nullptr},
                                                     {"Tem&perature:", nullptr, nullptr}}};
  // The kind starts at 1 and the table at 0, so kind 3 takes the acceleration row. A kind outside
  // the table keeps the template's Y labels, though the X label has already been changed.
  if (d.DataProcessParam2 < 1 || d.DataProcessParam2 > 6) return;
  const Labels &l = kByKind[static_cast<size_t>(d.DataProcessParam2 - 1)];
  SetDlgItemTextA(dialog, IDC_EXT_Y_LABEL, l.y);
  if (l.y2 != nullptr) SetDlgItemTextA(dialog, IDC_EXT_Y2_LABEL, l.y2);
  if (l.y3 != nullptr) SetDlgItemTextA(dialog, IDC_EXT_Y3_LABEL, l.y3);
}

void HideUnusedRows(HWND dialog, const PlotDocument &d) {
  // Outside data processing the count is taken as 0, which hides the third and fourth Y rows. A
  // count of 2 keeps the third and a count of 3 keeps both, while the second row depends on
  // YAxisType alone.
  const int axes = d.DataProcessMode != 0 ? d.IntegrationCount : 0;
  if (axes < 3)
    for (int id : {IDC_EXT_Y4_LABEL, 152, 153}) Hide(dialog, id);
  if (axes < 2)
    for (int id : {IDC_EXT_Y3_LABEL, 150, 151}) Hide(dialog, id);
  if (d.YAxisType != 2)
    for (int id : {IDC_EXT_Y2_LABEL, 148, 149}) Hide(dialog, id);
}

bool EqualUnitsShown(const PlotDocument &d) { return d.ScaleType == kLinearScale || d.ScaleType == kMercatorScale; }

// On other scales this does nothing, since it would otherwise enable the button that Fill has
// hidden. The conditions are the ones EqualUnits tests again when pressed.
void EnableEqualUnits(HWND dialog, PlotDocument &d) {
  if (EqualUnitsShown(d))
    EnableWindow(GetDlgItem(dialog, IDC_EXT_EQUAL_UNITS), d.UserSize != 0 && d.ManualScaleFlags != 0 ? TRUE : FALSE);
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  // Each pass fetches the X extents again along with one Y pair: axis 1 goes to values 2 and 3,
  // axis 4 to values 8 and 9.
  for (int axis = 1; axis <= 4; ++axis)
    kv_GetAxisExtents(d, axis, state.values[0], state.values[1], state.values[2 * axis], state.values[2 * axis + 1]);
  // The display depends on the extents just fetched and must be settled before the loop below
  // formats them.
  state.x = ChooseFields(d.NumberFormatX, state.values[0], state.values[1]);
  state.y = ChooseFields(d.NumberFormatY, state.values[2], state.values[3]);
  // The field controls have consecutive ids in the order of state.values, and ReadExtents and
  // PlotClick rely on the same numbering.
  for (int k = 0; k < kFields; ++k) {
    char text[64] = "";
    kv_FormatValueByCode(d, state.values[static_cast<size_t>(k)], FieldsOf(k).code, text);
    SetDlgItemTextA(dialog, IDC_EXT_FIRST_FIELD + k, text);
  }
  // A polar plot has no X row, which is why ReadExtents starts at index 2 for it.
  if (d.ScaleType == kPolarScale) {
    for (int id : {IDC_EXT_X_LABEL, 144, 145}) Hide(dialog, id);
    SetDlgItemTextA(dialog, IDC_EXT_Y_LABEL, "Radius");
    SetDlgItemTextA(dialog, IDC_EXT_X_MINOR_LABEL, "Minor angular grid divisions:");
    SetDlgItemTextA(dialog, IDC_EXT_Y_MINOR_LABEL, "Minor radial grid divisions:");
  }
  HideUnusedRows(dialog, d);
  ProcessingLabels(dialog, d);
  CheckDlgButton(dialog, IDC_EXT_SPECIFY, d.ManualScaleFlags != 0 ? BST_CHECKED : BST_UNCHECKED);
  kv_EnableExtentFields(dialog, d);
  const int s = d.ScaleType;
  // On these scales both boxes are disabled together, and Read then stores no inversion.
  if (s == kTripartiteScale || s == kGrainSizeScale || s == kPolarScale || s == kTriangleScale) {
    Hide(dialog, IDC_EXT_INVERT_X);
    Hide(dialog, IDC_EXT_INVERT_Y);
  } else {
    CheckDlgButton(dialog, IDC_EXT_INVERT_X, (d.InvertAxis & 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_EXT_INVERT_Y, (d.InvertAxis & 2) != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  // ReadMinorDivisions stores 0 for a single division, so the clamp shows that 0 as 1 and an
  // untouched field is stored as 0 again.
  kv_AttachUpDown(dialog, IDC_EXT_X_MINOR, IDC_EXT_X_MINOR_SPIN, 1, 100, std::clamp(d.MinorGridLines[1], 1, 100), 1);
  kv_AttachUpDown(dialog, IDC_EXT_Y_MINOR, IDC_EXT_Y_MINOR_SPIN, 1, 100, std::clamp(d.MinorGridLines[2], 1, 100), 1);
  // The unit lists are kept in state because the tick fields are filled, updated and read back
  // with the same lists.
  state.units = {kv_MakeTickUnitList(d.NumberFormatX, d.Settled.TickInterval[1]),
                 kv_MakeTickUnitList(d.NumberFormatY, d.Settled.TickInterval[2])};
  kv_FillTickAndSizeFields(dialog, d, state.units);
  if (EqualUnitsShown(d))
    EnableEqualUnits(dialog, d);
  else
    Hide(dialog, IDC_EXT_EQUAL_UNITS);
  // Plot clicks arrive from here on as commands, until Other ends the pick on WM_DESTROY.
  kv_BeginPlotPick(dialog, 0, 0, 0);
  g_PlotPick.SnapToStep = 1;
  return TRUE;
}

// "Set X:Y=1:1": the smaller side is reduced until both axes have the same data units per inch; a beep for
// every refusal.
void EqualUnits(HWND dialog, PlotDocument &d) {
  if (d.UserSize == 0 || d.ManualScaleFlags == 0) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  // Each low value is read before its high one, which may need it to roll over to the next day. A
  // field that fails has already beeped, so the return is silent.
  if (!ReadField(dialog, d, 144, state.x, 0, false, x0) || !ReadField(dialog, d, 145, state.x, x0, true, x1) ||
      !ReadField(dialog, d, 146, state.y, 0, false, y0) || !ReadField(dialog, d, 147, state.y, y0, true, y1))
    return;
  // Both spans are used as divisors further down, so neither may be 0.
  if (x0 == x1 || y0 == y1) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  d.PlotWidth = kv_ReadLengthField(dialog, IDC_EXT_WIDTH);
  d.PlotHeight = kv_ReadLengthField(dialog, IDC_EXT_HEIGHT);
  // Written as a negated test so that a length that is not a number is refused along with zero and
  // negative ones.
  if (!(d.PlotWidth > 0 && d.PlotHeight > 0)) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  const double dx = std::fabs(x1 - x0);
  const double rx = dx / d.PlotWidth;
  if (d.ScaleType == kMercatorScale) {
    y0 = kv_MercatorY(y0 * 57.29577951308232);
    y1 = kv_MercatorY(y1 * 57.29577951308232);
  }
  const double dy = std::fabs(y1 - y0);
  const double ry = dy / d.PlotHeight;
  // With spans of 100 in X and 50 in Y on a 10 by 10 plot, rx is 10 and ry is 5, so the height
  // becomes 50 * 10 / 100 = 5 and both ratios are 10. With the spans swapped the width becomes 5
  // instead. Equal ratios leave the size alone.
  if (ry < rx) {
    d.PlotHeight = dy * d.PlotWidth / dx;
    kv_WriteLengthField(dialog, IDC_EXT_HEIGHT, d.PlotHeight);
  } else if (ry > rx) {
    d.PlotWidth = dx * d.PlotHeight / dy;
    kv_WriteLengthField(dialog, IDC_EXT_WIDTH, d.PlotWidth);
  }
}

// A plot click fills the focused extent field with the clicked value of its axis and moves on.
void PlotClick(HWND dialog, PlotDocument &scratch) {
  HWND focus = GetFocus();
  const int id = focus != nullptr && GetParent(focus) == dialog ? GetDlgCtrlID(focus) : 0;
  // A click counts only while one of the extent fields has the focus; otherwise there is no way to
  // tell which extent is meant.
  if (id < IDC_EXT_FIRST_FIELD || id > IDC_EXT_LAST_FIELD) return;
  const int axis = (id - IDC_EXT_FIRST_FIELD) / 2;  // 0 X, 1..4 Y
  // PickAxisY begins with the second Y axis, so axis 2 reads element 0 and axis 4 element 2.
  const double value = axis == 0 ? g_PlotPick.PickX : axis == 1 ? g_PlotPick.PickY : g_PlotPick.PickAxisY[axis - 2];
  char text[64] = "";
  kv_FormatValueByCode(scratch, value, FieldsOf(id - IDC_EXT_FIRST_FIELD).code, text);
  SetWindowTextA(focus, text);
  // Moving to the next tab stop lets the user click low and high one after the other; hidden and
  // disabled fields are passed over.
  SetFocus(GetNextDlgTabItem(dialog, focus, FALSE));
}

// Even indices are low and odd ones high, and the Y arrays start at 1: index 5 is the high extent
// of Y axis 2.
void StoreExtent(PlotDocument &d, int index, double value) {
  const int axis = index / 2;
  const bool high = index % 2 == 1;
  if (axis == 0)
    (high ? d.Settled.ExtentXHigh : d.Settled.ExtentXLow) = value;
  else
    (high ? d.Settled.ExtentYHigh[axis] : d.Settled.ExtentYLow[axis]) = value;
}

bool ReadExtents(HWND dialog, PlotDocument &d) {
  for (int k = d.ScaleType == kPolarScale ? 2 : 0; k < kFields; ++k) {
    const int id = IDC_EXT_FIRST_FIELD + k;
    // A disabled field keeps both its extent in the document and its entry in state.values.
    if (IsWindowEnabled(GetDlgItem(dialog, id)) == FALSE) continue;
    const bool high = k % 2 == 1;
    double value = 0;
    if (!ReadField(dialog, d, id, FieldsOf(k), high ? state.values[static_cast<size_t>(k - 1)] : 0, high, value))
      return false;
    // The low value compared is the one just read, because the loop stores each value before
    // moving to its high partner. Only equality is refused; a high value below the low one passes.
    if (high && value == state.values[static_cast<size_t>(k - 1)]) {
      kv_RefuseField(dialog, id, "High and low values cannot be equal.");
      return false;
    }
    state.values[static_cast<size_t>(k)] = value;
    StoreExtent(d, k, value);
  }
  if (d.ManualScaleFlags == 0) return true;
  // The check box sets the flag to 1; accepting the extents turns it into 255 and copies them to
  // the manual set.
  d.ManualScaleFlags = 255;
  // The X fields are hidden on a polar plot, so its manual X range comes from the data.
  d.ManualXLow = d.ScaleType == kPolarScale ? d.DataXMin : d.Settled.ExtentXLow;
  d.ManualXHigh = d.ScaleType == kPolarScale ? d.DataXMax : d.Settled.ExtentXHigh;
  for (int axis = 1; axis <= 4; ++axis) {
    d.ManualYLow[axis] = d.Settled.ExtentYLow[axis];
    d.ManualYHigh[axis] = d.Settled.ExtentYHigh[axis];
  }
  d.Zoomed = 0;
  d.ZoomState = 0;
  return true;
}

// Text that is no number, 0 and 1 all give 0, meaning no subdivision; Fill shows that as 1.
int ReadMinorDivisions(HWND dialog, int id) {
  BOOL ok = FALSE;
  const UINT value = GetDlgItemInt(dialog, id, &ok, FALSE);
  return ok == FALSE || value <= 1 ? 0 : static_cast<int>(value);
}

bool Read(HWND dialog, PlotDocument &d) {
  if (!ReadExtents(dialog, d)) return false;
  d.InvertAxis = 0;
  // The X box stands for both, since Fill hides them as a pair. X adds 1 and Y adds 2, so both
  // inverted gives 3.
  if (IsWindowEnabled(GetDlgItem(dialog, IDC_EXT_INVERT_X)) != FALSE)
    d.InvertAxis = (IsDlgButtonChecked(dialog, IDC_EXT_INVERT_X) == BST_CHECKED ? 1 : 0) +
                   (IsDlgButtonChecked(dialog, IDC_EXT_INVERT_Y) == BST_CHECKED ? 2 : 0);
  d.MinorGridLines[1] = ReadMinorDivisions(dialog, IDC_EXT_X_MINOR);
  d.MinorGridLines[2] = ReadMinorDivisions(dialog, IDC_EXT_Y_MINOR);
  return kv_ReadTickAndSizeFields(dialog, d, state.units);
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_DESTROY) {
    kv_EndPlotPick(dialog);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  if (id == kPlotPickLeftPress) {
    PlotClick(dialog, scratch);
    return TRUE;
  }
  if (id == IDC_EXT_EQUAL_UNITS) {
    EqualUnits(dialog, scratch);
    return TRUE;
  }
  if (id == IDC_EXT_SPECIFY) {
    // The flag must be stored first, because both calls below decide from it what to enable.
    scratch.ManualScaleFlags = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
    kv_EnableExtentFields(dialog, scratch);
    EnableEqualUnits(dialog, scratch);
    return TRUE;
  }
  if (!kv_TickAndSizeCommand(dialog, scratch, wparam, state.units)) return FALSE;
  // This runs after the tick and size handler, so the button follows the size setting that command
  // has just left.
  if (id == IDC_EXT_USER_SIZE) EnableEqualUnits(dialog, scratch);
  return TRUE;
}

// Fill, Read and Other are reached only through this table, which the dialog procedure hands on
// with each message.
const OptionDialog kManualScale = {"Extents/Intervals/Size", Fill,  Read, nullptr, nullptr, Other,
                                   kPlaceAsTemplate,         false, 0};

}  // namespace

INT_PTR CALLBACK kv_ManualScaleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kManualScale, dialog, message, wparam, lparam);
}

}  // namespace kv_scaledialogs
