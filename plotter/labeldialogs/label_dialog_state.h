// What one opening of a point-label dialog works on, shared by the dialog's label operations and its point
// picker.
#ifndef KORVEX_LABELDIALOGS_LABEL_DIALOG_STATE_H
#define KORVEX_LABELDIALOGS_LABEL_DIALOG_STATE_H

#include <string>
#include <vector>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_labeldialogs {

struct PointLabelDialogState {
  int document = 0;
  int current_label = 0;  // 1-based; 0 none
  int current_curve = 1, current_point = 1;
  int first_visible_curve = 0;
  const char *curve_prefix = "Curve #";
  int point_increment = 1, page_step = 1;
  std::vector<int> max_y_point, min_y_point;  // by curve; 0 none
  bool crosshair_shown = false;
  POINT crosshair{0, 0};
  RECT plot{0, 0, 0, 0}, dialog{0, 0, 0, 0};  // document window client coordinates
  std::string x_readout, y_readout;           // painted over controls 97 and 98
  double zmax_at[2]{0, 0}, zmin_at[2]{0, 0};  // 3D documents: data X and Y of the largest and smallest Z
};

extern PointLabelDialogState g_LabelDialog;

// The scratch copy's label k (1-based).
PointLabel &kv_DialogLabel(PlotDocument &doc, int k);

// Point picker (the curve list, the scroll bar, the increment, the jumps, the crosshair and the read-outs).
// At opening: the curve list; false when it stays empty.
bool kv_FillLabelCurveList(HWND dialog, PlotDocument &doc);
void kv_SelectLabelCurve(HWND dialog, int curve);
void kv_PreparePointPicker(HWND dialog, PlotDocument &doc);
// The current point on the scroll bar, the crosshair, the point number, the read-outs and the current label's
// position fields.
void kv_ShowCurrentPoint(HWND dialog, PlotDocument &doc);
void kv_HideCrosshair();
void kv_ToggleCrosshair();
// Puts the current label on (current_curve, current_point): its curve, point, list entry and place.
void kv_MoveLabelToPoint(HWND dialog, PlotDocument &doc);
// The placement rule: the label's position at its point, one character left at the plot's right edge.
void kv_PlaceLabelAtPoint(PlotDocument &doc, PointLabel &label);
// The picker's messages (scroll bar, curve list, Go, Ymax, Ymin, spin, crosshair upkeep, paint); false when the
// message is not the picker's.
bool kv_PointPickerMessage(HWND dialog, PlotDocument &doc, UINT message, WPARAM wparam, LPARAM lparam, INT_PTR &result);
std::string kv_LabelListEntry(PlotDocument &doc, int k);

}  // namespace kv_labeldialogs

#endif
