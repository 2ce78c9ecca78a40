// Menu commands of the Options menu that change the active document's axes: the extents, the grid type, axes
// through the origin and square log cycles. The command language reaches them through the frame's WM_COMMAND.
#ifndef KORVEX_MENUCOMMANDS_PLOT_OPTION_COMMANDS_H
#define KORVEX_MENUCOMMANDS_PLOT_OPTION_COMMANDS_H

#include <winport.h>

inline namespace kv_menucommands {

// Extents: the extents, intervals and size dialog of the active document (MANUALSCALE, MSCALETRI on a triangle
// plot, MSCALE3D on 3D kinds, MSCALE1D on one-dimensional plots); after OK, and at once in command mode, the
// extents are checked against the scale (XY documents), become the reference copy that Zoom Back returns to, and
// the document is drawn again.
void kv_ExtentsCommand(HWND frame);

// The commands below take an undo snapshot of the document's settings before they change them (when undo is
// allowed), named as the Edit menu shows it.

// Grid type 0..4 ("&Axes Only" .. "&Horizontal Grid Lines Only"): stored and drawn again when it changes.
void kv_GridTypeCommand(int type);

// "Axes at &0": toggled; drawn again on the scale types whose axes can cross at the origin.
void kv_AxesAtZeroCommand();

// "S&quare Log Cycles": toggled and drawn again.
void kv_SquareLogCyclesCommand();

// Carries out an Options menu command that is not one of the above on the active document: scale types, log tick
// labels, arrowheads, the one-dimensional plot type, the scatter-plot conversion and the option dialogs; false for
// an id that is not one.
bool kv_OptionsMenuCommand(HWND frame, int id);

}  // namespace kv_menucommands

#endif
