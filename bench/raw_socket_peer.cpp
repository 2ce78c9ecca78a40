/*
 * Forks a child joined to the parent by a socket pair and keeps the two in step. Each copy sends a
 * length word and the payload, then blocks until the child answers. The child's loop ends once a
 * receive or send fails, as happens when the destructor closes the parent's end.
 */
#include "raw_socket_peer.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <vector>

namespace {

// The length word's top bit carries the fresh flag, so sizes must stay below 2^63: a fresh
// 4096-byte message is sent as 2^63 + 4096 and masked back to 4096.
constexpr uint64_t kFresh = uint64_t{1} << 63;

[[noreturn]] void Serve(int fd) {
  std::vector<char> reused(1 << 20);
  for (;;) {
    uint64_t size = 0;
    if (recv(fd, &size, sizeof size, MSG_WAITALL) != static_cast<ssize_t>(sizeof size)) _exit(0);
    const bool fresh = size & kFresh;
    size &= ~kFresh;
    std::vector<char> buffer;
    if (fresh) buffer.reserve(size);
    char *into = fresh ? buffer.data() : reused.data();
    for (uint64_t got = 0; got < size;) {
      // Never asks beyond this message, so the next length word stays in the socket. The reused
      // buffer is overwritten from its start, at most 1 MiB at a time.
      const uint64_t room = fresh ? size - got : std::min<uint64_t>(reused.size(), size - got);
      const ssize_t n = recv(fd, into + (fresh ? got : 0), room, 0);
      if (n <= 0) _exit(0);
      got += static_cast<uint64_t>(n);
    }
    if (send(fd, "a", 1, MSG_NOSIGNAL) != 1) _exit(0);
  }
}

}  // namespace

RawSocketPeer::RawSocketPeer() {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) abort();
  if ((child_ = fork()) == 0) {
    // Holding this copy open would keep the child from seeing end of stream when the parent
    // closes.
    close(pair[0]);
    Serve(pair[1]);
  }
  close(pair[1]);
  socket_ = pair[0];
}

RawSocketPeer::~RawSocketPeer() {
  close(socket_);
  kill(child_, SIGTERM);
  waitpid(child_, nullptr, 0);
}

void RawSocketPeer::copy(const void *bytes, uint64_t size, bool fresh) const {
  const uint64_t head = size | (fresh ? kFresh : 0);
  if (send(socket_, &head, sizeof head, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof head)) abort();
  for (uint64_t done = 0; done < size;) {
    const ssize_t n = send(socket_, static_cast<const char *>(bytes) + done, size - done, MSG_NOSIGNAL);
    if (n <= 0) abort();
    done += static_cast<uint64_t>(n);
  }
  char answer;
  if (recv(socket_, &answer, 1, MSG_WAITALL) != 1) abort();
}
