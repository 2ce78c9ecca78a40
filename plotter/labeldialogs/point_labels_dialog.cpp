/*
 * Supplies the XY parts of the point-label dialog, where a label belongs to a numbered point of a
 * curve, and opens either dialog for a document. The picker's current_curve and current_point in
 * g_LabelDialog stand beside the label's own Curve and Point: FollowLabel takes them from the
 * label, and SaveEdits gives them to the label when they differ. ShowOptions works from the
 * picker's values, so they must be set before it runs. kv_OpenPointLabelsDialog picks the dialog
 * by document kind and updates the menus after OK.
 */
#include "labeldialogs/point_labels_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "axes/length_units.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "dialogs/dialog_controls.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "labeldialogs/label_dialog_ids.h"
#include "labeldialogs/label_dialog_parts.h"
#include "labeldialogs/label_dialog_run.h"
#include "labeldialogs/label_dialog_state.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "support/window_utils.h"
#include "text/dialog_values.h"
#include "documents/scale_type_names.h"
#include "support/help_contexts.h"

inline namespace kv_labeldialogs {

namespace {

PointLabelDialogState &State() { return g_LabelDialog; }
// A curve number outside 1 to kMaxCurves counts as a curve without points, so callers need no
// range check of their own.
int Points(PlotDocument &scratch, int c) { return c >= 1 && c <= kMaxCurves ? scratch.NumPoints[c] : 0; }

// The controls that work on a label; off, the read-outs of its point cleared too.
void EnableLabelControls(HWND dialog, bool on) {
  for (int id : {IDC_LABEL_JUMP_GROUP, IDC_LABEL_CURVES, IDC_LABEL_INCREMENT, IDC_LABEL_TEXT, IDC_LABEL_JUMP_X,
                 IDC_LABEL_SCROLL, IDC_LABEL_SPIN, IDC_LABEL_DELETE, IDC_LABEL_ALL, IDC_LABEL_GO, IDC_LABEL_YMAX,
                 IDC_LABEL_YMIN, IDC_LABEL_BACKGROUND, IDC_LABEL_POSITION_X_CAPTION, IDC_LABEL_POSITION_Y_CAPTION,
                 IDC_LABEL_POSITION_X, IDC_LABEL_POSITION_Y, IDC_LABEL_POSITION_GROUP, 108})
    kv_EnableDlgItem(dialog, id, on ? 1 : 0);
  for (int id = 96; id <= 106; ++id) kv_EnableDlgItem(dialog, id, on ? 1 : 0);
  for (int id = IDC_LABEL_VALUE_ONLY; id <= IDC_LABEL_MOUSE; ++id) kv_EnableDlgItem(dialog, id, on ? 1 : 0);
  if (on) return;
  // The read-outs are painted text, not control text, so they have to be emptied and the dialog
  // repainted with its background erased to make them vanish.
  State().x_readout.clear(), State().y_readout.clear();
  InvalidateRect(dialog, nullptr, TRUE);
}

void FillLabelList(HWND dialog, PlotDocument &scratch) { kv_FillLabelList(dialog, scratch, kv_LabelListEntry); }

void ShowOptions(HWND dialog, PlotDocument &scratch) {
  PointLabelDialogState &s = State();
  kv_ShowLabelOptions(dialog, scratch, kv_DialogLabel(scratch, s.current_label));
  const int c = s.current_curve;
  const int jumps = c >= 1 && c <= kMaxCurves && s.max_y_point[c] != 0 ? 1 : 0;
  kv_EnableDlgItem(dialog, IDC_LABEL_YMAX, jumps);
  kv_EnableDlgItem(dialog, IDC_LABEL_YMIN, jumps);
  kv_ShowCurrentPoint(dialog, scratch);
}

// Saving steps 1 (with `moved`) to 3.
void SaveEdits(HWND dialog, PlotDocument &scratch, bool moved) {
  PointLabelDialogState &s = State();
  if (s.current_label == 0) return;
  PointLabel &label = kv_DialogLabel(scratch, s.current_label);
  // Placed before the fields are read, so that the position in the fields wins over the placement
  // rule. Add has the old label saved with false, which leaves it on its own point even when the
  // picker has moved on.
  if (moved && (label.Curve != s.current_curve || label.Point != s.current_point)) {
    label.Curve = s.current_curve, label.Point = s.current_point;
    kv_PlaceLabelAtPoint(scratch, label);
  }
  kv_ReadLabelTemplate(dialog, label.Template);
  kv_ReadLabelPosition(dialog, scratch, label);
}

// The current label's curve and point taken by the picker, and its options shown.
void FollowLabel(HWND dialog, PlotDocument &scratch) {
  PointLabelDialogState &s = State();
  const PointLabel &label = kv_DialogLabel(scratch, s.current_label);
  s.current_curve = std::max(1, label.Curve);
  // The inner max keeps the upper bound at 1 or more, as std::clamp needs a bound not below the
  // lower one: Point 12 on a curve of 8 points gives 8, and on an empty curve 1.
  s.current_point = std::clamp(label.Point, 1, std::max(1, Points(scratch, s.current_curve)));
  kv_SelectLabelCurve(dialog, s.current_curve);
  ShowOptions(dialog, scratch);
}

void Add(HWND dialog, PlotDocument &d) {
  PointLabelDialogState &s = State();
  // The old count is the 0-based slot and the raised one the 1-based number: with 3 labels the new
  // one is LabelData[3] and label 4. The shared Add has made room for it beforehand.
  PointLabel &label = d.LabelData[d.NumPointLabels++];
  label.Curve = s.first_visible_curve, label.Point = 1;
  s.current_label = d.NumPointLabels;
  FillLabelList(dialog, d);
  s.current_curve = std::max(1, label.Curve);
  s.current_point = std::min(std::max(label.Point, 1), std::max(1, Points(d, s.current_curve)));
  kv_SelectLabelCurve(dialog, s.current_curve);
  kv_PlaceLabelAtPoint(d, label);
  ShowOptions(dialog, d);
}

// Label All passes over hidden curves and those flagged as holding errors, bubble values or vector
// parts. Its counting and filling loops share this test so that they agree on the total.
bool Listed(const PlotDocument &d, int c) {
  return d.CurveHidden[c] == 0 && d.HoldsErrorValues[c] == 0 && d.HoldsBubbleValues[c] == 0 &&
         d.HoldsVectorAngles[c] == 0 && d.HoldsVectorMagnitudes[c] == 0;
}

void LabelAll(HWND dialog, PlotDocument &d) {
  PointLabelDialogState &s = State();
  long long total = 0;
  for (int c = 1; c <= std::min(d.NumCurves, kMaxCurves); ++c)
    if (Listed(d, c)) total += d.NumPoints[c];
  uint32_t handle = 0;
  PointLabel *labels = kv_NewLabelBlock(dialog, total, "points in all curves", handle);
  if (labels == nullptr) return;
  const PointLabel model = kv_LabelModel(dialog, d);
  kv_TakeLabelBlock(d, labels, handle, static_cast<int>(total));
  int k = 0;
  for (int c = 1; c <= std::min(d.NumCurves, kMaxCurves); ++c) {
    if (!Listed(d, c)) continue;
    for (int p = 1; p <= d.NumPoints[c]; ++p) {
      // The records run on from curve to curve: listed curves of 5 and 3 points with a hidden one
      // between them give 8 labels, and labels[5] is point 1 of the third curve.
      PointLabel &label = labels[k++];
      label = model;
      label.Curve = c, label.Point = p;
      // With the offset flag the model's offset serves every label; otherwise each one needs the
      // position of its own point.
      if ((model.Flags & kLabelOffset) == 0) kv_PlaceLabelAtPoint(d, label);
    }
  }
  s.current_label = 1;
  s.current_curve = labels[0].Curve, s.current_point = labels[0].Point;
  FillLabelList(dialog, d);
  kv_SelectLabelCurve(dialog, s.current_curve);
  const int jumps = s.max_y_point[s.current_curve] != 0 ? 1 : 0;
  kv_EnableDlgItem(dialog, IDC_LABEL_YMAX, jumps);
  kv_EnableDlgItem(dialog, IDC_LABEL_YMIN, jumps);
  kv_ShowCurrentPoint(dialog, d);
}

void Recover(HWND dialog, PlotDocument &d) {
  if (State().current_label == 0) return;
  PointLabel &label = kv_DialogLabel(d, State().current_label);
  // An offset label goes back by zeroing its offset, another by taking its point's data values. A
  // point number outside the curve leaves the position as it is.
  if ((label.Flags & kLabelOffset) != 0) {
    label.PositionX = label.PositionY = 0;
  } else if (label.Curve >= 1 && label.Point >= 1 && label.Point <= Points(d, label.Curve)) {
    label.PositionY = kv_Y(d, label.Point, label.Curve);
    if (d.DocumentKind != kKindOneD) label.PositionX = kv_X(d, label.Point, label.Curve);
  }
  // Puts the recovered position into the fields, from which the next save reads it back.
  kv_ShowCurrentPoint(dialog, d);
}

bool Open(HWND dialog, PlotDocument &scratch) {
  PointLabelDialogState &s = State();
  PlotDocument &d = scratch;
  for (int c = 1; c <= std::min(d.NumCurves, kMaxCurves) && s.first_visible_curve == 0; ++c)
    if (d.CurveHidden[c] == 0) s.first_visible_curve = c;
  if (s.first_visible_curve == 0) {
    kv_RefuseLabelDialog(dialog, scratch, "All curves are hidden. You cannot add labels to invisible curves.");
    return false;
  }
  if (d.ScaleType == kPolarScale) {
    SetDlgItemTextA(dialog, IDC_LABEL_X_CAPTION, "angle=");
    SetDlgItemTextA(dialog, IDC_LABEL_JUMP_CAPTION, "angle=");
    SetDlgItemTextA(dialog, IDC_LABEL_Y_CAPTION, "R=");
    SetDlgItemTextA(dialog, IDC_LABEL_YMAX, "Rmax");
    SetDlgItemTextA(dialog, IDC_LABEL_YMIN, "Rmin");
  }
  for (int id : {IDC_LABEL_X_VALUE, IDC_LABEL_Y_VALUE}) {
    SetDlgItemTextA(dialog, id, "");
    ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  }
  // A one-dimensional document has no X to show or jump to, so the first caption reads Y and the
  // Go controls are off. This follows the polar captions and so overrides the ones both set.
  if (d.DocumentKind == kKindOneD) {
    SetDlgItemTextA(dialog, IDC_LABEL_X_CAPTION, "Y=");
    SetDlgItemTextA(dialog, IDC_LABEL_Y_CAPTION, "");
    SetDlgItemTextA(dialog, IDC_LABEL_CURVE_CAPTION, "Group:");
    for (int id : {IDC_LABEL_JUMP_CAPTION, IDC_LABEL_JUMP_X, IDC_LABEL_GO}) kv_EnableDlgItem(dialog, id, 0);
    s.curve_prefix = "Group #";
  }
  FillLabelList(dialog, scratch);
  if (!kv_FillLabelCurveList(dialog, scratch)) {
    kv_RefuseLabelDialog(dialog, scratch,
                         "All curves in this document are invisible or not drawn. Cannot add point labels");
    return false;
  }
  // Set here because the opening goes on to ShowOptions, which unlike FollowLabel does not take
  // curve and point from the label. A label with Curve 0 opens on curve 1.
  s.current_curve = s.current_label > 0 ? std::max(1, kv_DialogLabel(scratch, s.current_label).Curve) : 1;
  kv_SelectLabelCurve(dialog, s.current_curve);
  kv_PreparePointPicker(dialog, scratch);
  s.current_point = s.current_label > 0 ? kv_DialogLabel(scratch, s.current_label).Point : 1;
  return true;
}

void SaveForOk(HWND dialog, PlotDocument &scratch) { SaveEdits(dialog, scratch, true); }

bool Command(HWND dialog, PlotDocument &scratch, int id) {
  if (id != IDC_LABEL_RECOVER) return false;
  Recover(dialog, scratch);
  return true;
}

bool PickerMessage(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam, INT_PTR &result) {
  return State().document != 0 && kv_PointPickerMessage(dialog, scratch, message, wparam, lparam, result);
}

// The parts in the order LabelDialogKind lists them.
const LabelDialogKind kXYLabels = {
    Open, kv_LabelListEntry, EnableLabelControls, ShowOptions, FollowLabel,   SaveEdits,
    Add,  LabelAll,          SaveForOk,           Command,     PickerMessage, kv_HideCrosshair};

}  // namespace

INT_PTR CALLBACK kv_PointLabelsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_LabelDialogMessage(kXYLabels, dialog, message, wparam, lparam);
}

int kv_OpenPointLabelsDialog(HWND owner, int n, int label) {
  const PlotDocument *d = kv_Document(n);
  if (d == nullptr) return 0;
  const bool xy = kv_HoldsCurves(d->DocumentKind);
  // The struct is on this stack frame and only its address is passed; Open reads it during
  // WM_INITDIALOG, while the call below is still running.
  const PointLabelsOpening opening{n, label};
  const INT_PTR result = kv_DialogWithHelp(xy ? "LABELPOINTS2" : "LABELPOINTS3D", owner,
                                           xy ? kv_PointLabelsDlgProc : kv_PointLabels3DDlgProc,
                                           reinterpret_cast<LPARAM>(&opening), kPointLabelsHelpContext);
  // Cancel ends with 0 and OK with 1; the menus are left alone unless the result is positive.
  if (result <= 0) return 0;
  kv_UpdateMenus();
  return 1;
}

}  // namespace kv_labeldialogs
