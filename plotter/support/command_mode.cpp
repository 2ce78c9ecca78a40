#include "support/command_mode.h"

int g_CommandMode = 0;
