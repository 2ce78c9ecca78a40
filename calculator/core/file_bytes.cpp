#include "file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

FileBytes read_file_bytes(const std::string &path, std::size_t limit, std::string &out) {
  out.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileBytes::unopenable;
  FileBytes result = FileBytes::read;
  char block[65536];
  for (;;) {
    const ssize_t n = read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = FileBytes::unreadable;
      break;
    }
    if (n == 0) break;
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
