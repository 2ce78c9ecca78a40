#include "user/runtime_folder.h"

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "base/log_output.h"
#include "base/process_ids.h"
#include "base/user_folders.h"
#include "winport/runtime_notice.h"

namespace wp::user {
namespace {

// The folder the environment names, and the folder in use for it: the same, or the private folder that stands in
// for a shared place another user took.
struct Checked {
  std::mutex mutex;
  std::string named;
  std::string folder;
  std::string notice;  // why a refused folder is not used, as it was told
};

Checked &last() {
  static auto *checked = new Checked;  // never destroyed: windows and conversations still end at exit
  return *checked;
}

// The temporary folder private folders are made in: $TMPDIR when absolute, else /tmp. No trailing slash.
std::string temporaryFolder() {
  const char *tmp = std::getenv("TMPDIR");
  std::string folder = tmp && tmp[0] == '/' ? tmp : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// Why the folder cannot be trusted, as words after its name: whose it is, or what is wrong with it.
std::string distrust(const std::string &folder) {
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0) return "cannot be made";
  if (S_ISLNK(st.st_mode)) return "is a symbolic link";
  if (!S_ISDIR(st.st_mode)) return "is not a folder";
  if (st.st_uid != base::userId()) {
    const passwd *owner = getpwuid(st.st_uid);
    return "belongs to " + (owner ? "user " + std::string(owner->pw_name) + " (uid " : std::string("uid ")) +
           std::to_string(st.st_uid) + (owner ? ")" : "");
  }
  return "is open to other users";
}

// The private folders of this user that stand in for `named`: named-XXXXXX in the temporary folder, this user's own
// and closed to others (one another user made under such a name is never taken), in name order.
std::vector<std::string> privateFolders(const std::string &named) {
  const std::string folder = temporaryFolder(), prefix = named.substr(named.rfind('/') + 1) + "-";
  std::vector<std::string> found;
  DIR *dir = opendir(folder.c_str());
  if (!dir) return found;
  while (const dirent *e = readdir(dir)) {
    const std::string name = e->d_name;
    struct stat st;
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
        trustedFolder(folder + "/" + name, st))
      found.push_back(folder + "/" + name);
  }
  closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

// The private folder standing in for `named`: the first one there is, else a new one. Processes that make one at
// the same moment all keep the first by name, so a plotter and its clients meet in one folder.
std::string privateFolder(const std::string &named) {
  std::vector<std::string> found = privateFolders(named);
  if (!found.empty()) return found.front();
  std::string pattern = temporaryFolder() + "/" + named.substr(named.rfind('/') + 1) + "-XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  found = privateFolders(named);
  if (found.empty() || found.front() != pattern) rmdir(pattern.c_str());
  return found.empty() ? std::string() : found.front();
}

}  // namespace

bool trustedFolder(const std::string &folder, struct stat &st) {
  if (lstat(folder.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode) && st.st_uid == base::userId() && (st.st_mode & 077) == 0) return true;
  errno = EACCES;
  return false;
}

std::string runtimeFolderPath() {
  const char *base = std::getenv("XDG_RUNTIME_DIR");
  const std::string named =
      base && base[0] == '/' ? std::string(base) + "/winport" : "/tmp/winport-" + std::to_string(base::userId());
  Checked &checked = last();
  const std::lock_guard<std::mutex> lock(checked.mutex);
  return named == checked.named ? checked.folder : named;
}

std::string runtimeFolder(struct stat &st) {
  const char *base = std::getenv("XDG_RUNTIME_DIR");
  const bool shared = !(base && base[0] == '/');
  const std::string named = shared ? "/tmp/winport-" + std::to_string(base::userId()) : std::string(base) + "/winport";
  Checked &checked = last();
  {
    // The folder found good last time is looked at once; the folders above it are made only when it is missing.
    const std::lock_guard<std::mutex> lock(checked.mutex);
    if (named == checked.named && trustedFolder(checked.folder, st)) return checked.folder;
  }
  std::string folder = named;
  if (!makeFolders(named, 0700) || !trustedFolder(named, st)) {
    // Only the shared temporary folder's place can be taken by somebody else; the user's runtime folder cannot.
    const int error = errno;
    if (!shared) return {};
    folder = privateFolder(named);
    const std::string notice = "The runtime folder " + named + " " + distrust(named) + ", so it is not used: " +
                               (folder.empty() ? "no private folder could be made in " + temporaryFolder() + " either."
                                               : "the private folder " + folder + " is used instead.");
    tellLogAndStandardError(notice);
    {
      const std::lock_guard<std::mutex> lock(checked.mutex);
      checked.notice = notice;
    }
    if (folder.empty() || !trustedFolder(folder, st)) {
      errno = error;
      return {};
    }
  }
  const std::lock_guard<std::mutex> lock(checked.mutex);
  checked.named = named;
  checked.folder = folder;
  return folder;
}

std::string runtimeFolder() {
  struct stat st;
  return runtimeFolder(st);
}

}  // namespace wp::user

extern "C" int winport_runtime_folder_notice(LPSTR text, int size) {
  wp::user::Checked &checked = wp::user::last();
  const std::lock_guard<std::mutex> lock(checked.mutex);
  if (text != nullptr && size > 0) std::snprintf(text, static_cast<size_t>(size), "%s", checked.notice.c_str());
  return static_cast<int>(checked.notice.size());
}
