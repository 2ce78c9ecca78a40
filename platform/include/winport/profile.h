#ifndef WINPORT_PROFILE_H
#define WINPORT_PROFILE_H

#include "types.h"

#endif
