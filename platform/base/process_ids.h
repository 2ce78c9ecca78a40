// This process's and thread's ids and the user id, asked of the system once (again in a forked child): the DDE and
// window calls ask for them on every exchange.
#ifndef WINPORT_BASE_PROCESS_IDS_H
#define WINPORT_BASE_PROCESS_IDS_H

#include <sys/types.h>

namespace wp::base {

pid_t processId();
pid_t threadId();
uid_t userId();

}  // namespace wp::base

#endif
