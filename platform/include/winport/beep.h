/* MessageBeep: a beep is written to the log; tests watch beeps through the automation hook below. */
#ifndef WINPORT_BEEP_H
#define WINPORT_BEEP_H

#include "types.h"

WINPORT_BEGIN_C
WINPORT_API BOOL WINAPI MessageBeep(UINT uType);

/* Called for each MessageBeep with its type. */
typedef void (*WINPORT_BEEP_HOOK)(UINT type, void *context);
/* Installs (or with NULL removes) the hook; returns the previous one. */
WINPORT_API WINPORT_BEEP_HOOK winport_set_beep_hook(WINPORT_BEEP_HOOK hook, void *context);
WINPORT_END_C

#endif
