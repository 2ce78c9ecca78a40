// The mouse hook that hands plot clicks to a dialog that picks points: while the dialog is modal the document
// windows are disabled, and their clicks come to the hook as non-client messages with HTERROR.
#ifndef KORVEX_MOUSE_PLOT_PICK_HOOK_H
#define KORVEX_MOUSE_PLOT_PICK_HOOK_H

#include <winport.h>

inline namespace kv_mouse {

// Installs the hook (WH_MOUSE on this thread) that hands the clicks on document n's window to g_PlotPick.Dialog;
// false when it could not be installed.
bool kv_InstallMouseHook(int n);
void kv_RemoveMouseHook();

LRESULT CALLBACK kv_MouseHookProc(int code, WPARAM wparam, LPARAM lparam);

// A picked value of document n rounded to a step that suits its axis (x: the X axis, else the Y axis): the nearest
// multiple of the step, at least one step; 0 for a value smaller than the step.
double kv_RoundPickedValue(int n, double value, bool x);

}  // namespace kv_mouse

#endif
