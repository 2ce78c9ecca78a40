#ifndef WINPORT_MSGBOX_H
#define WINPORT_MSGBOX_H

#include "types.h"

#endif
