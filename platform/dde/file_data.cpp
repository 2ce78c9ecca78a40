#include "dde/file_data.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "dde/lent_files.h"

namespace wp::dde {
namespace {

// What keeps a file's size and bytes fixed once it has been sent.
constexpr int kSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

int newMemoryFile() { return memfd_create("dde-data", MFD_CLOEXEC | MFD_ALLOW_SEALING); }

uint64_t fileSize(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
}

bool sealed(int fd, int wanted) {
  const int seals = fcntl(fd, F_GET_SEALS);
  return seals >= 0 && (seals & wanted) == wanted;
}

// Seals a block's own file in place and gives a descriptor of it; -1 when the file does not hold exactly the
// buffer's bytes or cannot be sealed.
int sealInPlace(ByteBuffer &bytes) {
  if (fileSize(bytes.file()) != bytes.size() || bytes.size() != bytes.capacity()) return -1;
  if (!bytes.sealed()) {
    bytes.dropView();  // the seal against writing allows no writable shared view
    if (fcntl(bytes.file(), F_ADD_SEALS, kSeals | F_SEAL_SEAL) != 0) return -1;
    bytes.setSealed();
  }
  return fcntl(bytes.file(), F_DUPFD_CLOEXEC, 0);
}

// A new sealed file holding a copy of the bytes; -1 when it cannot be made.
int writtenFile(const ByteBuffer &bytes) {
  const int fd = newMemoryFile();
  if (fd < 0) return -1;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (done != bytes.size() || fcntl(fd, F_ADD_SEALS, kSeals | F_SEAL_SEAL) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

SharedBytes newFileBlock(size_t size) {
  const int fd = size > 0 ? newMemoryFile() : -1;
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    close(fd);
    return nullptr;
  }
  auto bytes = std::make_shared<ByteBuffer>();
  bytes->adoptFile(fd, size, false);
  return bytes;
}

SharedBytes writableBlock(size_t size) {
  if (size >= kFileDataMinimum)
    if (SharedBytes file = newFileBlock(size)) return file;
  auto bytes = std::make_shared<ByteBuffer>();
  if (!bytes->reserve(size)) return nullptr;
  bytes->setSizeWithin(size);
  return bytes;
}

int sealedFile(ByteBuffer &bytes) {
  if (bytes.file() >= 0) {
    const int fd = sealInPlace(bytes);
    if (fd >= 0) return fd;
  }
  return writtenFile(bytes);
}

SharedBytes receivedFile(int fd, uint64_t size, bool lent) {
  if (size == 0 || size > SIZE_MAX || fileSize(fd) != size || !sealed(fd, lent ? kLentSeals : kSeals)) {
    close(fd);
    return nullptr;
  }
  auto bytes = std::make_shared<ByteBuffer>();
  bytes->adoptFile(fd, static_cast<size_t>(size), true);
  if (lent) bytes->setLent();
  return bytes;
}

}  // namespace wp::dde
