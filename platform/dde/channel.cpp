#include "dde/channel.h"

#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "dde/file_data.h"
#include "dde/lent_files.h"
#include "winport/base.h"

namespace wp::dde {
namespace {

constexpr size_t kFirstChunk = size_t{1} << 20;
// A block up to this size is read together with its frame's description.
constexpr uint64_t kJoinedData = uint64_t{64} << 10;
// Room for the descriptors one read may bring: one is due; more are refused, but must be received to be closed.
constexpr size_t kFilesPerRead = 4;
// The stage of small reads: a few frames of commands and answers.
constexpr size_t kStageSize = 4096;
// A block from this size on streams through an enlarged send buffer.
constexpr uint64_t kLargeStream = uint64_t{64} << 10;
// Files lent on one connection and not handed back; an older one is let go.
constexpr size_t kMaxLent = 2;

std::atomic<uint64_t> &streaming() {
  static std::atomic<uint64_t> bytes{0};
  return bytes;
}

}  // namespace

uint64_t streamingTogether() { return streaming().load(); }

bool Channel::holdStreaming(uint64_t capacity) {
  const uint64_t more = capacity > streaming_ ? capacity - streaming_ : 0;
  uint64_t held = streaming().load();
  do {
    if (held + more > kMaxStreamingTogether) {
      winport_log(
          "DDE: a frame of %llu bytes is refused: the frames arriving hold %llu bytes, and all of them may "
          "hold %llu",
          static_cast<unsigned long long>(head_.dataSize), static_cast<unsigned long long>(held),
          static_cast<unsigned long long>(kMaxStreamingTogether));
      return false;
    }
  } while (!streaming().compare_exchange_weak(held, held + more));
  streaming_ += more;
  return true;
}

void Channel::releaseStreaming() {
  streaming() -= streaming_;
  streaming_ = 0;
}

OwnedFile &OwnedFile::operator=(OwnedFile &&o) noexcept {
  if (this != &o) {
    reset();
    fd_ = std::exchange(o.fd_, -1);
  }
  return *this;
}

void OwnedFile::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool peerHasUid(int fd, uid_t uid) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred && cred.uid == uid;
}

void attachFiles(msghdr &msg, char *control, const int *files, size_t count) {
  msg.msg_control = control;
  msg.msg_controllen = filesControlSize(count);
  cmsghdr *c = CMSG_FIRSTHDR(&msg);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof(int) * count);
  std::memcpy(CMSG_DATA(c), files, sizeof(int) * count);
}

bool Channel::keepFiles(const msghdr &msg, uint64_t from, uint64_t to) {
  for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(const_cast<msghdr *>(&msg), c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) return false;
    const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t i = 0; i < count; ++i) {
      int fd;
      std::memcpy(&fd, CMSG_DATA(c) + i * sizeof fd, sizeof fd);
      files_.push_back(Received{OwnedFile(fd), from, to});
    }
  }
  return !(msg.msg_flags & MSG_CTRUNC) && files_.size() <= kFilesPerRead;
}

bool Channel::takeFrameFile(uint64_t start, uint64_t end, bool inFile) {
  const auto brought = [start](const Received &r) { return r.from <= start && start < r.to; };
  // One that came before this header belongs to no frame.
  if (!files_.empty() && !brought(files_.front()) && files_.front().to <= start) return false;
  if (inFile) {
    if (files_.empty() || !brought(files_.front())) return false;
    frameFile_ = std::move(files_.front().file);
    files_.pop_front();
  }
  // A descriptor left from the same read belongs to a later frame, which must then start within that read.
  return files_.empty() || !brought(files_.front()) || end < files_.front().to;
}

bool Channel::readInto(void *dst, size_t want, size_t &got, Status &status) {
  const iovec whole{dst, want};
  return readInto(&whole, 1, got, status);
}

bool Channel::readInto(const iovec *parts, size_t count, size_t &got, Status &status) {
  size_t want = 0;
  for (size_t i = 0; i < count; ++i) want += parts[i].iov_len;
  while (got < want) {
    // The parts from the first byte not read yet.
    iovec iov[2];
    size_t used = 0, skip = got;
    for (size_t i = 0; i < count && used < 2; ++i) {
      if (skip >= parts[i].iov_len) {
        skip -= parts[i].iov_len;
        continue;
      }
      iov[used++] = iovec{static_cast<char *>(parts[i].iov_base) + skip, parts[i].iov_len - skip};
      skip = 0;
    }
    if (staged() > 0) {
      const size_t n = std::min(staged(), iov[0].iov_len);
      std::memcpy(iov[0].iov_base, stage_.get() + stagePos_, n);
      stagePos_ += n;
      got += n;
      continue;
    }
    // What is left of a small read may bring the frames that follow into the stage; a large one goes in place.
    const bool toStage = want - got < kStageSize;
    if (toStage && !stage_) stage_.reset(new char[kStageSize]);
    const iovec stage{stage_.get(), kStageSize};
    alignas(cmsghdr) char control[filesControlSize(kFilesPerRead)];
    msghdr msg{};
    msg.msg_iov = toStage ? const_cast<iovec *>(&stage) : iov;
    msg.msg_iovlen = toStage ? 1 : used;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(fd_, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (n >= 0 && !keepFiles(msg, received_, received_ + static_cast<uint64_t>(n))) {
      status = Status::Malformed;
      return false;
    }
    if (n > 0) {
      received_ += static_cast<uint64_t>(n);
      if (toStage) {
        stagePos_ = 0;
        stageEnd_ = static_cast<size_t>(n);
      } else {
        got += static_cast<size_t>(n);
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) status = Status::Closed;
    return false;
  }
  return true;
}

Channel::Status Channel::receive(std::deque<Frame> &out, const KindCheck &check, bool all, const DataCheck &allowed) {
  for (;;) {
    const size_t before = out.size();
    const Status status = receiveOne(out, check, allowed);
    // Frames read along into the stage are taken now: the socket will not report them.
    if (status != Status::Open || out.size() == before || (!all && staged() == 0)) return status;
  }
}

Channel::Status Channel::receiveOne(std::deque<Frame> &out, const KindCheck &check, const DataCheck &allowed) {
  if (fd_ < 0) return Status::Closed;
  Status status = Status::Open;
  if (phase_ == Phase::Head) {
    if (!readInto(&head_, sizeof head_, got_, status)) return status;
    const KindRule rule = check(static_cast<FrameKind>(head_.kind));
    const bool inFile = head_.flags & kDataInFile;
    const bool lent = head_.flags & kDataLent;
    const uint64_t start = received_ - staged() - sizeof head_;
    if (!rule.known || (head_.flags & ~(kDataInFile | kDataLent)) != 0 || (lent && (!inFile || !rule.lent)) ||
        head_.metaSize > kMaxMeta || head_.dataSize > kMaxData || (!rule.data && head_.dataSize != 0) ||
        (inFile && head_.dataSize == 0) ||
        !takeFrameFile(start, start + sizeof head_ + head_.metaSize + (inFile ? 0 : head_.dataSize), inFile))
      return Status::Malformed;
    current_ = Frame{static_cast<FrameKind>(head_.kind), head_.id, std::string(head_.metaSize, '\0'), nullptr, lent};
    // A small block is read with the description, in one go.
    if (!inFile && rule.data && head_.dataSize <= kJoinedData) {
      current_.data = std::make_shared<ByteBuffer>();
      if (!current_.data->reserve(head_.dataSize)) return Status::Malformed;
    }
    phase_ = Phase::Meta;
    got_ = 0;
  }
  if (phase_ == Phase::Meta) {
    const bool joined = current_.data != nullptr;
    const iovec parts[2] = {{current_.meta.data(), current_.meta.size()},
                            {joined ? current_.data->data() : nullptr, joined ? head_.dataSize : 0}};
    const bool read = readInto(parts, 2, got_, status);
    if (joined) current_.data->setSizeWithin(got_ > current_.meta.size() ? got_ - current_.meta.size() : 0);
    if (!read) return status;
    if (allowed && !allowed(current_, head_.dataSize)) return Status::Malformed;
    phase_ = Phase::Data;
    got_ = joined ? head_.dataSize : 0;
    if (head_.flags & kDataInFile) {
      current_.data = receivedFile(frameFile_.release(), head_.dataSize, current_.lent);
      if (!current_.data) return Status::Malformed;
    } else if (!joined && head_.dataSize > 0) {
      current_.data = std::make_shared<ByteBuffer>();
    }
  }
  // The data block takes a first chunk; once the peer has filled it, the block grows once to the announced size
  // and the bytes arrive straight in it. A large block's pages are only taken as bytes are written to them.
  const uint64_t streamed = (head_.flags & kDataInFile) ? 0 : head_.dataSize;
  while (got_ < streamed) {
    ByteBuffer &b = *current_.data;
    if (got_ == b.capacity()) {
      const size_t next = std::min<uint64_t>(head_.dataSize, b.capacity() == 0 ? kFirstChunk : head_.dataSize);
      if (!holdStreaming(next) || !b.reserve(next)) return Status::Malformed;
    }
    const bool more = readInto(b.data(), b.capacity(), got_, status);
    b.setSizeWithin(got_);
    if (!more) return status;
  }
  releaseStreaming();
  out.push_back(std::move(current_));
  current_ = Frame{};
  phase_ = Phase::Head;
  got_ = 0;
  return status;
}

bool Channel::send(FrameKind kind, uint32_t id, const std::string &meta, SharedBytes data) {
  const uint64_t size = data ? data->size() : 0;
  OwnedFile file(data && kind == FrameKind::Reply ? lendFile(*data) : -1);
  uint32_t flags = kDataInFile | kDataLent;
  if (file.get() >= 0) {
    lent_.emplace_back(id, data);
    if (lent_.size() > kMaxLent) lent_.pop_front();
  } else {
    file = OwnedFile(size >= kFileDataMinimum ? sealedFile(*data) : -1);
    flags = kDataInFile;
  }
  if (file.get() >= 0) data.reset();
  if (data && size >= kLargeStream && !largeBuffer_) {
    // Large blocks cross in fewer wake-ups of both ends; the system caps the size it grants.
    const int sendBuffer = 4 << 20;
    setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    largeBuffer_ = true;
  }
  out_.push_back(
      Outgoing{frameHead(kind, id, meta, size, file.get() >= 0 ? flags : 0), std::move(data), std::move(file)});
  return flush();
}

void Channel::takeBack(uint32_t id) {
  for (auto it = lent_.begin(); it != lent_.end(); ++it)
    if (it->first == id) {
      handBack(*it->second);
      lent_.erase(it);
      return;
    }
}

bool Channel::flush() {
  if (failed_ || fd_ < 0) return false;
  while (!out_.empty()) {
    Outgoing &o = out_.front();
    const size_t dataSize = o.data ? o.data->size() : 0;
    iovec iov[2];
    int count = 0;
    if (o.done < o.head.size()) iov[count++] = iovec{o.head.data() + o.done, o.head.size() - o.done};
    const size_t dataDone = o.done > o.head.size() ? o.done - o.head.size() : 0;
    if (dataDone < dataSize) iov[count++] = iovec{o.data->data() + dataDone, dataSize - dataDone};
    if (count == 0) {
      out_.pop_front();
      continue;
    }
    msghdr msg{};
    msg.msg_iov = iov;
    msg.msg_iovlen = static_cast<size_t>(count);
    alignas(cmsghdr) char control[filesControlSize(1)];
    const int file = o.file.get();
    if (file >= 0) attachFiles(msg, control, &file, 1);  // the descriptor goes with the first bytes of the header
    const ssize_t n = sendmsg(fd_, &msg, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
      failed_ = true;
      return false;
    }
    if (n > 0) o.file.reset();  // the peer's reference travels with the bytes sent
    o.done += static_cast<size_t>(n);
  }
  return true;
}

int Channel::release() {
  const int fd = std::exchange(fd_, -1);
  close();
  return fd;
}

void Channel::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  out_.clear();
  files_.clear();
  frameFile_.reset();
  stage_.reset();
  stagePos_ = stageEnd_ = 0;
  lent_.clear();
  current_ = Frame{};
  releaseStreaming();
}

}  // namespace wp::dde
