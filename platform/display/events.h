// X events turned into the layer's input and into copies of exposed window parts.
#pragma once

namespace wp::display {

// Handles every event the connection holds (read or already queued), without blocking.
void handlePendingEvents();

}  // namespace wp::display
