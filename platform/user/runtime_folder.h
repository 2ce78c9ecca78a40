// The per-user runtime folder shared by the user's processes: the window directory, registered names and the DDE
// sockets live here. $XDG_RUNTIME_DIR/winport, or /tmp/winport-<uid>; created with mode 0700 and refused when it
// belongs to another user or others may enter it.
#pragma once

#include <string>

namespace wp::user {

// The folder without a trailing slash, or an empty string (errno set) when it cannot be made or trusted.
std::string runtimeFolder();

}  // namespace wp::user
