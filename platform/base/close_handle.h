// CloseHandle and WaitForSingleObject serve every kind of handle they take; each area registers its kinds'
// closer and, for kinds that can be waited on, its waiter.
#pragma once

#include "base/handle_table.h"

namespace wp {

// Releases a handle and its object; false when the handle is not a live one of the kind.
using HandleCloser = bool (*)(HANDLE handle);
// Waits at most `ms` milliseconds (INFINITE: no limit) for a live handle of the kind to be signalled; returns
// WAIT_OBJECT_0, WAIT_ABANDONED or WAIT_TIMEOUT, or WAIT_FAILED with the last error set.
using HandleWaiter = DWORD (*)(HANDLE handle, DWORD ms);

// Make CloseHandle (WaitForSingleObject) accept handles of the kind. Safe to call from static initialisers.
void setHandleCloser(HandleKind kind, HandleCloser closer);
void setHandleWaiter(HandleKind kind, HandleWaiter waiter);

}  // namespace wp
