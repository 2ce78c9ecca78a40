// The clipboard store as another process may leave it: any bytes are read without harm, as an empty clipboard
// when they do not add up, and every format a whole store lists can be asked for.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "winport.h"

namespace {

// The store file in a private runtime folder made for this run.
const std::string &storePath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/clipboard-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    setenv("XDG_RUNTIME_DIR", pattern, 1);
    winport_set_log_fd(-1);
    return std::string(pattern) + "/winport/clipboard";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string &path = storePath();
  if (!OpenClipboard(nullptr)) std::abort();  // makes the runtime folder
  CloseClipboard();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  close(fd);
  const int count = CountClipboardFormats();
  if (!OpenClipboard(nullptr)) std::abort();
  int listed = 0;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format), ++listed) {
    if (listed > count) std::abort();  // the listing ends
    HANDLE h = GetClipboardData(format);
    if (!h || format == CF_BITMAP || format == CF_PALETTE || format == CF_ENHMETAFILE) continue;
    const SIZE_T bytes = GlobalSize(h);
    const volatile char *p = static_cast<const char *>(GlobalLock(h));
    if (bytes && p) (void)p[bytes - 1];
    GlobalUnlock(h);
  }
  if (listed != count) std::abort();
  CloseClipboard();
  return 0;
}
