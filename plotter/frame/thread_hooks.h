// The hooks on the user-interface thread that give keys a meaning no single window could: Escape, the arrow keys
// (panning the active plot) and F1 / Shift+F1 for every window; F1 and the text-format keys inside dialog boxes.
#ifndef KORVEX_FRAME_THREAD_HOOKS_H
#define KORVEX_FRAME_THREAD_HOOKS_H

#include <winport.h>

inline namespace kv_frame {

// The keyboard hook and the F1 filter of dialog boxes, from the frame's creation to the end of the message loop.
void kv_InstallKeyboardHooks();
void kv_RemoveKeyboardHooks();

// The text-format keys (accelerator table "TEXTATTR") for g_PlotPick.Dialog while a text dialog is open.
bool kv_InstallAccelHook();
void kv_RemoveAccelHook();

LRESULT CALLBACK kv_KeyboardHookProc(int code, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK kv_HelpKeyHookProc(int code, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK kv_AccelHookProc(int code, WPARAM wparam, LPARAM lparam);

}  // namespace kv_frame

#endif
