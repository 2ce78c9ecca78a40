// Frames that reach a channel together: each is taken at once, with the descriptor that came with it.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dde/channel.h"
#include "dde/file_data.h"

using namespace wp::dde;

namespace {

// Sends hand-built frames through a socket pair and checks what a single Channel::receive makes of
// them. A Case lists its writes, each a run of Pieces; write() joins a run into one sendmsg, with
// a sealed memory file attached where a Piece asks for one. Everything is sent before the receive,
// so the status and frame count show how much one call takes.
struct Piece {
  bool inFile;  // the header says the data is in a file
  bool file;    // a descriptor goes with the write that starts with this frame
};

struct Case {
  const char *what;
  std::vector<std::vector<Piece>> writes;  // the frames of each write
  Channel::Status status;
  size_t frames;
};

int sealedFile() {
  const int fd = memfd_create("block", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  // The size is set before the seals, as F_SEAL_GROW would refuse it afterwards. It equals the
  // length write() announces for a file frame.
  EXPECT_EQ(ftruncate(fd, static_cast<off_t>(kFileDataMinimum)), 0);
  EXPECT_EQ(fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE), 0);
  return fd;
}

void write(int socket, const std::vector<Piece> &frames) {
  std::string bytes;
  int file = -1;
  for (const Piece &p : frames) {
    // The length 9 takes in the literal's terminating null after its eight characters; the test
    // expects 9 for streamed data.
    const std::string data = p.inFile ? std::string() : std::string("[Step()]", 9);
    bytes += frameHead(FrameKind::Transaction, 1, "meta", p.inFile ? kFileDataMinimum : data.size(),
                       p.inFile ? kDataInFile : 0) +
             data;
    // A write carries one descriptor, so a case may set file on at most one Piece of each write.
    if (p.file) file = sealedFile();
  }
  iovec iov{bytes.data(), bytes.size()};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  alignas(cmsghdr) char control[filesControlSize(1)];
  if (file >= 0) attachFiles(msg, control, &file, 1);
  ASSERT_EQ(sendmsg(socket, &msg, MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  // The queued message holds its own reference to the file, so the sender's descriptor can go at
  // once.
  if (file >= 0) close(file);
}

TEST(DdeChannel, FramesThatArriveTogetherAreTakenByOneReceive) {
  const Piece small{false, false}, inFile{true, true};
  // A malformed end does not empty the deque: the small frame ahead of the file frame without its
  // file still counts as 1.
  const Case cases[] = {
      {"one frame", {{small}}, Channel::Status::Open, 1},
      {"three frames in one write", {{small, small, small}}, Channel::Status::Open, 3},
      {"three frames in three writes", {{small}, {small}, {small}}, Channel::Status::Open, 3},
      {"a frame, then one with its file", {{small}, {inFile}}, Channel::Status::Open, 2},
      {"a file frame without its file", {{small}, {{true, false}}}, Channel::Status::Malformed, 1},
      {"a descriptor with a frame that takes none", {{{false, true}}, {small}}, Channel::Status::Malformed, 0},
      {"a descriptor with a frame that takes none, then a frame",
       {{{false, true}, small}},
       Channel::Status::Malformed,
       1},
  };
  const KindCheck every = [](FrameKind) { return KindRule{true, true}; };
  for (const Case &c : cases) {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0);
    for (const auto &w : c.writes) write(fds[0], w);
    Channel b(fds[1]);
    std::deque<Frame> frames;
    EXPECT_EQ(b.receive(frames, every), c.status) << c.what;
    EXPECT_EQ(frames.size(), c.frames) << c.what;
    for (const Frame &f : frames) {
      ASSERT_TRUE(f.data) << c.what;
      EXPECT_EQ(f.meta, "meta") << c.what;
      EXPECT_EQ(f.data->size(), f.data->file() >= 0 ? kFileDataMinimum : 9u) << c.what;
    }
    close(fds[0]);
  }
}

}  // namespace
