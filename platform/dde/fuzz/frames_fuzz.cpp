// Frames from a peer: any byte stream is cut into frames up to the first one out of bounds, each frame's
// description reads by its kind, and object data (pictures) becomes an object or is refused. An input that begins
// with "FD" sends a memory file beside the stream's first bytes: the next byte chooses its seals (bit 0 shrink,
// 1 grow, 2 write), the next two its size, and the rest of the input is the stream, which also fills the file.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <algorithm>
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
    case FrameKind::Connect: return in.u32(a) && in.u32(b) && in.name(first) && in.name(second) && in.complete();
    case FrameKind::ConnectReply: return in.name(first) && in.name(second) && in.complete();
    case FrameKind::Transaction:
      return in.u32(a) && readFormat(in, format) && in.name(first) && in.u32(flags) && in.complete();
    case FrameKind::Reply: return in.u32(a) && in.u32(flags) && readFormat(in, format) && in.complete();
    case FrameKind::AdviseData: return readFormat(in, format) && in.name(first) && in.u32(flags) && in.complete();
    case FrameKind::FileBack:
    case FrameKind::Disconnect: return in.complete();
  }
  return false;
}

// Reads a received block as a receiver does: by the kernel's copy, then through its address.
void readBlock(const SharedBytes &bytes) {
  if (!bytes || bytes->size() == 0) return;
  uint8_t first = 0;
  if (!bytes->read(0, &first, 1)) std::abort();
  const uint8_t *view = bytes->data();
  if (view && view[0] != first) std::abort();
}

void takeFrame(const Frame &frame) {
  uint32_t format = 0, flags = 0;
  if (!readMeta(frame, format, flags) || !frame.data) return;
  readBlock(frame.data);
  const SharedBytes bytes = incomingBytes(frame.data, format, flags);
  if (!bytes) std::abort();
  if (!(flags & kObject)) return;
  uint32_t handle = 0;
  if (bytes->size() != sizeof handle) std::abort();
  std::memcpy(&handle, bytes->data(), sizeof handle);
  if (handle != 0) objectCodec(format)->release(handle);
}

// A memory file of `size` bytes filled from `fill`, sealed by `seals`; sent with the first byte of the stream.
void sendFile(int socket, uint8_t seals, uint16_t size, const uint8_t *fill, size_t fillSize, uint8_t first) {
  const int file = memfd_create("fuzz", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (file < 0) std::abort();
  for (size_t done = 0; fillSize > 0 && done < size;) {
    const size_t n = std::min<size_t>(fillSize, size - done);
    if (pwrite(file, fill, n, static_cast<off_t>(done)) != static_cast<ssize_t>(n)) std::abort();
    done += n;
  }
  if (ftruncate(file, size) != 0) std::abort();
  const int chosen =
      ((seals & 1) ? F_SEAL_SHRINK : 0) | ((seals & 2) ? F_SEAL_GROW : 0) | ((seals & 4) ? F_SEAL_WRITE : 0);
  if (chosen && fcntl(file, F_ADD_SEALS, chosen) != 0) std::abort();
  iovec iov{&first, 1};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  alignas(cmsghdr) char control[filesControlSize(1)];
  attachFiles(msg, control, &file, 1);
  if (sendmsg(socket, &msg, MSG_NOSIGNAL) != 1) std::abort();
  close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds) != 0) std::abort();
  if (size >= 6 && data[0] == 'F' && data[1] == 'D') {
    const uint16_t fileSize = static_cast<uint16_t>(data[3] | data[4] << 8);
    sendFile(fds[1], data[2], fileSize, data + 5, size - 5, data[5]);
    data += 6;
    size -= 6;
  }
  Channel channel(fds[0]);
  const KindCheck every = [](FrameKind kind) {
    const bool known = kind >= FrameKind::Connect && kind <= FrameKind::Disconnect;
    const bool data = kind == FrameKind::Transaction || kind == FrameKind::Reply || kind == FrameKind::AdviseData;
    return KindRule{known, data};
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
