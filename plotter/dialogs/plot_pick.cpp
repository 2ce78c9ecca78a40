/*
 * Registers one dialog at a time in g_PlotPick as the receiver of plot clicks and switches the
 * mouse hook on and off through the two routine pointers.
 */
#include "dialogs/plot_pick.h"

inline namespace kv_dialogs {

PlotPickState g_PlotPick = {nullptr, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0}, 1, 0, 0, 0};
bool (*g_InstallMouseHookRoutine)() = nullptr;
void (*g_RemoveMouseHookRoutine)() = nullptr;

void kv_BeginPlotPick(HWND dialog, int nearest_curve, int track_drag, int client_point_only) {
  g_PlotPick.Dialog = dialog;
  g_PlotPick.NearestCurve = nearest_curve;
  g_PlotPick.TrackDrag = track_drag;
  g_PlotPick.ClientPointOnly = client_point_only;
  g_PlotPick.SnapToStep = 1;
  if (g_InstallMouseHookRoutine == nullptr || !g_InstallMouseHookRoutine())
    winport_log("Plot clicks do not reach the dialog: the document windows' mouse hook is not installed");
}

void kv_EndPlotPick(HWND dialog) {
  // Only the registered dialog can end the pick, so one that closes late does not cut off another
  // that registered after it.
  if (g_PlotPick.Dialog != dialog) return;
  g_PlotPick.Dialog = nullptr;
  g_PlotPick.NearestCurve = g_PlotPick.TrackDrag = g_PlotPick.ClientPointOnly = 0;
  if (g_RemoveMouseHookRoutine != nullptr) g_RemoveMouseHookRoutine();
}

}  // namespace kv_dialogs
