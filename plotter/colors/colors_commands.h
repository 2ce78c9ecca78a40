// The frame's "&Colors" menu: "&Edit...", "&Restore Defaults" and "&Print B&&W".
#ifndef KORVEX_COLORS_COLORS_COMMANDS_H
#define KORVEX_COLORS_COLORS_COMMANDS_H

#include <winport.h>

inline namespace kv_colors {

constexpr int kCmdColorsEdit = 4245;
constexpr int kCmdColorsRestoreDefaults = 4246;
constexpr int kCmdColorsPrintBW = 4247;

// Runs the colour command on the active document (document 1 when none is active).
void kv_ColorsDialog(HWND owner, int command);

}  // namespace kv_colors

#endif
