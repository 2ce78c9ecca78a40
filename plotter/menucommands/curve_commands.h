// The frame's Edit menu commands that edit curves and triangles or set picture sizes, and a curve's context-menu
// commands that move it.
#ifndef KORVEX_MENUCOMMANDS_CURVE_COMMANDS_H
#define KORVEX_MENUCOMMANDS_CURVE_COMMANDS_H

#include <winport.h>

inline namespace kv_menucommands {

// Carries out command id when it is one of them; false otherwise.
bool kv_CurveCommand(HWND frame, int id);

}  // namespace kv_menucommands

#endif
