// The View menu's zoom, unhide and status bar commands, the keyboard zoom and the wheel zoom of the active document,
// and the view options no menu lists: the frame kept on top, restricted panning.
#ifndef KORVEX_MENUCOMMANDS_VIEW_COMMANDS_H
#define KORVEX_MENUCOMMANDS_VIEW_COMMANDS_H

#include <winport.h>

inline namespace kv_menucommands {

// View > All: the full extents again, the history emptied.
void kv_ViewAllCommand();
// View > Zoom In (startMode 0) and the click zoom (startMode 1, the band starting at kv_Mouse().ZoomStartPoint).
void kv_ZoomInCommand(int startMode);
// View > Zoom Out: one step back in the history.
void kv_ZoomOutCommand();
// Ctrl+2 to Ctrl+5: zoom in about the cursor by the factor.
void kv_KeyboardZoomCommand(int factor);
// View > Unhide All Curves.
void kv_UnhideAllCommand();
// View > Status Bar: the status bar shown or hidden, the frame laid out again, the item checked to match.
void kv_StatusBarCommand();
// Keeps the frame on top of the other windows, or stops doing so.
void kv_KeepOnTopCommand(HWND frame);
// Turns restricted panning (a pan keeps to one axis) on or off.
void kv_RestrictedPanningCommand();
// The wheel over the frame or a document window: forward zooms in about the cursor, back steps back. 1 handled.
LRESULT kv_WheelZoom(WPARAM wparam);

}  // namespace kv_menucommands

#endif
