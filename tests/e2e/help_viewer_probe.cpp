// A stand-in help viewer that tells it was loaded: on load it creates the file named by KV_LOADED_MARK.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

__attribute__((constructor)) static void MarkLoaded() {
  const char *mark = std::getenv("KV_LOADED_MARK");
  if (mark == nullptr) return;
  const int fd = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) close(fd);
}
