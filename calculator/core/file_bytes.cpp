#include "file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FileBytes read_file_bytes(const std::string &path, std::size_t limit, std::string &out) {
  out.clear();
  // Opened without waiting: a FIFO without a writer would otherwise hold the calculator for good.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return FileBytes::unopenable;
  struct stat st;
  FileBytes result = FileBytes::read;
  if (fstat(fd, &st) != 0)
    result = FileBytes::unreadable;
  else if (!S_ISREG(st.st_mode))
    result = FileBytes::not_a_file;
  else if (static_cast<std::size_t>(st.st_size) > limit)
    result = FileBytes::too_large;
  char block[65536];
  while (result == FileBytes::read) {
    const ssize_t n = read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = FileBytes::unreadable;
      break;
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (static_cast<std::size_t>(n) > limit - out.size()) {
      result = FileBytes::too_large;
      break;
    }
    out.append(block, static_cast<std::size_t>(n));
  }
  close(fd);
  if (result != FileBytes::read) std::string().swap(out);
  return result;
}
