// The reference of the benchmarks that move bytes between processes: a child process at the other end of a Unix
// socket pair reads whole messages (an 8-byte length, then the bytes) and answers each with one byte.
#ifndef KORVEX_BENCH_RAW_SOCKET_PEER_H
#define KORVEX_BENCH_RAW_SOCKET_PEER_H

#include <sys/types.h>

#include <cstdint>

class RawSocketPeer {
 public:
  RawSocketPeer();  // starts the child process
  ~RawSocketPeer();
  RawSocketPeer(const RawSocketPeer &) = delete;
  RawSocketPeer &operator=(const RawSocketPeer &) = delete;

  // One round trip: the bytes out, one byte back. The child reads into one reused buffer, or with fresh into a
  // new buffer of the message's size.
  void copy(const void *bytes, uint64_t size, bool fresh = false) const;

 private:
  pid_t child_ = -1;
  int socket_ = -1;
};

#endif
