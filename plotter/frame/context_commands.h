// The frame's commands of the document window's context menus: the legend, the curves named in it, the custom
// axis labels, the placed pictures and the axis number formats.
#ifndef KORVEX_FRAME_CONTEXT_COMMANDS_H
#define KORVEX_FRAME_CONTEXT_COMMANDS_H

#include <winport.h>

// The custom axis label menu: edit, delete, and the orientations horizontal, 45 degrees and vertical.
constexpr int kAxisLabelEdit = 4407, kAxisLabelDelete = 4408, kAxisLabelHorizontal = 4549;

// Edit Picture, from the picture menu and a double-click on a picture.
constexpr int kPictureEdit = 4539;

// Carries out context command id on the active document; false for an id that is not one of these.
bool kv_ContextCommand(HWND frame, int id);

#endif
