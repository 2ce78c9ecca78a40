/*
 * Shows the scatter settings of a scratch document and takes the changed ones back. Messages pass
 * from kv_ScatterOptionsDlgProc to kv_OptionDialogMessage along with kScatter, which holds Fill
 * for opening, Read for collecting the controls, and Other. Other hands its messages to the code
 * shared by the view dialogs, and kKind gives that code this dialog's own callbacks. The colour
 * basis reaches the scratch copy on the click, so Read does not fetch it. The dial is a single
 * object for the whole file and has to be set up by Fill before it is drawn.
 */
#include "contourdialogs/scatter_options_dialog.h"

#include <algorithm>

#include "contour/contour_levels.h"
#include "contourdialogs/contour_dialog_ids.h"
#include "contourdialogs/dialog_parts.h"
#include "contourdialogs/direction_dial.h"
#include "contourdialogs/option_fields.h"
#include "contourdialogs/view_dialog_messages.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/numeric_edits.h"
#include "documents/document_table.h"
#include "view3d/projection.h"

inline namespace kv_contourdialogs {

namespace {

constexpr int kScatterMethod = 5;
constexpr int kMostLevels = 255;
constexpr int kCustomScheme = 2;

DirectionDial dial;

// The document and the last flag are not used; they are there because kKind expects this
// signature.
void DrawDial(HWND dialog, const PlotDocument &, ViewDirection view, bool) {
  kv_DrawDial(dial, dialog, view, {true, true, false});
}

// The custom-levels rule: custom levels grey the count and the limits, automatic ones the levels button.
void ApplyCustomRule(HWND dialog, PlotDocument &scratch) {
  // The scratch copy decides, not the box, so the box and the grey state cannot disagree after a
  // call.
  const bool custom = scratch.CustomLevels != 0;
  kv_CheckBox(dialog, IDC_OPT_CUSTOM, custom);
  kv_EnableItems(dialog,
                 {IDC_OPT_LOW_CAPTION, IDC_OPT_HIGH_CAPTION, IDC_OPT_COUNT_CAPTION, IDC_OPT_COUNT, IDC_OPT_LOW,
                  IDC_OPT_HIGH, IDC_OPT_COUNT_UPDOWN},
                 !custom);
  kv_EnableItems(dialog, {IDC_OPT_LEVELS}, custom);
}

// Every level control; colours by data set or view depth need none of them.
void SetLevelControls(HWND dialog, bool on) {
  kv_EnableItems(dialog,
                 {IDC_OPT_KEY,
                  IDC_OPT_COUNT,
                  IDC_OPT_LOW,
                  IDC_OPT_HIGH,
                  IDC_OPT_KEY_EVERY,
                  IDC_OPT_LEVELS_GROUP,
                  IDC_OPT_COUNT_UPDOWN,
                  IDC_OPT_KEY_UPDOWN,
                  IDC_OPT_RANGE_LOW_CAPTION,
                  IDC_OPT_RANGE_LOW,
                  IDC_OPT_RANGE_HIGH_CAPTION,
                  IDC_OPT_RANGE_HIGH,
                  IDC_OPT_LOW_CAPTION,
                  IDC_OPT_HIGH_CAPTION,
                  IDC_OPT_RESULTS,
                  IDC_OPT_KEY_SUFFIX,
                  IDC_SCATTER_KEY_CAPTION,
                  IDC_OPT_COUNT_CAPTION,
                  IDC_SCATTER_OR,
                  IDC_OPT_CUSTOM,
                  IDC_OPT_LEVELS},
                 on);
}

// Opening: by value the custom-levels rule applies; otherwise the levels are greyed and "Custom levels" shows off.
void EnableLevels(HWND dialog, PlotDocument &scratch, bool by_value) {
  // The order matters: switching everything on also enables both the limits and the levels button,
  // and the custom rule then greys the half that does not apply.
  SetLevelControls(dialog, by_value);
  // Without colouring by value just the box is cleared. CustomLevels keeps its value, so a later
  // change to colouring by value can bring the check mark back.
  if (by_value)
    ApplyCustomRule(dialog, scratch);
  else
    kv_CheckBox(dialog, IDC_OPT_CUSTOM, false);
}

// Besides filling controls this settles values in the scratch copy: the 3D view, the method, zero
// scale factors and the azimuth.
BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  if (d.DocumentKind == kKindXYZVSets) {
    SetWindowTextA(dialog, "4D Scatter Plot Options");
    SetDlgItemTextA(dialog, IDC_SCATTER_BASIS, "Amplitude");
    SetDlgItemTextA(dialog, IDC_OPT_LEVELS_GROUP, "Amplitude &parameters");
    SetDlgItemTextA(dialog, IDC_OPT_RANGE_LOW_CAPTION, "Minimum A:");
    SetDlgItemTextA(dialog, IDC_OPT_RANGE_HIGH_CAPTION, "Maximum A:");
  }
  d.Settled.View3D = 1;
  // Has to be set before the results text is made, since the step depends on the method. With
  // method 1 left in place, 5 levels from 0 to 10 would be listed 2.5 apart instead of 2.
  d.ContourMethod = kScatterMethod;
  // A zero factor becomes 1 in the scratch copy itself, so the fields below show 1 and Read gets 1
  // back if they are left alone.
  for (double *factor : {&d.ScaleFactorX, &d.ScaleFactorY, &d.ScaleFactorZ})
    if (*factor == 0) *factor = 1;
  // The radios of a group have consecutive ids. The clamp makes a stored value outside 0..2 check
  // the nearest radio, as an id past the group would belong to another control.
  CheckRadioButton(dialog, IDC_SCATTER_BASIS, IDC_SCATTER_BASIS + 2,
                   IDC_SCATTER_BASIS + std::clamp(d.ColorBasis, 0, 2));
  CheckRadioButton(dialog, IDC_SCATTER_SCHEME, IDC_SCATTER_SCHEME + 2,
                   IDC_SCATTER_SCHEME + std::clamp(d.ContourColorScheme, 0, 2));
  SetDlgItemInt(dialog, IDC_OPT_COUNT, static_cast<UINT>(d.NumLevels), FALSE);
  kv_AttachUpDown(dialog, IDC_OPT_COUNT, IDC_OPT_COUNT_UPDOWN, 1, kMostLevels, d.NumLevels, 1);
  // The range of the coloured values: Z, or the fourth values of XYZV sets.
  kv_SetRealField(dialog, IDC_OPT_RANGE_LOW, d.DataMin);
  kv_SetRealField(dialog, IDC_OPT_RANGE_HIGH, d.DataMax);
  for (const auto &[id, value] :
       {std::pair{IDC_OPT_LOW, d.Settled.ContourLow}, std::pair{IDC_OPT_HIGH, d.Settled.ContourHigh},
        std::pair{IDC_OPT_FACTOR_X, d.ScaleFactorX}, std::pair{IDC_OPT_FACTOR_Y, d.ScaleFactorY},
        std::pair{IDC_OPT_FACTOR_Z, d.ScaleFactorZ}}) {
    kv_SetRealField(dialog, id, value);
    kv_SubclassNumericEdits(GetDlgItem(dialog, id));
  }
  kv_SetRealField(dialog, IDC_OPT_PERSPECTIVE, d.Perspective);
  kv_ContourResultsText(dialog, d, IDC_OPT_RESULTS);
  kv_CheckBox(dialog, IDC_OPT_KEY, d.ShowLegend != 0);
  kv_CheckBox(dialog, IDC_OPT_AXES, d.Contour3DAxes != 0);
  kv_CheckBox(dialog, IDC_OPT_PRESERVE, d.PreserveScale != 0);
  // A negative value shows the box off and a value above 1 shows it on; Read stores plain 0 or 1.
  kv_CheckBox(dialog, IDC_OPT_GREATER, std::clamp(d.ContourGreaterSymbol, 0, 1) != 0);
  d.Azimuth = kv_NormalAzimuth(d.Azimuth);  // shown as the view takes it
  SetDlgItemInt(dialog, IDC_OPT_AZIMUTH, static_cast<UINT>(d.Azimuth), FALSE);
  SetDlgItemInt(dialog, IDC_OPT_ELEVATION, static_cast<UINT>(d.Elevation), TRUE);
  kv_AttachUpDown(dialog, IDC_OPT_AZIMUTH, IDC_OPT_AZIMUTH_UPDOWN, 0, 359, d.Azimuth, 1);
  kv_AttachUpDown(dialog, IDC_OPT_ELEVATION, IDC_OPT_ELEVATION_UPDOWN, -90, 90, d.Elevation, 1);
  EnableWindow(GetDlgItem(dialog, IDC_OPT_COLORS), d.ContourColorScheme == kCustomScheme ? TRUE : FALSE);
  // The document holds one less than the dialog shows: 0 appears as 1, and the range 1..100 stands
  // for 0..99. Read subtracts the one again.
  SetDlgItemInt(dialog, IDC_OPT_KEY_EVERY, static_cast<UINT>(d.LegendFreq + 1), FALSE);
  kv_AttachUpDown(dialog, IDC_OPT_KEY_EVERY, IDC_OPT_KEY_UPDOWN, 1, 100, d.LegendFreq + 1, 1);
  // Reads the number back from the edit, so the edit must be filled first.
  kv_ShowOrdinal(dialog, IDC_OPT_KEY_EVERY, IDC_OPT_KEY_SUFFIX, "interval");
  kv_SetUpDial(dial, dialog, IDC_OPT_SCATTER_DIAL, false);
  DrawDial(dialog, d, {d.Azimuth, d.Elevation}, false);
  kv_SetPicker(dialog, IDC_OPT_AXIS_COLOR, d.GridColor);
  kv_SetPicker(dialog, IDC_OPT_WINDOW_COLOR, kv_WindowBackground(d.bkColor));
  kv_SetPicker(dialog, IDC_OPT_PLOT_COLOR, kv_PlotBackground(d.bkColor, d.bkPlotColor));
  kv_SetLengthField(dialog, IDC_OPT_AXIS_WIDTH, d.AxisLineWidth);
  kv_SetLengthField(dialog, IDC_OPT_GRID_WIDTH, d.MajorGridLineWidth);
  EnableLevels(dialog, d, d.ColorBasis == 0);
  // Each pair is a control id and its help id. The control ids are written as plain numbers, 144
  // for the count and 147 and 148 for the view angles, so renumbering a control means changing it
  // here too.
  kv_SetHelpIds(dialog, {{1, 0x10001},   {2, 0x10002},   {144, 0x1400d}, {145, 0x1400e}, {146, 0x1400f}, {300, 0x14010},
                         {52, 0x1400a},  {53, 0x1400b},  {54, 0x1400c},  {147, 0x14000}, {148, 0x14001}, {149, 0x14005},
                         {150, 0x14003}, {151, 0x14004}, {104, 0x14002}, {18, 0x14011},  {303, 0x14006}, {48, 0x14007},
                         {49, 0x14008},  {50, 0x14009},  {154, 0x14012}, {159, 0x10425}, {312, 0x10427}});
  return TRUE;
}

// Never refuses: angles out of range are pulled to a limit and the result is true in every case.
// The count and the limits are not fetched, because kv_LevelFieldCommand stores them while they
// are edited.
bool Read(HWND dialog, PlotDocument &d) {
  if (d.CustomLevels != 0) {
    // The results list takes the last entries as the highest levels, which holds only after
    // sorting. The count is shown again so that the edit agrees with the sorted levels.
    kv_SortContourLevels(d);
    kv_ShowLevelCount(dialog, d);
  }
  d.ShowLegend = kv_BoxChecked(dialog, IDC_OPT_KEY) ? 1 : 0;
  d.LegendFreq = kv_LeadingInteger(dialog, IDC_OPT_KEY_EVERY) - 1;
  // Switched off whatever the document held; no control of this dialog sets it.
  d.ContourGrid = 0;
  d.Contour3DAxes = kv_BoxChecked(dialog, IDC_OPT_AXES) ? 1 : 0;
  // While typing, the angles are stored unchecked, so the range is enforced here. An azimuth of
  // 400 becomes 359 and is not wrapped to 40; an elevation of -120 becomes -90.
  d.Azimuth = std::clamp(kv_LeadingInteger(dialog, IDC_OPT_AZIMUTH), 0, 359);
  d.Elevation = std::clamp(kv_LeadingInteger(dialog, IDC_OPT_ELEVATION), -90, 90);
  d.Perspective = kv_RealField(dialog, IDC_OPT_PERSPECTIVE);
  d.PreserveScale = kv_BoxChecked(dialog, IDC_OPT_PRESERVE) ? 1 : 0;
  // Cleared whether or not the box is checked, so a scale kept from before does not outlive the
  // new settings.
  d.Settled.PreservedScale = 0;
  d.ScaleFactorZ = kv_RealField(dialog, IDC_OPT_FACTOR_Z);
  d.ScaleFactorX = kv_RealField(dialog, IDC_OPT_FACTOR_X);
  d.ScaleFactorY = kv_RealField(dialog, IDC_OPT_FACTOR_Y);
  d.AxisLineWidth = kv_LengthField(dialog, IDC_OPT_AXIS_WIDTH);
  d.MajorGridLineWidth = kv_LengthField(dialog, IDC_OPT_GRID_WIDTH);
  kv_StoreBackgrounds(d.bkColor, d.bkPlotColor);
  d.ContourGreaterSymbol = kv_BoxChecked(dialog, IDC_OPT_GREATER) ? 1 : 0;
  return true;
}

// Gives the address inside the scratch copy where a picker's colour belongs, or null when the id
// is not one of the three pickers.
int32_t *PickerField(PlotDocument &scratch, int id) {
  switch (id) {
    case IDC_OPT_AXIS_COLOR: return &scratch.GridColor;
    case IDC_OPT_WINDOW_COLOR: return &scratch.bkColor;
    case IDC_OPT_PLOT_COLOR: return &scratch.bkPlotColor;
    default: return nullptr;
  }
}

// The colour basis radios, and the keys that drop down the grids of the axis and window colours.
INT_PTR Command(HWND dialog, PlotDocument &d, int id, int) {
  if (id >= IDC_SCATTER_BASIS && id <= IDC_SCATTER_BASIS + 2) {
    // The offset within the group is the stored value, so the third radio stores 2.
    d.ColorBasis = id - IDC_SCATTER_BASIS;
    if (d.ColorBasis == 0)
      EnableLevels(dialog, d, true);
    else
      SetLevelControls(dialog, false);  // "Custom levels" keeps what it shows
    return TRUE;
  }
  switch (id) {
    case IDC_SCATTER_AXIS_GRID: kv_ShowColorGrid(GetDlgItem(dialog, IDC_OPT_AXIS_COLOR)); return TRUE;
    case IDC_SCATTER_WINDOW_GRID: kv_ShowColorGrid(GetDlgItem(dialog, IDC_OPT_WINDOW_COLOR)); return TRUE;
    default: return FALSE;
  }
}

// The dial takes part at all times here, as Fill has forced the 3D view on.
bool DialAsleep(const PlotDocument &) { return false; }

// The values are matched by position, so their order must follow the members of ViewDialogKind.
const ViewDialogKind kKind{kMostLevels, IDC_SCATTER_SCHEME, PickerField, ApplyCustomRule,
                           &dial,       DrawDial,           DialAsleep,  Command};

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_ViewDialogMessage(kKind, dialog, scratch, message, wparam, lparam);
}

const OptionDialog kScatter = kv_ViewOptionsParts("Scatter plot options", Fill, Read, Other);

}  // namespace

INT_PTR CALLBACK kv_ScatterOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kScatter, dialog, message, wparam, lparam);
}

}  // namespace kv_contourdialogs
