// Frames from a peer: any byte stream is cut into frames up to the first one out of bounds, each frame's
// description reads by its kind, and object data (pictures) becomes an object or is refused.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "dde/channel.h"
#include "dde/objects.h"
#include "dde/payload.h"
#include "dde/wire.h"

using namespace wp::dde;

namespace {

constexpr uint32_t kFirstRegisteredFormat = 0xC000;

// A format number, and the name that follows a registered one.
bool readFormat(MetaReader &in, uint32_t &format) {
  std::string name;
  return in.u32(format) && (format < kFirstRegisteredFormat || (in.name(name) && !name.empty()));
}

// Reads the description as the receiving side does; the format and flags of the data when the kind has some.
bool readMeta(const Frame &frame, uint32_t &format, uint32_t &flags) {
  MetaReader in(frame.meta);
  uint32_t a = 0, b = 0;
  std::string first, second;
  switch (frame.kind) {
    case FrameKind::Connect:
      return in.u32(a) && in.u32(b) && in.name(first) && in.name(second) && in.complete();
    case FrameKind::ConnectReply:
      return in.name(first) && in.name(second) && in.complete();
    case FrameKind::Transaction:
      return in.u32(a) && readFormat(in, format) && in.name(first) && in.u32(flags) && in.complete();
    case FrameKind::Reply:
      return in.u32(a) && in.u32(flags) && readFormat(in, format) && in.complete();
    case FrameKind::AdviseData:
      return readFormat(in, format) && in.name(first) && in.u32(flags) && in.complete();
  }
  return false;
}

void takeFrame(const Frame &frame) {
  uint32_t format = 0, flags = 0;
  if (!readMeta(frame, format, flags) || !frame.data) return;
  const SharedBytes bytes = incomingBytes(frame.data, format, flags);
  if (!bytes) std::abort();
  if (!(flags & kObject)) return;
  uint32_t handle = 0;
  if (bytes->size() != sizeof handle) std::abort();
  std::memcpy(&handle, bytes->data(), sizeof handle);
  if (handle != 0) objectCodec(format)->release(handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds) != 0) std::abort();
  Channel channel(fds[0]);
  const KindCheck every = [](FrameKind kind) {
    const bool known = kind >= FrameKind::Connect && kind <= FrameKind::AdviseData;
    return KindRule{known, known && kind != FrameKind::Connect && kind != FrameKind::ConnectReply};
  };
  std::deque<Frame> frames;
  Channel::Status status = Channel::Status::Open;
  size_t sent = 0;
  while (status == Channel::Status::Open) {
    if (sent < size) {
      const ssize_t n = send(fds[1], data + sent, size - sent, MSG_NOSIGNAL);
      if (n > 0) sent += static_cast<size_t>(n);
      if (sent == size) shutdown(fds[1], SHUT_WR);
    } else if (size == 0) {
      shutdown(fds[1], SHUT_WR);
    }
    status = channel.receive(frames, every);
    for (; !frames.empty(); frames.pop_front()) takeFrame(frames.front());
  }
  close(fds[1]);
  return 0;
}
