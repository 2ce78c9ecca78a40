// Which messages another process may send or post to a window of this one. A parameter that points into the
// sender's memory (a text, a record to fill, a routine to call) names nothing here, and a window procedure that
// followed it would read or write at random: such a message is refused on both sides, whatever the sender claims.
#pragma once

#include "user/window.h"

namespace wp::user {

// Whether the message's parameters are values by its meaning alone: the system messages whose parameters are
// numbers or handles (every use of a handle checks it), and the private and registered messages, whose values are
// the receiver's to read.
bool messageCrossesByValue(UINT msg);

// messageCrossesByValue for a message to the window, which also holds back the private messages of a dialog: the
// common dialogs read the sender's addresses from some of them.
bool messageCrossesTo(const Window &w, UINT msg);

}  // namespace wp::user
