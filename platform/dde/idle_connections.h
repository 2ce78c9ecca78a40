// Connections whose conversation the client ended, kept for the process's next DdeConnect to the same server
// instance: the server has ended the conversation (XTYP_DISCONNECT) and waits on the connection for another
// Connect frame. A kept connection may have been closed by its server since; the caller then connects anew.
#pragma once

#include <string>

namespace wp::dde {

// Keeps a connected socket to the server listening at `socketPath`; the oldest kept one is closed when too many are.
void keepIdleConnection(const std::string &socketPath, int fd);
// A kept connection to the server at `socketPath`, taken out of the keeping, or -1.
int takeIdleConnection(const std::string &socketPath);

}  // namespace wp::dde
