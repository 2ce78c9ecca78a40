// The server side: listening for an instance's services and answering connections and transactions.
#pragma once

#include <memory>

#include "dde/instance.h"

namespace wp::dde {

// Listens for the instance (once); false when the socket cannot be had.
bool startServing(const std::shared_ptr<Instance> &inst);
// Stops listening; conversations already made go on.
void stopServing(Instance &inst);

}  // namespace wp::dde
