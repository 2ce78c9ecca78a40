/* The display: top-level windows show on the X display that DISPLAY names, with no code of the program's own. A run
   is headless (windows live in their surfaces only, dialogs and message boxes answer themselves) when DISPLAY is
   unset, when WINPORT_HEADLESS=1 is in the environment, or when the program asks for it before its first window
   shows. */
#ifndef WINPORT_DISPLAY_H
#define WINPORT_DISPLAY_H

#include "types.h"

WINPORT_BEGIN_C
/* Asks for a headless run (a program's --headless switch); has no effect once windows are shown. */
WINPORT_API void winport_run_headless(void);
/* TRUE when windows are shown on a display. The display opens when the first top-level window shows. */
WINPORT_API BOOL winport_display_shown(void);
WINPORT_END_C

#endif
