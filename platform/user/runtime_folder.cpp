#include "user/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/user_folders.h"

namespace wp::user {

std::string runtimeFolder() {
  const char *base = std::getenv("XDG_RUNTIME_DIR");
  std::string folder;
  if (base && base[0] == '/')
    folder = std::string(base) + "/winport";
  else
    folder = "/tmp/winport-" + std::to_string(getuid());
  if (!makeFolders(folder, 0700)) return {};
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0) return {};
  if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
    errno = EACCES;
    return {};
  }
  return folder;
}

}  // namespace wp::user
