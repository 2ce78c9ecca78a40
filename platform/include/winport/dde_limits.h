/* How much data a DDE server instance takes with a transaction, beyond the layer's own bound. */
#ifndef WINPORT_DDE_LIMITS_H
#define WINPORT_DDE_LIMITS_H

#include "types.h"

WINPORT_BEGIN_C
/* The longest data a server instance takes with a transaction of the type (XTYP_EXECUTE or XTYP_POKE): a longer one
   is refused as its frame's description arrives, before any of its data is held; its conversation ends, with a line
   in the log, and the callback never sees it. FALSE for an unknown instance or another type. */
WINPORT_API BOOL WINAPI winport_dde_limit_data(DWORD idInst, UINT wType, DWORD cbMax);
WINPORT_END_C

#endif
