// The menu commands that open the XY plot-style dialogs over the frame for the active document.
#ifndef KORVEX_FRAME_STYLE_DIALOG_COMMANDS_H
#define KORVEX_FRAME_STYLE_DIALOG_COMMANDS_H

#include <winport.h>

// Carries out the command when it is one of these dialogs'; false for any other command. Scale-specific options
// open the bar-chart options of a bar chart; other scale types' dialogs are not built (logged).
bool kv_StyleDialogCommand(HWND frame, int id);

#endif
