#ifndef WINPORT_RESOURCE_H
#define WINPORT_RESOURCE_H

#include "types.h"

#endif
