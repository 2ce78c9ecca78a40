// Large data blocks that travel as sealed memory files beside their frames: what arrives, what is refused, and
// that no descriptor is left behind.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dde/channel.h"
#include "dde/file_data.h"
#include "dde/lent_files.h"
#include "dde/lent_view.h"
#include "dde/wire.h"
#include "dde_fixture.h"

using namespace wp::dde;
using ddetest::openDescriptors;

namespace {

std::string pattern(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed) >> 3);
  return bytes;
}

const KindCheck everyKind = [](FrameKind kind) { return KindRule{true, kind == FrameKind::Transaction}; };
// As a client takes them: replies with data, possibly in lent files.
const KindCheck replies = [](FrameKind kind) {
  const bool reply = kind == FrameKind::Reply;
  return KindRule{true, reply, reply};
};

// Both ends of a connection; receives on b until a frame came or the connection ended.
struct Pair {
  int fds[2];
  Pair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0); }

  Channel::Status receiveOne(Channel &b, std::deque<Frame> &frames, const KindCheck &check = everyKind) {
    Channel::Status status = Channel::Status::Open;
    for (int i = 0; i < 100000 && status == Channel::Status::Open && frames.empty(); ++i)
      status = b.receive(frames, check);
    return status;
  }
};

TEST(DdeFileData, LargeBlocksArriveAsFilesAndSmallerOnesStream) {
  const size_t baseline = openDescriptors();
  struct Case {
    const char *what;
    size_t size;
    bool fileBlock;   // made by newFileBlock, as DdeCreateDataHandle makes large handles
    bool noNewFiles;  // the process may open no further descriptor while the block is sent
    bool inFile;
  };
  const Case cases[] = {
      {"below the minimum", kFileDataMinimum - 1, false, false, false},
      {"at the minimum, ordinary bytes", kFileDataMinimum, false, false, true},
      {"a file block of 5 MiB", 5 << 20, true, false, true},
      {"no memory file to be had", kFileDataMinimum, false, true, false},
  };
  for (const Case &c : cases) {
    Pair p;
    Channel a(p.fds[0]), b(p.fds[1]);
    const std::string expected = pattern(c.size, static_cast<unsigned>(c.size));
    SharedBytes sent = c.fileBlock ? newFileBlock(c.size) : copyBytes(expected.data(), expected.size());
    ASSERT_TRUE(sent) << c.what;
    if (c.fileBlock) { ASSERT_TRUE(sent->write(0, expected.data(), expected.size())); }
    std::deque<Frame> frames;
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    if (c.noNewFiles) {  // the lowest free descriptor number becomes the limit
      const int lowest = dup(0);
      close(lowest);
      const rlimit none{static_cast<rlim_t>(lowest), files.rlim_max};
      ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    }
    const bool queued = a.send(FrameKind::Transaction, 7, "meta", sent);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    ASSERT_TRUE(queued) << c.what;
    Channel::Status status = Channel::Status::Open;
    for (int i = 0; i < 100000 && frames.empty() && status == Channel::Status::Open; ++i) {
      status = b.receive(frames, everyKind);
      a.flush();
    }
    ASSERT_EQ(frames.size(), 1u) << c.what;
    const SharedBytes &got = frames.front().data;
    ASSERT_TRUE(got);
    EXPECT_EQ(got->file() >= 0, c.inFile) << c.what;
    EXPECT_EQ(frames.front().meta, "meta");
    std::string back(got->size(), '\0');
    ASSERT_TRUE(got->read(0, back.data(), back.size()));
    EXPECT_EQ(back, expected) << c.what;
    ASSERT_NE(got->data(), nullptr);  // the mapped view shows the same bytes
    EXPECT_EQ(std::memcmp(got->data(), expected.data(), expected.size()), 0) << c.what;
    // The sender's bytes stay readable after the send; changing a received block's bytes moves them first.
    std::string kept(sent->size(), '\0');
    ASSERT_TRUE(sent->read(0, kept.data(), kept.size()));
    EXPECT_EQ(kept, expected) << c.what;
    ASSERT_TRUE(got->write(0, "changed", 7));
    EXPECT_EQ(std::memcmp(got->data(), "changed", 7), 0);
  }
  EXPECT_EQ(openDescriptors(), baseline);
}

int memoryFile(size_t size, int seals) {
  const int fd = memfd_create("test", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
  if (seals) { EXPECT_EQ(fcntl(fd, F_ADD_SEALS, seals), 0); }
  return fd;
}

// A frame head sent with the given descriptors (none for an empty list).
void sendWithFiles(int socket, const std::string &bytes, const std::vector<int> &files) {
  iovec iov{const_cast<char *>(bytes.data()), bytes.size()};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  alignas(cmsghdr) char control[filesControlSize(4)];
  if (!files.empty()) attachFiles(msg, control, files.data(), files.size());
  ASSERT_EQ(sendmsg(socket, &msg, MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

TEST(DdeFileData, DescriptorsThatDoNotFitTheirFrameAreRefused) {
  constexpr uint64_t kSize = kFileDataMinimum;
  constexpr int kAll = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
  const size_t baseline = openDescriptors();
  struct Case {
    const char *what;
    int (*file)();
    uint32_t flags;
    uint64_t announced;
    int copies;  // descriptors sent with the head
    FrameKind kind = FrameKind::Transaction;
  };
  const Case cases[] = {
      {"a pipe",
       [] {
         int p[2];
         EXPECT_EQ(pipe2(p, O_CLOEXEC), 0);
         close(p[1]);
         return p[0];
       },
       kDataInFile, kSize, 1},
      {"a file that cannot be sealed", [] { return memfd_create("plain", MFD_CLOEXEC); }, kDataInFile, kSize, 1},
      {"a file that can still be written", [] { return memoryFile(kSize, F_SEAL_SHRINK | F_SEAL_GROW); }, kDataInFile,
       kSize, 1},
      {"a file that can still shrink", [] { return memoryFile(kSize, F_SEAL_GROW | F_SEAL_WRITE); }, kDataInFile, kSize,
       1},
      {"a file shorter than announced", [] { return memoryFile(kSize, kAll); }, kDataInFile, kSize + 1, 1},
      {"a file longer than announced", [] { return memoryFile(kSize, kAll); }, kDataInFile, kSize - 1, 1},
      {"an empty file", [] { return memoryFile(0, kAll); }, kDataInFile, 0, 1},
      {"no descriptor with the flag", [] { return memoryFile(kSize, kAll); }, kDataInFile, kSize, 0},
      {"a descriptor without the flag", [] { return memoryFile(kSize, kAll); }, 0, 0, 1},
      {"two descriptors", [] { return memoryFile(kSize, kAll); }, kDataInFile, kSize, 2},
      {"an unknown flag", [] { return memoryFile(kSize, kAll); }, kDataInFile | 4, kSize, 1},
      {"a lent file with a frame of a kind that takes none", [] { return memoryFile(kSize, kAll); },
       kDataInFile | kDataLent, kSize, 1},
      {"a lent file that can still be written", [] { return memoryFile(kSize, F_SEAL_SHRINK | F_SEAL_GROW); },
       kDataInFile | kDataLent, kSize, 1, FrameKind::Reply},
      {"a file sealed only as a lent one, not sent as lent",
       [] { return memoryFile(kSize, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_FUTURE_WRITE); }, kDataInFile, kSize, 1,
       FrameKind::Reply},
      {"lent without a file", [] { return memoryFile(kSize, kAll); }, kDataLent, 0, 1, FrameKind::Reply},
  };
  for (const Case &c : cases) {
    {
      Pair p;
      Channel b(p.fds[1]);
      const int file = c.file();
      ASSERT_GE(file, 0) << c.what;
      const FrameHeader h{static_cast<uint32_t>(c.kind), 1, 0, c.flags, c.announced};
      std::vector<int> files(static_cast<size_t>(c.copies), file);
      sendWithFiles(p.fds[0], std::string(reinterpret_cast<const char *>(&h), sizeof h), files);
      close(file);
      std::deque<Frame> frames;
      EXPECT_EQ(p.receiveOne(b, frames, replies), Channel::Status::Malformed) << c.what;
      EXPECT_TRUE(frames.empty()) << c.what;
      close(p.fds[0]);
    }
    EXPECT_EQ(openDescriptors(), baseline) << c.what;
  }
  // A sound frame on the same terms is taken.
  Pair p;
  Channel b(p.fds[1]);
  const int file = memoryFile(kSize, kAll);
  const FrameHeader h{static_cast<uint32_t>(FrameKind::Transaction), 1, 0, kDataInFile, kSize};
  sendWithFiles(p.fds[0], std::string(reinterpret_cast<const char *>(&h), sizeof h), {file});
  close(file);
  std::deque<Frame> frames;
  p.receiveOne(b, frames);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames.front().data->size(), kSize);
  close(p.fds[0]);
}

ino_t inode(int fd) {
  struct stat st {};
  EXPECT_EQ(fstat(fd, &st), 0);
  return st.st_ino;
}

// A reply's picture block goes in a kept file lent to the client, who can read but not change it. The file is
// written again for a later reply only once the client handed it back; one never handed back keeps its bytes.
TEST(DdeFileData, LentReplyFilesAreReusedOnlyOnceHandedBack) {
  const size_t baseline = openDescriptors();
  struct Case {
    const char *what;
    bool handedBack;
  };
  const Case cases[] = {{"handed back", true}, {"never handed back", false}};
  size_t size = kFileDataMinimum + 4096;
  for (const Case &c : cases) {
    size += 4096;  // a size of its own: the kept files are the process's
    const std::string first = pattern(size, 1), second = pattern(size, 2);
    Pair p;
    auto a = std::make_unique<Channel>(p.fds[0]);
    Channel b(p.fds[1]);
    SharedBytes block = lendableBlock(size);
    ASSERT_TRUE(block) << c.what;
    ASSERT_TRUE(block->write(0, first.data(), size));
    ASSERT_TRUE(a->send(FrameKind::Reply, 5, "meta", block));
    block.reset();
    std::deque<Frame> frames;
    ASSERT_EQ(p.receiveOne(b, frames, replies), Channel::Status::Open) << c.what;
    ASSERT_EQ(frames.size(), 1u) << c.what;
    ASSERT_TRUE(frames.front().lent) << c.what;
    const int kept = dup(frames.front().data->file());
    ASSERT_GE(kept, 0);
    std::string got(size, '\0');
    ASSERT_TRUE(frames.front().data->read(0, got.data(), size));
    EXPECT_EQ(got, first) << c.what;
    const uint8_t *firstView = frames.front().data->lentBytes();
    ASSERT_NE(firstView, nullptr) << c.what;
    EXPECT_LT(pwrite(kept, "x", 1, 0), 0) << c.what;
    EXPECT_EQ(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, kept, 0), MAP_FAILED) << c.what;
    frames.clear();
    if (c.handedBack)
      a->takeBack(5);
    else
      a.reset();  // the connection ends with the file still lent
    SharedBytes next = lendableBlock(size);
    ASSERT_TRUE(next) << c.what;
    ASSERT_TRUE(next->write(0, second.data(), size));
    const int nextFile = lendFile(*next);
    ASSERT_GE(nextFile, 0);
    EXPECT_EQ(inode(nextFile) == inode(kept), c.handedBack) << c.what;
    close(nextFile);
    if (c.handedBack) {
      // The client reads the same file again through the view it kept, and sees the new reply in it.
      ASSERT_TRUE(a->send(FrameKind::Reply, 6, "meta", next));
      ASSERT_EQ(p.receiveOne(b, frames, replies), Channel::Status::Open);
      ASSERT_EQ(frames.size(), 1u);
      EXPECT_EQ(frames.front().data->lentBytes(), firstView);
      ASSERT_TRUE(frames.front().data->read(0, got.data(), size));
      EXPECT_EQ(got, second);
      frames.clear();
      a->takeBack(6);
    }
    next.reset();
    ASSERT_EQ(pread(kept, got.data(), size, 0), static_cast<ssize_t>(size));
    EXPECT_EQ(got, c.handedBack ? second : first) << c.what;
    close(kept);
  }
  EXPECT_EQ(openDescriptors(), baseline);
}

// A view is had only of a whole file of at most the kept maximum.
TEST(DdeFileData, LentViewsAreOfWholeFilesWithinTheMaximum) {
  const int fd = memfd_create("lent", MFD_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, 8192), 0);
  ASSERT_EQ(pwrite(fd, "abc", 3, 4096), 3);
  const std::shared_ptr<const LentView> view = lentFileView(fd, 8192);
  ASSERT_TRUE(view);
  EXPECT_EQ(std::memcmp(view->bytes + 4096, "abc", 3), 0);
  EXPECT_EQ(lentFileView(fd, 8192), view);
  EXPECT_FALSE(lentFileView(fd, 4096));  // not the file's size
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(kLentViewMaximum + 4096)), 0);
  EXPECT_FALSE(lentFileView(fd, kLentViewMaximum + 4096));
  close(fd);
}

}  // namespace
