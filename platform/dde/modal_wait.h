// The wait of a synchronous DDE call: the thread's message loop keeps running (messages are dispatched, the wait
// descriptors serviced, this process's own servers answer), as a modal loop does.
#pragma once

#include <functional>

#include "winport/types.h"

namespace wp::dde {

// Runs the loop until done() holds (true) or timeoutMs pass (false). A WM_QUIT met meanwhile is posted again when
// the wait ends.
bool runModalLoop(const std::function<bool()> &done, DWORD timeoutMs);

}  // namespace wp::dde
