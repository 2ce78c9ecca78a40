// File descriptors the message loop waits on besides its own queue (the DDE sockets, the window directory's
// connections, the presenter's display connection). Their callbacks run on the user-interface thread inside
// GetMessageA, PeekMessageA, WaitMessage and every modal loop built on them, nested loops included. A callback is
// not entered again while it runs: a nested loop inside it skips its descriptor.
#pragma once

#include <functional>

namespace wp::user {

using WaitCallback = std::function<void(int fd, short revents)>;

// Registers (or replaces) the entry of `fd`; `events` are poll(2) flags. False when fd is negative or cb empty.
bool addWaitDescriptor(int fd, short events, WaitCallback cb);
// Removes the entry of `fd`; false when there is none. Safe from inside any callback, its own included.
bool removeWaitDescriptor(int fd);

}  // namespace wp::user
