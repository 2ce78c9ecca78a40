/*
 * Defines one program-wide integer that is 0 before any code runs.
 */
#include "commands/command_mode.h"

int g_CommandMode = 0;
