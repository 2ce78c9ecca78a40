// The frame's curve-editing and triangle commands of the Edit menu and of a curve's context menu.
#ifndef KORVEX_FRAME_CURVE_COMMANDS_H
#define KORVEX_FRAME_CURVE_COMMANDS_H

#include <winport.h>

// Carries out command id when it is one of them; false otherwise.
bool kv_CurveCommand(HWND frame, int id);

#endif
