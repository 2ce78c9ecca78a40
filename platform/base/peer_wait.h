// How long a call waits for another process that does not answer (see winport_set_peer_wait).
#ifndef WINPORT_BASE_PEER_WAIT_H
#define WINPORT_BASE_PEER_WAIT_H

#include "winport/types.h"

namespace wp::base {

DWORD peerWait();

}  // namespace wp::base

#endif
