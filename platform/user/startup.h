// What a process started by CreateProcessA receives from its parent: the show state of its first window and the
// descriptor on which it reports that its message loop first waits for input.
#pragma once

#include "winport/types.h"

namespace wp::user {

// The command the first ShowWindow of a top-level window uses: the parent's show state replaces SW_SHOWDEFAULT,
// SW_SHOWNORMAL and SW_SHOW once, when the parent gave one. A SW_HIDE before is not that first call.
int firstShowCommand(int cmd);
// The show state the parent gave (STARTF_USESHOWWINDOW), or -1.
int startupShowState();
// Called when the loop is about to wait for input with nothing queued: tells the parent, once.
void signalIdle();

}  // namespace wp::user
