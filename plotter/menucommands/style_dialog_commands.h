// The menu commands that open the XY plot-style dialogs over the frame for the active document.
#ifndef KORVEX_MENUCOMMANDS_STYLE_DIALOG_COMMANDS_H
#define KORVEX_MENUCOMMANDS_STYLE_DIALOG_COMMANDS_H

#include <winport.h>

inline namespace kv_menucommands {

// Carries out the command when it is one of these dialogs'; false for any other command.
bool kv_StyleDialogCommand(HWND frame, int id);

}  // namespace kv_menucommands

#endif
