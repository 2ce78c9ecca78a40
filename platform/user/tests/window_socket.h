// A caller of another process's window socket that writes its own requests, as any program of the user can: the
// tests send what the library's own sender never would.
#pragma once

#include <sys/types.h>

#include <string>

#include "user/window_requests.h"

namespace usertest {

struct WindowSocket {
  std::string path;  // the owner's socket
  uint32_t id = 0;   // the window, by its id in the owner
};

// Where the top-level window of class `cls` that process pid lists is served; false when it lists none.
bool findWindowSocket(pid_t pid, const std::string &cls, WindowSocket &out);
// A new connection to the socket, or -1.
int connectWindowSocket(const std::string &path);
// Sends the request whole on the connection.
bool sendWindowRequest(int fd, const wp::user::WindowRequest &request);
// The reply on the connection, waited for at most ten seconds; false when the connection ended without one.
bool readWindowReply(int fd, wp::user::WindowReply &reply);

}  // namespace usertest
