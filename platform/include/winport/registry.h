#ifndef WINPORT_REGISTRY_H
#define WINPORT_REGISTRY_H

#include "types.h"

#endif
