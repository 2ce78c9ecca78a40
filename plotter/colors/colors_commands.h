// The frame's "&Colors" menu: "&Edit...", "&Restore Defaults" and "&Print B&&W".
#ifndef KORVEX_COLORS_COLORS_COMMANDS_H
#define KORVEX_COLORS_COLORS_COMMANDS_H

#include <winport.h>

#include "support/command_ids.h"

inline namespace kv_colors {

// Runs the colour command (IDM_COLORS_EDIT, IDM_COLORS_DEFAULTS or IDM_COLORS_BW) on document n (document 1 when
// there is no document n).
void kv_ColorsDialog(int n, HWND owner, int command);

}  // namespace kv_colors

#endif
