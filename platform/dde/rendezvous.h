// Where servers are found. The DDE folder is "dde" in the user's runtime folder (mode 0700). A serving instance
// listens on "<pid>-<instance>.sock" and lists the services it registered, one a line, in "<pid>-<instance>.names".
// Only processes of the same user may connect; the server checks each peer, the client checks the server.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "winport/types.h"

namespace wp::dde {

// The folder without a trailing slash, or an empty string when it cannot be made or trusted.
std::string ddeFolder();

class Listener {
 public:
  // Starts listening for an instance; nullptr when the folder or the socket cannot be had.
  static std::unique_ptr<Listener> open(DWORD instance);
  ~Listener();
  Listener(const Listener &) = delete;
  Listener &operator=(const Listener &) = delete;

  int fd() const { return fd_; }
  // Rewrites the list of services; false when it cannot be written.
  bool publish(const std::vector<std::string> &services);

 private:
  Listener(std::string base, int fd) : base_(std::move(base)), fd_(fd) {}
  std::string base_;  // folder and "<pid>-<instance>"
  int fd_;
};

struct Endpoint {
  std::string socketPath;
  pid_t pid;
  DWORD instance;
};

// The serving instances that list `service` (compared without case; every one when empty), ordered by process id
// and instance. The folder's files are read again only when the folder changed since the last look.
std::vector<Endpoint> findEndpoints(const std::string &service);
// A non-blocking connection to an endpoint whose server runs as this user, or -1; `busy` tells whether a -1 came
// from a server whose queue of connections waiting to be taken is full. The files of an endpoint whose process has
// ended are removed.
int connectEndpoint(const Endpoint &endpoint, bool &busy);

}  // namespace wp::dde
