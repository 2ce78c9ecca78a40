// The loop's side of the wait descriptors.
#pragma once

#include "user/wait_descriptors.h"

namespace wp::user {

// Entries registered with this run while a cross-process SendMessageA waits for its reply, so two processes
// sending to each other do not deadlock.
bool addSendServiceDescriptor(int fd, short events, WaitCallback cb);

// Waits up to timeoutMs (-1: no limit) for the descriptors and `extraFd` (may be -1), then runs the callbacks of
// those that are ready. With sendWaitOnly, only the send-service entries are watched. Returns whether extraFd is
// ready.
bool pollDescriptors(int timeoutMs, int extraFd, bool sendWaitOnly);

}  // namespace wp::user
