#ifndef WINPORT_SYSINFO_H
#define WINPORT_SYSINFO_H

#include "types.h"

#endif
