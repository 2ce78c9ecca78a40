/*
 * Reads a file whole through POSIX calls, holding it to the limit both by the size fstat reports
 * and as blocks arrive, since pipes and devices report no useful size and a file can grow.
 */
#include "source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace rc {

std::string readSourceFile(const std::filesystem::path &path, const Location &where, size_t limit) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw CompileError(where, "cannot read '" + path.string() + "'");
  const auto tooLarge = [&] {
    close(fd);
    return CompileError(where, "'" + path.string() + "' is larger than " + std::to_string(limit) + " bytes");
  };
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uintmax_t>(st.st_size) > limit) throw tooLarge();
  std::string content;
  char block[65536];
  for (;;) {
    const ssize_t n = read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    // Each block is checked before it is appended, so content never exceeds limit and the
    // subtraction cannot wrap.
    if (n > 0 && static_cast<size_t>(n) > limit - content.size()) throw tooLarge();
    if (n <= 0) {
      close(fd);
      if (n < 0) throw CompileError(where, "cannot read '" + path.string() + "'");
      return content;
    }
    content.append(block, static_cast<size_t>(n));
  }
}

}  // namespace rc
