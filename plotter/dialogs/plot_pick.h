// The hand-over block between the mouse hook of the document windows and the dialog that takes plot clicks: the
// dialog registers itself and the hook posts it WM_COMMAND 600 (left press), 601 (right press near a point), 602
// (release) and 604 (drag) with the values of the click filled in here.
#ifndef KORVEX_DIALOGS_PLOT_PICK_H
#define KORVEX_DIALOGS_PLOT_PICK_H

#include <cstdint>

#include <winport.h>

inline namespace kv_dialogs {

constexpr int kPlotPickLeftPress = 600;
constexpr int kPlotPickRightPress = 601;
constexpr int kPlotPickRelease = 602;
constexpr int kPlotPickDrag = 604;

struct PlotPickState {
  HWND Dialog;              // receives the clicks; nullptr: none are forwarded
  int32_t TrackDrag;        // forward drags as 604; accept clicks on a document viewed in 3D
  int32_t ClientPointOnly;  // 600 carries the client point only
  int32_t NearestCurve;     // a left click finds the nearest curve and point
  int32_t RightCurve, RightPoint;
  double PickX, PickY;  // data values of the click (Y on axis 1)
  double PickAxisY[3];  // Y on axes 2, 3 and 4
  int32_t SnapToStep;   // round PickX and PickY to a step that suits the axis span
  int32_t CtrlDown;
  int32_t PickedPoint;
  int32_t SelectedCurve;  // the curve last chosen by a click or a picker; below 1 none
};

extern PlotPickState g_PlotPick;

// Registers the dialog for plot clicks in the given modes (the fields of g_PlotPick) and installs the mouse hook;
// kv_EndPlotPick undoes both. The frame provides the hook (g_InstallMouseHookRoutine); without it clicks are not
// forwarded, which a log line says.
void kv_BeginPlotPick(HWND dialog, int nearest_curve, int track_drag, int client_point_only);
void kv_EndPlotPick(HWND dialog);

extern bool (*g_InstallMouseHookRoutine)();
extern void (*g_RemoveMouseHookRoutine)();

}  // namespace kv_dialogs

#endif
