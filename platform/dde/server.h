// The server side: listening for an instance's services and answering connections and transactions.
#pragma once

#include <memory>

#include "dde/instance.h"

namespace wp::dde {

// Listens for the instance (once); false when the socket cannot be had.
bool startServing(const std::shared_ptr<Instance> &inst);
// Stops listening; conversations already made go on.
void stopServing(Instance &inst);

// How long, in milliseconds, a server connection may stay without a byte before it is closed: one in the middle of a
// frame (or whose answer is not taken) and one not connected to a service. Tests shorten them; the limits in force
// before are returned.
struct QuietLimits {
  DWORD midFrame;
  DWORD unconnected;
};
QuietLimits setQuietLimits(const QuietLimits &limits);

}  // namespace wp::dde
