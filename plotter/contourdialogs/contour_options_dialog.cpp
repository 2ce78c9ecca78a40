/*
 * Moves the contour settings between a scratch document and the controls of the options dialog,
 * for the flat and the 3D styles alike. Fill corrects settings that do not go together and then
 * shows them; Read takes them back and can refuse the count or the limits with a message. Clicks
 * on styles and the 3D box change the scratch document at once, and the enabling of controls is
 * then worked out again from that document. Styles that do not suit the current view are put aside
 * in a state shared by the handlers. The remaining messages go through a common handler set up
 * with this dialog's functions.
 */
#include "contourdialogs/contour_options_dialog.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "contour/contour_levels.h"
#include "contourdialogs/contour_dialog_ids.h"
#include "contourdialogs/dialog_parts.h"
#include "contourdialogs/direction_dial.h"
#include "contourdialogs/option_fields.h"
#include "contourdialogs/view_dialog_messages.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/numeric_edits.h"
#include "documents/document_table.h"
#include "support/messages.h"
#include "view3d/projection.h"

inline namespace kv_contourdialogs {

namespace {

// The values of ContourMethod. 5 has no name and no radio button here; Fill turns it into bands
// when the view is flat.
constexpr int kBands = 0, kLines = 1, kWaterfall = 2, kWireframe = 3, kBars = 4, kBoth = 6;
constexpr int kMostLevels = 256;
// LabelLines holds two things: the label boxes in its lowest 5 bits and the "major lines every"
// number in its upper 16. Boxes 0 and 2 with every 5th line give 5 + 5 * 65536 = 327685.
constexpr int32_t kLabelEveryUnit = 65536;
constexpr int kLabelBits = 5;
constexpr const char *kCaption = "Contour Options";

// The dialog's own state for one opening.
struct Opening {
  std::array<bool, 7> remembered{};  // by style: 1 and 6 remembered when 3D went on, 2, 3, 4 when it went off
  DirectionDial dial;
};
// A static object, because the shared dialog description below keeps a pointer to its dial.
Opening state;

int StyleRadio(int style) {
  switch (style) {
    case kBands: return IDC_OPT_STYLE_BANDS;
    case kLines: return IDC_OPT_STYLE_LINES;
    case kWaterfall: return IDC_OPT_STYLE_WATERFALL;
    case kWireframe: return IDC_OPT_STYLE_WIREFRAME;
    case kBars: return IDC_OPT_STYLE_BARS;
    case kBoth: return IDC_OPT_STYLE_BOTH;
    default: return 0;
  }
}

// Indexed by the radio's place in the id order, which is not the order of the style numbers: the
// third radio is style 6. A change in the radio ids needs the same change here.
constexpr std::array<int, 6> kStyleOfRadio = {kBands, kLines, kBoth, kWaterfall, kWireframe, kBars};

void CheckStyleRadio(HWND dialog, PlotDocument &scratch) {
  const int radio = StyleRadio(scratch.ContourMethod);
  // Depends on the six radio ids being consecutive.
  for (int id = IDC_OPT_STYLE_BANDS; id <= IDC_OPT_STYLE_BARS; ++id) kv_CheckBox(dialog, id, id == radio);
}

void DrawDial(HWND dialog, const PlotDocument &scratch, ViewDirection view, bool hovering) {
  kv_DrawDial(state.dial, dialog, view, {scratch.Settled.View3D != 0, !hovering, true});
}
// Draws at the document's own angles, for use after a setting changed. The overload above takes a
// direction that need not be stored in the document.
void DrawDial(HWND dialog, const PlotDocument &scratch) {
  DrawDial(dialog, scratch, {scratch.Azimuth, scratch.Elevation}, state.dial.hovering);
}

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  // Styles put aside in an earlier opening must not come back in this one.
  state.remembered = {};
  if (d.DocumentKind == kKindScattered) {
    kv_EnableItems(dialog, {IDC_OPT_STYLE_WATERFALL, IDC_OPT_STYLE_BARS}, false);
    if (d.ContourMethod == kWaterfall || d.ContourMethod == kBars) d.ContourMethod = kBands;
  }
  if (d.Settled.View3D == 0) {
    if (d.ContourMethod == kWaterfall || d.ContourMethod == kBars || d.ContourMethod == 5) d.ContourMethod = kBands;
    kv_EnableItems(dialog, {IDC_OPT_STYLE_WATERFALL, IDC_OPT_STYLE_WIREFRAME, IDC_OPT_STYLE_BARS}, false);
  } else {
    kv_EnableItems(dialog, {IDC_OPT_STYLE_LINES, IDC_OPT_STYLE_BOTH}, false);
    const bool flat_only =
        d.DocumentKind == kKindScattered && (d.ContourMethod == kWaterfall || d.ContourMethod == kBars);
    if (d.ContourMethod == kLines || flat_only) d.ContourMethod = kBands;
  }
  // A factor of 0 would scale its axis to nothing, so it is replaced by 1 before it is shown.
  for (double *factor : {&d.ScaleFactorX, &d.ScaleFactorY, &d.ScaleFactorZ})
    if (*factor == 0) *factor = 1.0;
  CheckStyleRadio(dialog, d);
  // The clamp affects just the radio that is checked. A scheme of 7 checks the third one and stays
  // 7 in the document until another is chosen.
  CheckRadioButton(dialog, IDC_OPT_SCHEME, IDC_OPT_SCHEME + 2, IDC_OPT_SCHEME + std::clamp(d.ContourColorScheme, 0, 2));
  CheckRadioButton(dialog, IDC_OPT_LIGHTING, IDC_OPT_LIGHTING + 2, IDC_OPT_LIGHTING + std::clamp(d.Lighting, 0, 2));
  SetDlgItemInt(dialog, IDC_OPT_COUNT, static_cast<UINT>(d.NumLevels), FALSE);
  kv_AttachUpDown(dialog, IDC_OPT_COUNT, IDC_OPT_COUNT_UPDOWN, 1, kMostLevels, d.NumLevels, 1);
  // Comes before the range and limit fields, which show the document's values as they stand after
  // this call. The count is passed as a local copy, so NumLevels cannot change through that
  // argument.
  if (d.ResetExtents != 0) {
    int count = d.NumLevels;
    kv_ContourLevelRange(d, count);
  }
  kv_SetRealField(dialog, IDC_OPT_RANGE_LOW, d.DataMin);
  kv_SetRealField(dialog, IDC_CONTOUR_RANGE_HIGH, d.DataMax);
  const std::array<std::pair<int, double>, 5> reals = {{{IDC_OPT_LOW, d.Settled.ContourLow},
                                                        {IDC_OPT_HIGH, d.Settled.ContourHigh},
                                                        {IDC_OPT_FACTOR_X, d.ScaleFactorX},
                                                        {IDC_OPT_FACTOR_Y, d.ScaleFactorY},
                                                        {IDC_OPT_AMBIENT, d.LightingLevel}}};
  for (const auto &[id, value] : reals) {
    kv_SetRealField(dialog, id, value);
    kv_SubclassNumericEdits(GetDlgItem(dialog, id));
  }
  kv_ContourResultsText(dialog, d, IDC_OPT_RESULTS);
  kv_CheckBox(dialog, IDC_OPT_KEY, d.ShowLegend != 0);
  // ContourGrid is a pair of flags: 1 for borders and 2 for the grid, so 3 means both. Read adds
  // them up again in the same way.
  kv_CheckBox(dialog, IDC_OPT_BORDERS, (d.ContourGrid & 1) != 0);
  kv_CheckBox(dialog, IDC_OPT_POINTS, d.SymbolType[1] != 0);
  // Stored as one less than shown: a stored 0 appears as an interval of 1, and Read subtracts the
  // 1 again.
  SetDlgItemInt(dialog, IDC_OPT_KEY_EVERY, static_cast<UINT>(d.LegendFreq + 1), FALSE);
  kv_AttachUpDown(dialog, IDC_OPT_KEY_EVERY, IDC_OPT_KEY_UPDOWN, 1, 100, d.LegendFreq + 1, 1);
  kv_ShowOrdinal(dialog, IDC_OPT_KEY_EVERY, IDC_OPT_KEY_SUFFIX, "interval");
  kv_CheckBox(dialog, IDC_OPT_GRID, (d.ContourGrid & 2) != 0);
  kv_CheckBox(dialog, IDC_OPT_DISPLAYED_LIMITS, d.ResetExtents != 0);
  kv_CheckBox(dialog, IDC_OPT_VIEW3D, d.Settled.View3D != 0);
  kv_CheckBox(dialog, IDC_OPT_AXES, d.Contour3DAxes != 0);
  kv_CheckBox(dialog, IDC_OPT_SIDES, d.DrawSides != 0);
  d.Azimuth = kv_NormalAzimuth(d.Azimuth);  // shown as the view takes it
  SetDlgItemInt(dialog, IDC_OPT_AZIMUTH, static_cast<UINT>(d.Azimuth), FALSE);
  SetDlgItemInt(dialog, IDC_OPT_ELEVATION, static_cast<UINT>(d.Elevation), TRUE);
  kv_AttachUpDown(dialog, IDC_OPT_AZIMUTH, IDC_OPT_AZIMUTH_UPDOWN, 0, 359, d.Azimuth, 1);
  kv_AttachUpDown(dialog, IDC_OPT_ELEVATION, IDC_OPT_ELEVATION_UPDOWN, -90, 90, d.Elevation, 1);
  kv_SetRealField(dialog, IDC_OPT_PERSPECTIVE, d.Perspective);
  kv_CheckBox(dialog, IDC_OPT_PRESERVE, d.PreserveScale != 0);
  kv_SetRealField(dialog, IDC_OPT_FACTOR_Z, d.ScaleFactorZ);
  kv_EnableContourControls(dialog, d);
  for (int bit = 0; bit < kLabelBits; ++bit) {
    // Bits 0 to 2 belong to boxes numbered from the major label box, bits 3 and 4 to boxes
    // numbered from the horizontal one. Read has to use the same mapping.
    const int box = bit < 3 ? IDC_OPT_LABEL_MAJOR + bit : IDC_OPT_LABEL_HORIZONTAL + bit - 3;
    kv_CheckBox(dialog, box, (d.LabelLines & (1 << bit)) != 0);
  }
  d.ContourGreaterSymbol = std::clamp(d.ContourGreaterSymbol, 0, 1);
  kv_CheckBox(dialog, IDC_OPT_GREATER, d.ContourGreaterSymbol != 0);
  // Takes the upper 16 bits as a signed number and raises anything below 1 to 1. 0x00050003 gives
  // 5, and a LabelLines without an upper part gives 1.
  const int every = std::max(1, static_cast<int>(static_cast<int16_t>(static_cast<uint32_t>(d.LabelLines) >> 16)));
  SetDlgItemInt(dialog, IDC_OPT_MAJOR_EVERY, static_cast<UINT>(every), FALSE);
  kv_AttachUpDown(dialog, IDC_OPT_MAJOR_EVERY, IDC_OPT_MAJOR_UPDOWN, 1, 100, every, 1);
  kv_ShowOrdinal(dialog, IDC_OPT_MAJOR_EVERY, IDC_OPT_LINE_SUFFIX, "line");
  kv_SetPicker(dialog, IDC_OPT_GRID_COLOR, d.GridColor);
  kv_SetPicker(dialog, IDC_OPT_BORDER_COLOR, d.BorderColor);
  kv_SetPicker(dialog, IDC_OPT_AXIS_COLOR, d.AxisColor);
  kv_SetPicker(dialog, IDC_OPT_SIDES_COLOR, d.ContourDrawSidesColor);
  kv_SetPicker(dialog, IDC_OPT_WINDOW_COLOR, kv_WindowBackground(d.bkColor));
  kv_SetPicker(dialog, IDC_OPT_PLOT_COLOR, kv_PlotBackground(d.bkColor, d.bkPlotColor));
  const std::array<std::pair<int, double>, 6> lengths = {{{IDC_OPT_MAJOR_WIDTH, d.LineWidth[1]},
                                                          {IDC_OPT_MINOR_WIDTH, d.LineWidth[2]},
                                                          {IDC_OPT_AXIS_WIDTH, d.AxisLineWidth},
                                                          {IDC_OPT_GRID_WIDTH, d.MajorGridLineWidth},
                                                          {IDC_OPT_WIREFRAME_WIDTH, d.ContourWFPenWidth},
                                                          {IDC_OPT_POINT_SIZE, d.SymbolSize[1]}}};
  for (const auto &[id, value] : lengths) kv_SetLengthField(dialog, id, value);
  kv_SetUpDial(state.dial, dialog, IDC_OPT_DIAL, true);
  // The dial must be set up before it is drawn for the first time.
  DrawDial(dialog, d);
  kv_CheckBox(dialog, IDC_OPT_CUSTOM, d.CustomLevels != 0);
  kv_SetRealField(dialog, IDC_OPT_BAR_X, d.ContourBarWidth[1]);
  kv_SetRealField(dialog, IDC_OPT_BAR_Y, d.ContourBarWidth[2]);
  kv_SetHelpIds(dialog, {{1, 0x10001},   {2, 0x10002},   {999, 0x10003}, {48, 0x10400},  {49, 0x10401},  {144, 0x10402},
                         {145, 0x10403}, {146, 0x10404}, {300, 0x10405}, {308, 0x10406}, {54, 0x10407},  {55, 0x10408},
                         {302, 0x10409}, {147, 0x1040A}, {148, 0x1040B}, {56, 0x1040C},  {150, 0x1040D}, {151, 0x1040E},
                         {149, 0x1040F}, {51, 0x10410},  {152, 0x10411}, {305, 0x10412}, {153, 0x10413}, {306, 0x10414},
                         {307, 0x10415}, {108, 0x10417}, {301, 0x10418}, {18, 0x1041B},  {304, 0x1041C}, {303, 0x1041D},
                         {154, 0x1041E}, {309, 0x1041F}, {57, 0x10420},  {58, 0x10421},  {59, 0x10422},  {155, 0x10423},
                         {52, 0x10424},  {159, 0x10425}, {53, 0x10426},  {312, 0x10427}, {50, 0x10428},  {313, 0x10429},
                         {314, 0x1042A}});
  kv_EnableContourControls(dialog, d);
  return TRUE;
}

// The interval count, the limits and, for bands, their difference; false after a message.
bool ReadLevels(HWND dialog, PlotDocument &d) {
  d.NumLevels = static_cast<int32_t>(GetDlgItemInt(dialog, IDC_OPT_COUNT, nullptr, FALSE));
  // Bands need at least two intervals to show a difference; the other styles that get here accept
  // one.
  const int least = d.ContourMethod == kBands ? 2 : 1;
  if (d.NumLevels < least || d.NumLevels > kMostLevels) {
    char text[96];
    std::snprintf(text, sizeof text, "The number of intervals MUST be greater than or equal to %d and less than 256.",
                  least);
    kv_MessageBox(dialog, text, kCaption, MB_OK | MB_ICONEXCLAMATION);
    // Puts the user back at the refused field, since the dialog stays open.
    kv_SelectEditText(dialog, IDC_OPT_COUNT);
    return false;
  }
  const double low = kv_RealField(dialog, IDC_OPT_LOW), high = kv_RealField(dialog, IDC_OPT_HIGH);
  // Limits typed the wrong way round are swapped, not refused: 10 and 2 become 2 to 10.
  d.Settled.ContourLow = std::min(low, high);
  d.Settled.ContourHigh = std::max(low, high);
  // Lines and bars may have equal limits, but bands divide the range between them and need some
  // width.
  if (d.ContourMethod == kBands && d.Settled.ContourLow == d.Settled.ContourHigh) {
    kv_MessageBox(dialog, "Low and high contour values cannot be equal for \"shaded bands\"", kCaption,
                  MB_OK | MB_ICONEXCLAMATION);
    kv_SelectEditText(dialog, IDC_OPT_LOW);
    return false;
  }
  return true;
}

// ReadLevels stores the count and the limits before it judges them, so after a false return the
// scratch document can hold the refused values. The fields after it are then still unread.
bool Read(HWND dialog, PlotDocument &d) {
  // The custom list decides the number of levels, so it is sorted and its count shown before
  // ReadLevels takes the number from the dialog.
  if (d.CustomLevels != 0) {
    kv_SortContourLevels(d);
    kv_ShowLevelCount(dialog, d);
  }
  const int style = d.ContourMethod;
  // For the other styles the count and limits are not read, so they keep the values already in the
  // document.
  if ((style == kBands || style == kLines || style == kBars) && !ReadLevels(dialog, d)) return false;
  d.ShowLegend = kv_BoxChecked(dialog, IDC_OPT_KEY) ? 1 : 0;
  d.ContourGrid = (kv_BoxChecked(dialog, IDC_OPT_BORDERS) ? 1 : 0) + (kv_BoxChecked(dialog, IDC_OPT_GRID) ? 2 : 0);
  d.SymbolType[1] = kv_BoxChecked(dialog, IDC_OPT_POINTS) ? 1 : 0;
  d.Settled.View3D = kv_BoxChecked(dialog, IDC_OPT_VIEW3D) ? 1 : 0;
  d.Contour3DAxes = kv_BoxChecked(dialog, IDC_OPT_AXES) ? 1 : 0;
  d.DrawSides = kv_BoxChecked(dialog, IDC_OPT_SIDES) ? 1 : 0;
  // Out-of-range angles stop at the ends and do not wrap: a typed 360 becomes 359, not 0.
  d.Azimuth = std::clamp(kv_LeadingInteger(dialog, IDC_OPT_AZIMUTH), 0, 359);
  d.Elevation = std::clamp(kv_LeadingInteger(dialog, IDC_OPT_ELEVATION), -90, 90);
  d.Perspective = kv_RealField(dialog, IDC_OPT_PERSPECTIVE);
  d.PreserveScale = kv_BoxChecked(dialog, IDC_OPT_PRESERVE) ? 1 : 0;
  // Cleared with every accepted reading, so a scale kept under the earlier settings does not
  // outlive them.
  d.Settled.PreservedScale = 0;
  d.ScaleFactorZ = kv_RealField(dialog, IDC_OPT_FACTOR_Z);
  d.ScaleFactorX = kv_RealField(dialog, IDC_OPT_FACTOR_X);
  d.ScaleFactorY = kv_RealField(dialog, IDC_OPT_FACTOR_Y);
  d.LineWidth[1] = kv_LengthField(dialog, IDC_OPT_MAJOR_WIDTH);
  d.LineWidth[2] = kv_LengthField(dialog, IDC_OPT_MINOR_WIDTH);
  d.AxisLineWidth = kv_LengthField(dialog, IDC_OPT_AXIS_WIDTH);
  d.MajorGridLineWidth = kv_LengthField(dialog, IDC_OPT_GRID_WIDTH);
  d.ContourWFPenWidth = kv_LengthField(dialog, IDC_OPT_WIREFRAME_WIDTH);
  d.SymbolSize[1] = kv_LengthField(dialog, IDC_OPT_POINT_SIZE);
  int32_t labels = 0;
  for (int bit = 0; bit < kLabelBits; ++bit) {
    const int box = bit < 3 ? IDC_OPT_LABEL_MAJOR + bit : IDC_OPT_LABEL_HORIZONTAL + bit - 3;
    if (kv_BoxChecked(dialog, box)) labels |= 1 << bit;
  }
  // The number has to fit the signed 16 bits from which Fill takes it back.
  const int every = std::clamp(kv_LeadingInteger(dialog, IDC_OPT_MAJOR_EVERY), -32768, 32767);
  // Unsigned arithmetic lets a negative number wrap without overflow. -1 with no boxes gives
  // 0xFFFF0000, which Fill reads as -1 and shows as 1.
  d.LabelLines = static_cast<int32_t>(static_cast<uint32_t>(labels) + static_cast<uint32_t>(every) * kLabelEveryUnit);
  d.LegendFreq = kv_LeadingInteger(dialog, IDC_OPT_KEY_EVERY) - 1;
  // A share from 0 to 1; values outside are moved to the nearer end without a message. The bar
  // widths below are treated the same way.
  d.LightingLevel = std::clamp(kv_RealField(dialog, IDC_OPT_AMBIENT), 0.0, 1.0);
  kv_StoreBackgrounds(d.bkColor, d.bkPlotColor);
  d.ContourBarWidth[1] = std::clamp(kv_RealField(dialog, IDC_OPT_BAR_X), 0.0, 1.0);
  d.ContourBarWidth[2] = std::clamp(kv_RealField(dialog, IDC_OPT_BAR_Y), 0.0, 1.0);
  d.ContourGreaterSymbol = kv_BoxChecked(dialog, IDC_OPT_GREATER) ? 1 : 0;
  return true;
}

void StyleClicked(HWND dialog, PlotDocument &scratch, int id) {
  // The id must be one of the six style radios, as Command checks before calling; another would
  // index past the table.
  scratch.ContourMethod = kStyleOfRadio[static_cast<size_t>(id - IDC_OPT_STYLE_BANDS)];
  // A style chosen by hand cancels the one put aside, so a later switch of the view does not
  // replace the user's choice.
  state.remembered = {};
  kv_EnableContourControls(dialog, scratch);
  kv_ContourResultsText(dialog, scratch, IDC_OPT_RESULTS);
}

// Switching the 3D view gives back the style that the last switch put aside.
void View3DClicked(HWND dialog, PlotDocument &d) {
  d.Settled.View3D = kv_BoxChecked(dialog, IDC_OPT_VIEW3D) ? 1 : 0;
  auto &r = state.remembered;
  if (d.Settled.View3D == 0) {
    // Bars in 3D are remembered and become bands here. If the next action switches 3D on again,
    // the other branch finds the mark and returns to bars.
    for (const int style : {kWaterfall, kWireframe, kBars})
      if (d.ContourMethod == style) {
        r[static_cast<size_t>(style)] = true;
        d.ContourMethod = kBands;
      }
    for (const int style : {kLines, kBoth})
      if (r[static_cast<size_t>(style)]) {
        d.ContourMethod = style;
        // The mark is used up as the style is given back, so it cannot be applied a second time.
        r[static_cast<size_t>(style)] = false;
        break;
      }
  } else {
    for (const int style : {kWaterfall, kWireframe, kBars})
      if (r[static_cast<size_t>(style)]) {
        d.ContourMethod = style;
        r[static_cast<size_t>(style)] = false;
        break;
      }
    // A style given back just above is a 3D one, so this loop leaves it alone. Lines or both
    // cannot be shown in 3D and wait as a mark until the view is flat again.
    for (const int style : {kLines, kBoth})
      if (d.ContourMethod == style) {
        r[static_cast<size_t>(style)] = true;
        d.ContourMethod = kBands;
      }
  }
  // The enabling depends on both the view and the style, so it has to wait until the two are
  // settled.
  kv_EnableContourControls(dialog, d);
  CheckStyleRadio(dialog, d);
  kv_ContourResultsText(dialog, d, IDC_OPT_RESULTS);
  DrawDial(dialog, d);
}

// The colour field that a picker edits, or null for an id that is no colour picker of this dialog.
// The pointer leads into the given document, so writing through it changes that document directly.
int32_t *PickerField(PlotDocument &d, int id) {
  switch (id) {
    case IDC_OPT_GRID_COLOR: return &d.GridColor;
    case IDC_OPT_BORDER_COLOR: return &d.BorderColor;
    case IDC_OPT_AXIS_COLOR: return &d.AxisColor;
    case IDC_OPT_SIDES_COLOR: return &d.ContourDrawSidesColor;
    case IDC_OPT_WINDOW_COLOR: return &d.bkColor;
    case IDC_OPT_PLOT_COLOR: return &d.bkPlotColor;
    default: return nullptr;
  }
}

// The style radios, the 3D view, the displayed limits, lighting and "Major lines every".
INT_PTR Command(HWND dialog, PlotDocument &d, int id, int code) {
  // The style radios are caught as a range before the switch, which again needs their ids to be
  // consecutive.
  if (id >= IDC_OPT_STYLE_BANDS && id <= IDC_OPT_STYLE_BARS) {
    StyleClicked(dialog, d, id);
    return TRUE;
  }
  switch (id) {
    case IDC_OPT_VIEW3D: View3DClicked(dialog, d); return TRUE;
    case IDC_OPT_DISPLAYED_LIMITS:
      d.ResetExtents = kv_BoxChecked(dialog, id) ? 1 : 0;
      // Typed limits make sense only while they are not taken from the displayed data, so the two
      // fields are enabled when the box is off.
      kv_EnableItems(dialog, {IDC_OPT_LOW, IDC_OPT_HIGH}, d.ResetExtents == 0);
      if (d.ResetExtents != 0) kv_ContourResultsText(dialog, d, IDC_OPT_RESULTS);
      return TRUE;
    case IDC_OPT_LIGHTING:
    case IDC_OPT_LIGHTING + 1:
    case IDC_OPT_LIGHTING + 2: d.Lighting = id - IDC_OPT_LIGHTING; return TRUE;
    case IDC_OPT_MAJOR_EVERY:
      // Follows the typing, so that the suffix behind the number always fits what the field shows.
      if (code == EN_UPDATE) kv_ShowOrdinal(dialog, id, IDC_OPT_LINE_SUFFIX, "line");
      return TRUE;
    default: return FALSE;
  }
}

// The dial sleeps while the view is flat.
bool DialAsleep(const PlotDocument &scratch) { return scratch.Settled.View3D == 0; }

// Tells the common view handler what is particular to this dialog. DrawDial has two overloads, and
// the type of the member picks the one that is stored.
const ViewDialogKind kKind{kMostLevels, IDC_OPT_SCHEME, PickerField, kv_EnableContourControls,
                           &state.dial, DrawDial,       DialAsleep,  Command};

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_ViewDialogMessage(kKind, dialog, scratch, message, wparam, lparam);
}

const OptionDialog kContour = kv_ViewOptionsParts("Contour options", Fill, Read, Other);

}  // namespace

// Decides from the document alone and not from the controls, so a handler must store its change in
// the document before calling this.
void kv_EnableContourControls(HWND dialog, PlotDocument &d) {
  const bool in3d = d.Settled.View3D != 0, scattered = d.DocumentKind == kKindScattered;
  kv_EnableItems(dialog, {IDC_OPT_STYLE_LINES, IDC_OPT_STYLE_BOTH}, !in3d);
  kv_EnableItems(dialog, {IDC_OPT_STYLE_WIREFRAME}, in3d);
  kv_EnableItems(dialog, {IDC_OPT_STYLE_WATERFALL, IDC_OPT_STYLE_BARS}, in3d && !scattered);
  const int style = d.ContourMethod;
  // True for the styles drawn as a surface or a flat map: bands, lines and both, as well as the
  // unnamed 5.
  const bool flat_kinds = style != kWaterfall && style != kWireframe && style != kBars;
  const bool view = in3d;
  // With waterfall or wireframe neither branch runs, so the angle, perspective and scale controls
  // keep the state they had. Bars enable just the Z factor.
  if (flat_kinds) {
    kv_EnableItems(
        dialog,
        {IDC_OPT_AZIMUTH_CAPTION, IDC_OPT_AZIMUTH, IDC_OPT_ELEVATION_CAPTION, IDC_OPT_ELEVATION, IDC_OPT_DIAL,
         IDC_OPT_PERSPECTIVE_CAPTION, IDC_OPT_PERSPECTIVE, IDC_OPT_PRESERVE, IDC_OPT_Z_CAPTION, IDC_OPT_FACTOR_Z},
        view);
  } else if (style == kBars) {
    kv_EnableItems(dialog, {IDC_OPT_FACTOR_Z}, true);
  }
  kv_EnableItems(dialog,
                 {IDC_OPT_SIDES, IDC_OPT_SIDES_COLOR, IDC_OPT_LIGHTING_CAPTION, IDC_OPT_LIGHTING, IDC_OPT_LIGHTING + 1,
                  IDC_OPT_LIGHTING + 2, IDC_OPT_AMBIENT_CAPTION, IDC_OPT_AMBIENT},
                 flat_kinds && view);
  // Wireframe and waterfall use no contour levels, so for them the whole levels group and the
  // colour key are disabled below.
  const bool levels = flat_kinds || style == kBars;
  if (levels) {
    // Custom levels and an automatic count exclude each other: with custom levels the button for
    // the list is enabled and the count and its captions are disabled.
    const bool automatic = d.CustomLevels == 0;
    kv_EnableItems(dialog, {IDC_OPT_LEVELS_GROUP, IDC_OPT_OR, IDC_OPT_CUSTOM, IDC_OPT_RESULTS}, true);
    kv_EnableItems(
        dialog,
        {IDC_OPT_COUNT_CAPTION, IDC_OPT_COUNT, IDC_OPT_LOW_CAPTION, IDC_OPT_HIGH_CAPTION, IDC_OPT_DISPLAYED_LIMITS},
        automatic);
    // Two conditions have to hold for typed limits: no custom levels, and no limits taken from the
    // displayed data.
    kv_EnableItems(dialog, {IDC_OPT_LOW, IDC_OPT_HIGH}, automatic && d.ResetExtents == 0);
    kv_EnableItems(dialog, {IDC_OPT_LEVELS}, !automatic);
  } else {
    kv_EnableItems(dialog,
                   {IDC_OPT_LEVELS_GROUP, IDC_OPT_COUNT_CAPTION, IDC_OPT_COUNT, IDC_OPT_LOW_CAPTION, IDC_OPT_LOW,
                    IDC_OPT_HIGH_CAPTION, IDC_OPT_HIGH, IDC_OPT_DISPLAYED_LIMITS, IDC_OPT_OR, IDC_OPT_CUSTOM,
                    IDC_OPT_LEVELS, IDC_OPT_RESULTS},
                   false);
  }
  kv_EnableItems(
      dialog,
      {IDC_OPT_LINES_GROUP, IDC_OPT_LINES_CAPTION, IDC_OPT_MAJOR_WIDTH, IDC_OPT_MINOR_WIDTH, IDC_OPT_LABEL_MAJOR,
       IDC_OPT_MAJOR_EVERY, IDC_OPT_LINE_SUFFIX, IDC_OPT_LABEL_TRANSPARENT, IDC_OPT_LABEL_BLACK},
      flat_kinds);
  kv_EnableItems(dialog,
                 {IDC_OPT_BAR_GROUP, IDC_OPT_BAR_CAPTION, IDC_OPT_BAR_X_CAPTION, IDC_OPT_BAR_X, IDC_OPT_BAR_Y_CAPTION,
                  IDC_OPT_BAR_Y},
                 style == kBars);
  kv_EnableItems(dialog, {IDC_OPT_GRID, IDC_OPT_POINTS}, style != kWaterfall && style != kBars);
  // With bars the borders box is left as it was, unlike the grid and points boxes above, which are
  // disabled.
  if (style != kBars) kv_EnableItems(dialog, {IDC_OPT_BORDERS}, style != kWaterfall);
  const bool key = levels;
  kv_EnableItems(dialog,
                 {IDC_OPT_KEY, IDC_OPT_KEY_CAPTION, IDC_OPT_KEY_EVERY, IDC_OPT_KEY_SUFFIX, IDC_OPT_SCHEME,
                  IDC_OPT_SCHEME + 1, IDC_OPT_SCHEME + 2},
                 key);
  // The custom colours can be edited only when the key is available and scheme 2, the custom one,
  // is selected.
  kv_EnableItems(dialog, {IDC_OPT_COLORS}, key && d.ContourColorScheme == 2);
}

INT_PTR CALLBACK kv_ContourOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kContour, dialog, message, wparam, lparam);
}

}  // namespace kv_contourdialogs
