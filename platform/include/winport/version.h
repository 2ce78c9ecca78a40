#ifndef WINPORT_VERSION_H
#define WINPORT_VERSION_H

#include "types.h"

#endif
