// The loop's side of the wait descriptors.
#pragma once

#include "user/wait_descriptors.h"
#include "winport/messages.h"

namespace wp::user {

// Entries registered with this run while a cross-process SendMessageA waits for its reply, so two processes
// sending to each other do not deadlock.
bool addSendServiceDescriptor(int fd, short events, WaitCallback cb);

// Waits up to timeoutMs (-1: no limit) for the descriptors and `extraFd` (may be -1), then runs the callbacks of
// those that are ready. With sendWaitOnly, only the send-service entries are watched. Returns whether extraFd is
// ready.
bool pollDescriptors(int timeoutMs, int extraFd, bool sendWaitOnly);

// For loops that service the descriptors themselves: a message already queued, removed (as PeekMessageA with
// PM_REMOVE does, but without servicing the descriptors first); false when none is.
bool takeQueuedMessage(MSG &msg);
// Waits up to timeoutMs (-1: no limit) for a message to be queued, a timer to fall due or a descriptor to be ready
// (and serviced).
void waitForQueue(int timeoutMs);

}  // namespace wp::user
