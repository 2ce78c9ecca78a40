#ifndef WINPORT_SHELL_H
#define WINPORT_SHELL_H

#include "types.h"

#endif
