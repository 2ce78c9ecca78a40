/*
 * Lets a test talk to another process's window socket with raw requests. findWindowSocket looks up
 * the socket path and window id in the list kept for a process, connectWindowSocket opens a
 * connection, and the last two functions exchange one fixed-size structure each way. The caller
 * closes the descriptor.
 */
#include "window_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace usertest {

namespace {

std::string runtimeFolder() {
  const char *base = std::getenv("XDG_RUNTIME_DIR");
  if (base != nullptr && base[0] == '/') return std::string(base) + "/winport";
  return "/tmp/winport-" + std::to_string(getuid());
}

}  // namespace

bool findWindowSocket(pid_t pid, const std::string &cls, WindowSocket &out) {
  const std::string prefix = runtimeFolder() + "/windows-" + std::to_string(pid);
  std::ifstream list(prefix);
  for (std::string line; std::getline(list, line);) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    // Fields are separated by tabs: the first is the decimal id, the sixth the class, compared
    // with case. The first match wins; a list that cannot be opened yields no lines, hence false.
    if (fields.size() < 6 || fields[5] != cls) continue;
    out.path = prefix + ".sock";
    out.id = static_cast<uint32_t>(std::strtoul(fields[0].c_str(), nullptr, 10));
    return true;
  }
  return false;
}

int connectWindowSocket(const std::string &path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // An equal length is refused too, since the terminating zero needs a byte.
  if (path.size() >= sizeof addr.sun_path) return -1;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

bool sendWindowRequest(int fd, const wp::user::WindowRequest &request) {
  // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that would end the
  // test program.
  return send(fd, &request, sizeof request, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof request);
}

bool readWindowReply(int fd, wp::user::WindowReply &reply) {
  pollfd p{fd, POLLIN, 0};
  // MSG_WAITALL gathers a reply that arrives in pieces; a connection closed midway gives a short
  // count, hence false.
  return poll(&p, 1, 10000) == 1 && recv(fd, &reply, sizeof reply, MSG_WAITALL) == static_cast<ssize_t>(sizeof reply);
}

}  // namespace usertest
