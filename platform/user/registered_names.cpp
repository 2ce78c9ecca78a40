#include "user/registered_names.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <sstream>
#include <vector>

#include "base/atomic_file.h"
#include "user/runtime_folder.h"
#include "winport/base.h"
#include "winport/messages.h"

namespace wp::user {
namespace {

constexpr UINT kFirst = 0xC000;
constexpr size_t kMaxNames = 0x4000;
constexpr size_t kMaxLength = 255;

std::mutex g_mutex;  // one writer of the list at a time within the process

// The list as this process last read it, for the runtime folder it was read from. A name keeps its line for the
// folder's life and the list only grows, so a name or id seen here is answered without reading the file; anything
// else reads the file again.
struct SeenNames {
  std::string folder;
  dev_t device = 0;
  ino_t inode = 0;
  std::vector<std::string> names;
};
std::mutex g_seenMutex;
SeenNames g_seen;

bool sameFolder(const std::string &folder, const struct stat &st) {
  return g_seen.folder == folder && g_seen.device == st.st_dev && g_seen.inode == st.st_ino;
}

void remember(const std::string &folder, const struct stat &st, const std::vector<std::string> &names) {
  std::lock_guard<std::mutex> guard(g_seenMutex);
  if (sameFolder(folder, st) && names.size() <= g_seen.names.size()) return;
  g_seen = SeenNames{folder, st.st_dev, st.st_ino, names};
}

std::vector<std::string> parse(const std::string &bytes) {
  std::vector<std::string> names;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) names.push_back(line);
  return names;
}

bool load(const std::string &path, std::vector<std::string> &names) {
  std::string bytes;
  int error;
  const FileRead r = readWholeFile(path, bytes, error);
  if (r == FileRead::Failed) return false;
  names = r == FileRead::Read ? parse(bytes) : std::vector<std::string>{};
  return true;
}

// The id of a name in the list, 0 when it is not there.
UINT find(const std::vector<std::string> &names, LPCSTR name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (strcasecmp(names[i].c_str(), name) == 0) return kFirst + static_cast<UINT>(i);
  return 0;
}

}  // namespace

UINT registerName(LPCSTR name) {
  if (!name || !name[0] || std::string(name).size() > kMaxLength || std::string(name).find('\n') != std::string::npos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  struct stat st;
  const std::string folder = runtimeFolder(st);
  if (folder.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  {
    std::lock_guard<std::mutex> guard(g_seenMutex);
    if (sameFolder(folder, st))
      if (const UINT id = find(g_seen.names, name)) return id;
  }
  const std::string path = folder + "/atoms";
  // A name keeps its line once written, and the file is only ever replaced whole: a name already there is found
  // without the lock, whose file would change the folder that others watch.
  std::vector<std::string> names;
  if (load(path, names)) {
    remember(folder, st, names);
    if (const UINT id = find(names, name)) return id;
  }
  std::lock_guard<std::mutex> guard(g_mutex);
  FileLock lock(path);
  if (!lock.held() || !load(path, names)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  remember(folder, st, names);
  if (const UINT id = find(names, name)) return id;
  if (names.size() >= kMaxNames) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  names.push_back(name);
  std::string bytes;
  for (const std::string &n : names) bytes += n + "\n";
  if (replaceFile(path, bytes, 0600, Persistence::Session) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  remember(folder, st, names);
  return kFirst + static_cast<UINT>(names.size() - 1);
}

bool registeredName(UINT id, std::string &name) {
  if (id < kFirst) return false;
  const size_t line = id - kFirst;
  struct stat st;
  const std::string folder = runtimeFolder(st);
  if (folder.empty()) return false;
  {
    std::lock_guard<std::mutex> guard(g_seenMutex);
    if (sameFolder(folder, st) && line < g_seen.names.size()) {
      name = g_seen.names[line];
      return true;
    }
  }
  std::vector<std::string> names;
  if (!load(folder + "/atoms", names)) return false;
  remember(folder, st, names);
  if (line >= names.size()) return false;
  name = names[line];
  return true;
}

}  // namespace wp::user

extern "C" UINT WINAPI RegisterWindowMessageA(LPCSTR name) { return wp::user::registerName(name); }
