/*
 * Supplies the 3D parts of the point-label dialog for grid and scattered documents, where a label
 * belongs to an X, Y place instead of a curve's point. ForEachPlace walks the data: FindExtremes
 * uses it at opening to fix the targets of the two jump buttons, and LabelAll uses it twice, to
 * count and then to fill. ShowLocation writes the location fields and SaveEdits reads them back,
 * so code that moves the current label has to refresh them.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "axes/number_format.h"
#include "text/value_text.h"
#include "dialogs/dialog_controls.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "labeldialogs/label_dialog_ids.h"
#include "labeldialogs/label_dialog_parts.h"
#include "labeldialogs/label_dialog_run.h"
#include "labeldialogs/label_dialog_state.h"
#include "labeldialogs/point_labels_dialog.h"
#include "support/preferences.h"
#include "text/dialog_values.h"
#include "documents/label_flags.h"

inline namespace kv_labeldialogs {

namespace {

// A grid node below this holds no value.
constexpr double kMissingBelow = static_cast<double>(-1.0e37f);

PointLabelDialogState &State() { return g_LabelDialog; }
bool Grid(PlotDocument &scratch) { return scratch.DocumentKind == kKindGrid; }

// Visits each grid node with a value (column by column) or each scattered point with its place and Z.
template <typename Visit>
void ForEachPlace(PlotDocument &d, Visit visit) {
  if (Grid(d)) {
    if (d.GridData == nullptr) return;
    // GridNx and GridNy count intervals, so there is one node more each way: with GridNx 2 and X
    // from 0 to 10, dx is 5 and the nodes lie at 0, 5 and 10. Open turns away grids with less than
    // one interval either way, so neither divisor is zero.
    const double dx = (d.GridXMax - d.GridXMin) / d.GridNx, dy = (d.GridYMax - d.GridYMin) / d.GridNy;
    for (int i = 1; i <= d.GridNx + 1; ++i)
      for (int j = 1; j <= d.GridNy + 1; ++j) {
        // X runs fastest in GridData: with GridNx 2, node i=3, j=2 is element 1 * 3 + 2 = 5. A NaN
        // fails the comparison below as well and is skipped.
        const double z = d.GridData[static_cast<size_t>(j - 1) * (d.GridNx + 1) + (i - 1)];
        if (z >= kMissingBelow) visit(d.GridXMin + (i - 1) * dx, d.GridYMin + (j - 1) * dy, z);
      }
    return;
  }
  if (d.PointData == nullptr) return;
  for (int k = 0; k < d.NumNodes; ++k) visit(d.PointData[3 * k], d.PointData[3 * k + 1], d.PointData[3 * k + 2]);
}

std::string Entry(PlotDocument &scratch, int k) {
  const PointLabel &label = kv_DialogLabel(scratch, k);
  char text[80];
  // %g keeps six significant digits, so places that differ only beyond them read alike in the
  // list: 1234567 shows as 1.23457e+06.
  std::snprintf(text, sizeof text, "X=%g, Y=%g", label.LocationX, label.LocationY);
  return text;
}

void EnableLabelControls(HWND dialog, bool on) {
  for (int id :
       {IDC_LABEL_JUMP_GROUP, IDC_LABEL3D_NEAREST, IDC_LABEL3D_TEXT_CAPTION, IDC_LABEL3D_BACKGROUND_CAPTION,
        IDC_LABEL3D_X_CAPTION, IDC_LABEL3D_Y_CAPTION, IDC_LABEL3D_POSITION_Y_CAPTION, IDC_LABEL_TEXT, IDC_LABEL3D_X,
        IDC_LABEL3D_Y, IDC_LABEL_DELETE, IDC_LABEL_ALL, IDC_LABEL_YMAX, IDC_LABEL_YMIN, IDC_LABEL_BACKGROUND})
    kv_EnableDlgItem(dialog, id, on ? 1 : 0);
  for (int id = IDC_LABEL_VALUE_ONLY; id <= IDC_LABEL_MOUSE; ++id) kv_EnableDlgItem(dialog, id, on ? 1 : 0);
}

void ShowLocation(HWND dialog, PlotDocument &scratch, double x, double y) {
  char text[64];
  kv_FormatValueByCode(scratch, x, kv_ReadoutFormatCode(scratch.NumberFormatX), text);
  SetDlgItemTextA(dialog, IDC_LABEL3D_X, text);
  kv_FormatValueByCode(scratch, y, kv_ReadoutFormatCode(scratch.NumberFormatY), text);
  SetDlgItemTextA(dialog, IDC_LABEL3D_Y, text);
}

void ReadLocation(HWND dialog, PlotDocument &scratch, PointLabel &label) {
  int ok = 0;
  double x = label.LocationX, y = label.LocationY;  // the record is packed: read through aligned copies
  kv_GetDlgItemValue(dialog, scratch, IDC_LABEL3D_X, x, 1, ok);
  kv_GetDlgItemValue(dialog, scratch, IDC_LABEL3D_Y, y, 1, ok);
  label.LocationX = x, label.LocationY = y;
}

// The current label's location, options and position shown.
void ShowLabel(HWND dialog, PlotDocument &scratch) {
  const PointLabel &label = kv_DialogLabel(scratch, State().current_label);
  ShowLocation(dialog, scratch, label.LocationX, label.LocationY);
  kv_ShowLabelOptions(dialog, scratch, label);
  kv_ShowLabelPosition(dialog, scratch, label);
}

void SaveEdits(HWND dialog, PlotDocument &scratch, bool position) {
  if (State().current_label == 0) return;
  PointLabel &label = kv_DialogLabel(scratch, State().current_label);
  ReadLocation(dialog, scratch, label);
  kv_ReadLabelTemplate(dialog, label.Template);
  // Add has the old label saved with false: the position fields are then left for the new label,
  // which reads them itself.
  if (position) kv_ReadLabelPosition(dialog, scratch, label);
}

void Add(HWND dialog, PlotDocument &d) {
  PointLabelDialogState &s = State();
  // The raised count is also the new label's 1-based number: with 3 labels it becomes 4. The
  // shared Add has made room for the record before it calls here.
  s.current_label = ++d.NumPointLabels;
  PointLabel &label = kv_DialogLabel(d, s.current_label);
  kv_ReadLabelPosition(dialog, d, label);
  kv_FillLabelList(dialog, d, Entry);
  kv_ShowLabelOptions(dialog, d, label);
  kv_ShowLabelPosition(dialog, d, label);
}

// Flags of a scattered point's label by its place at the plot's edges.
int32_t EdgeFlags(PlotDocument &d, int32_t flags, double x, double y) {
  constexpr double e = 0.001;
  constexpr int32_t kAlignBits = kLabelHorizontalAlignment | kLabelVerticalAlignment | kLabelBit31;
  const double xmin = d.Settled.ExtentXLow, xmax = d.Settled.ExtentXHigh, ymin = d.Settled.ExtentYLow[1],
               ymax = d.Settled.ExtentYHigh[1];
  // The right edge is tested first, so a point in the top right corner gets both alignments. With
  // X from 0 to 100 the edge begins at 99.9; there a label is right aligned, and top aligned
  // unless Y lies in the lowest thousandth of its range, where it is bottom aligned. The old
  // alignment bits are cleared because the new ones are only OR-ed in.
  if (x >= xmax - (xmax - xmin) * e)
    return (flags & ~kAlignBits) | kLabelRightAligned |
           (y > ymin + (ymax - ymin) * e ? kLabelTopAligned : kLabelBottomAligned);
  if (y >= ymax - (ymax - ymin) * e) return (flags & ~kAlignBits) | kLabelTopAligned;
  return flags;
}

void LabelAll(HWND dialog, PlotDocument &scratch) {
  PointLabelDialogState &s = State();
  long long total = 0;
  // This count and the filling pass below must visit the same places, as each visit there takes
  // the next record of a block sized by this total.
  ForEachPlace(scratch, [&](double, double, double) { ++total; });
  uint32_t handle = 0;
  PointLabel *labels = kv_NewLabelBlock(dialog, total, "points", handle);
  if (labels == nullptr) return;
  PointLabel model = kv_LabelModel(dialog, scratch);
  model.Flags |= kLabelOffset;
  const bool grid = Grid(scratch);
  long long k = 0;
  ForEachPlace(scratch, [&](double x, double y, double) {
    PointLabel &label = labels[k++];
    label = model;
    label.LocationX = x, label.LocationY = y;
    // Scattered labels sit at their point with no offset, aligned by the plot's edges; grid labels
    // keep the offset and alignment of the model.
    if (!grid) {
      label.PositionX = label.PositionY = 0;
      label.Flags = EdgeFlags(scratch, model.Flags, x, y);
    }
  });
  kv_TakeLabelBlock(scratch, labels, handle, static_cast<int>(total));
  s.current_label = 1;
  kv_FillLabelList(dialog, scratch, Entry);
  ShowLocation(dialog, scratch, labels[0].LocationX, labels[0].LocationY);
}

void Jump(HWND dialog, PlotDocument &scratch, const double (&at)[2]) {
  if (State().current_label == 0) return;
  PointLabel &label = kv_DialogLabel(scratch, State().current_label);
  label.LocationX = label.PositionX = at[0];
  label.LocationY = label.PositionY = at[1];
  // Without this the next SaveEdits would read the old place from the fields and undo the jump.
  ShowLocation(dialog, scratch, at[0], at[1]);
}

// The places of the largest and smallest Z; false when there is no value at all.
bool FindExtremes(PlotDocument &scratch) {
  PointLabelDialogState &s = State();
  bool any = false;
  double zmax = 0, zmin = 0;
  ForEachPlace(scratch, [&](double x, double y, double z) {
    // The first value sets both extremes whatever its size, and the strict comparisons keep the
    // first of equal ones: Z of 3, 7, 7 gives the second place as the largest.
    if (!any || z > zmax) zmax = z, s.zmax_at[0] = x, s.zmax_at[1] = y;
    if (!any || z < zmin) zmin = z, s.zmin_at[0] = x, s.zmin_at[1] = y;
    any = true;
  });
  return any;
}

bool Open(HWND dialog, PlotDocument &scratch) {
  PlotDocument &d = scratch;
  const bool filled = (d.DocumentKind == kKindGrid && d.GridNx >= 1 && d.GridNy >= 1) ||
                      (d.DocumentKind == kKindScattered && d.NumNodes >= 1);
  if (!filled) {
    kv_RefuseLabelDialog(dialog, scratch, nullptr);
    return false;
  }
  char note[160];
  std::snprintf(note, sizeof note,
                "NOTE: Each label consumes %d bytes. This feature is not recommended for plots with more than a few "
                "hundred points.",
                static_cast<int>(sizeof(PointLabel)));
  SetDlgItemTextA(dialog, IDC_LABEL3D_NOTE, note);
  kv_FillLabelList(dialog, scratch, Entry);
  if (!FindExtremes(scratch)) {
    kv_RefuseLabelDialog(dialog, scratch, nullptr);
    return false;
  }
  return true;
}

void SaveForOk(HWND dialog, PlotDocument &d) {
  if (State().current_label == 0) return;
  // Labels here belong to a place, so the curve and point numbers are zeroed in every record, not
  // just in the current one.
  for (int k = 1; k <= d.NumPointLabels; ++k) kv_DialogLabel(d, k).Curve = kv_DialogLabel(d, k).Point = 0;
  SaveEdits(dialog, d, true);
}

bool Command(HWND dialog, PlotDocument &scratch, int id) {
  if (id != IDC_LABEL_YMAX && id != IDC_LABEL_YMIN) return false;
  Jump(dialog, scratch, id == IDC_LABEL_YMAX ? State().zmax_at : State().zmin_at);
  return true;
}

// The parts in the order LabelDialogKind lists them.
const LabelDialogKind k3DLabels = {Open, Entry,    EnableLabelControls, ShowLabel, ShowLabel, SaveEdits,
                                   Add,  LabelAll, SaveForOk,           Command};

}  // namespace

INT_PTR CALLBACK kv_PointLabels3DDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_LabelDialogMessage(k3DLabels, dialog, message, wparam, lparam);
}

}  // namespace kv_labeldialogs
