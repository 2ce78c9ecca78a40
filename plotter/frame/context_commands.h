// The frame's commands of the document window's context menus: the legend, the curves named in it and the axis
// number formats.
#ifndef KORVEX_FRAME_CONTEXT_COMMANDS_H
#define KORVEX_FRAME_CONTEXT_COMMANDS_H

#include <winport.h>

// Carries out context command id on the active document; false for an id that is not one of these.
bool kv_ContextCommand(HWND frame, int id);

#endif
