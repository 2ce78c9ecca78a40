#include "user/runtime_folder.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "base/process_ids.h"
#include "base/user_folders.h"

namespace wp::user {
namespace {

struct Checked {
  std::mutex mutex;
  std::string folder;
};

}  // namespace

bool trustedFolder(const std::string &folder, struct stat &st) {
  if (lstat(folder.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode) && st.st_uid == base::userId() && (st.st_mode & 077) == 0) return true;
  errno = EACCES;
  return false;
}

std::string runtimeFolderPath() {
  const char *base = std::getenv("XDG_RUNTIME_DIR");
  if (base && base[0] == '/') return std::string(base) + "/winport";
  return "/tmp/winport-" + std::to_string(base::userId());
}

std::string runtimeFolder(struct stat &st) {
  const std::string folder = runtimeFolderPath();
  // The folder found good last time is looked at once; the folders above it are made only when it is missing.
  // Never destroyed: windows and conversations still end at exit.
  static auto *last = new Checked;
  {
    const std::lock_guard<std::mutex> lock(last->mutex);
    if (folder == last->folder && trustedFolder(folder, st)) return folder;
  }
  if (!makeFolders(folder, 0700) || !trustedFolder(folder, st)) return {};
  const std::lock_guard<std::mutex> lock(last->mutex);
  last->folder = folder;
  return folder;
}

std::string runtimeFolder() {
  struct stat st;
  return runtimeFolder(st);
}

}  // namespace wp::user
