// One conversation's connection: a non-blocking Unix stream socket that assembles incoming frames and sends
// queued ones as the peer takes them. Neither side blocks on the other, so a process can talk to itself.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/uio.h>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "dde/wire.h"

namespace wp::dde {

// Whether the receiving side takes frames of a kind, and with data.
struct KindRule {
  bool known;
  bool data;
  bool lent = false;  // its data may come in a lent file
};
using KindCheck = std::function<KindRule(FrameKind)>;
// Whether the receiving side takes a frame, its description read, with a data block of the size; false refuses it
// before its data is held.
using DataCheck = std::function<bool(const Frame &, uint64_t dataSize)>;

// The most that the data blocks streaming into all channels of the process may hold together while they arrive: one
// block of the largest size beside others of half as much; a block that would take more is refused.
constexpr uint64_t kMaxStreamingTogether = kMaxData + kMaxData / 2;
// What they hold now.
uint64_t streamingTogether();

// A descriptor kept until it is sent, given on or dropped.
class OwnedFile {
 public:
  explicit OwnedFile(int fd = -1) : fd_(fd) {}
  ~OwnedFile() { reset(); }
  OwnedFile(OwnedFile &&o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  OwnedFile &operator=(OwnedFile &&o) noexcept;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset();

 private:
  int fd_;
};

class Channel {
 public:
  enum class Status { Open, Closed, Malformed };

  explicit Channel(int fd) : fd_(fd) {}
  ~Channel() { close(); }
  Channel(const Channel &) = delete;
  Channel &operator=(const Channel &) = delete;

  int fd() const { return fd_; }
  // Reads what the socket holds, up to the end of the first frame it completes (with `all`, of every frame), and
  // appends the frames completed. Stops at a frame that fails `check`, `allowed` (when given) or the size bounds, or
  // whose data would take the blocks streaming together past their bound (Malformed), and at the peer's end (Closed).
  Status receive(std::deque<Frame> &out, const KindCheck &check, bool all = false, const DataCheck &allowed = {});
  // Queues a frame and sends what the socket takes now; false when the connection failed. The data is shared,
  // not copied; a large block travels as a sealed memory file where one can be had, and a reply's block of
  // lendableBlock as its lent file.
  bool send(FrameKind kind, uint32_t id, const std::string &meta, SharedBytes data);
  // The peer handed back the file lent with the reply `id`.
  void takeBack(uint32_t id);
  // Sends more of the queue; false when the connection failed.
  bool flush();
  bool pendingOutput() const { return !out_.empty(); }
  // Closes the socket; further calls do nothing.
  void close();
  // Whether nothing is half read, queued or lent, so the connection can carry another conversation.
  bool idle() const {
    return out_.empty() && phase_ == Phase::Head && got_ == 0 && staged() == 0 && files_.empty() && lent_.empty();
  }
  // Whether a frame is half read or an answer waits for the peer to take it: the peer owes the next step.
  bool midFrame() const { return !out_.empty() || phase_ != Phase::Head || got_ != 0 || staged() != 0; }
  // Hands the socket over to the caller (the channel is closed without closing it).
  int release();

 private:
  struct Outgoing {
    std::string head;
    SharedBytes data;  // the bytes that stream after the head; none when they travel in `file`
    OwnedFile file;
    size_t done = 0;
  };
  enum class Phase { Head, Meta, Data };

  // A descriptor received, with the stream bytes of the read that brought it: it belongs to the frame whose header
  // starts in that range (the last one that does).
  struct Received {
    OwnedFile file;
    uint64_t from, to;
  };

  Status receiveOne(std::deque<Frame> &out, const KindCheck &check, const DataCheck &allowed);
  // Counts room for `capacity` bytes of the streaming block in the process's bound; false when it would pass it.
  bool holdStreaming(uint64_t capacity);
  void releaseStreaming();
  // Reads up to `want` bytes in total into dst, the staged bytes first; false when nothing more can be read now
  // (status tells why).
  bool readInto(void *dst, size_t want, size_t &got, Status &status);
  // The same into consecutive parts, taken two at a time.
  bool readInto(const iovec *parts, size_t count, size_t &got, Status &status);
  // Keeps the descriptors a read of the stream bytes [from, to) brought; false when they were cut short or are not
  // descriptors.
  bool keepFiles(const msghdr &msg, uint64_t from, uint64_t to);
  // Takes the descriptor of the frame whose header starts at stream byte `start` and which ends at `end` (its bytes
  // in the stream); false when a descriptor is missing or came with a frame that takes none.
  bool takeFrameFile(uint64_t start, uint64_t end, bool inFile);
  size_t staged() const { return stageEnd_ - stagePos_; }

  int fd_;
  bool failed_ = false;
  bool largeBuffer_ = false;  // the send buffer was enlarged for a large block
  std::deque<Outgoing> out_;
  Phase phase_ = Phase::Head;
  FrameHeader head_{};
  size_t got_ = 0;
  Frame current_;
  std::deque<Received> files_;  // received, not yet given to a frame
  OwnedFile frameFile_;         // the descriptor of the frame being read
  // Small reads take what the socket holds into the stage, so a frame's header, description and small data come
  // in one read; the frames read along are taken from it.
  std::unique_ptr<char[]> stage_;
  size_t stagePos_ = 0, stageEnd_ = 0;
  uint64_t received_ = 0;                              // stream bytes read from the socket
  uint64_t streaming_ = 0;                             // room of the streaming block counted in the process's bound
  std::deque<std::pair<uint32_t, SharedBytes>> lent_;  // blocks lent with replies, by reply id, oldest first
};

// Room for the control data that carries `count` descriptors.
constexpr size_t filesControlSize(size_t count) { return CMSG_SPACE(sizeof(int) * count); }
// Puts `count` descriptors into msg's control data, in `control` of filesControlSize(count) bytes (aligned for
// cmsghdr).
void attachFiles(msghdr &msg, char *control, const int *files, size_t count);

// True when the process at the other end of a connected Unix socket runs as `uid`.
bool peerHasUid(int fd, uid_t uid);

}  // namespace wp::dde
