#ifndef WINPORT_MODULE_H
#define WINPORT_MODULE_H

#include "types.h"

#endif
