#ifndef WINPORT_FILES_H
#define WINPORT_FILES_H

#include "types.h"

#endif
